// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include "platform/system.hpp"

namespace poem {

std::string runningProgramFile() {
  char buffer[4096];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no NUL and does not report a cut-off path, so a result that fills the buffer
  // counts as unknown.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return "";
  return std::string(buffer, static_cast<std::size_t>(length));
}

int pipeClosedOnExec(int ends[2]) { return ::pipe2(ends, O_CLOEXEC); }

}  // namespace poem
