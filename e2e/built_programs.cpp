// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/built_programs.hpp"

namespace poem::e2e {

// Joins POEM_BIN_DIR, a slash and the name, without checking that it exists.
std::string builtProgram(std::string_view name) {
  return std::string(POEM_BIN_DIR) + "/" + std::string(name);
}

}  // namespace poem::e2e
