// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system.hpp"

namespace poem {

// Plain POSIX has no portable way to find the running program's file.
std::string runningProgramFile() { return ""; }

int pipeClosedOnExec(int ends[2]) {
  if (::pipe(ends) != 0) return -1;
  for (int i = 0; i < 2; ++i) {
    if (::fcntl(ends[i], F_SETFD, FD_CLOEXEC) != 0) {
      const int error = errno;
      ::close(ends[0]);
      ::close(ends[1]);
      errno = error;
      return -1;
    }
  }
  return 0;
}

}  // namespace poem
