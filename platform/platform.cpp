// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.hpp"

namespace poem {

bool isPlainFileName(const std::string& name) {
  // The size counts bytes, not characters; a NUL would cut the name short in system calls.
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace poem
