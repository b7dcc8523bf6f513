// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>

#include "console/pipe_peek.hpp"

namespace poem {

// Plain POSIX has no way to look into a pipe.
PipePeek::PipePeek() = default;

PipePeek::~PipePeek() = default;

bool PipePeek::available() const { return false; }

ssize_t PipePeek::peek(int, char*, std::size_t) {
  errno = ENOSYS;
  return -1;
}

}  // namespace poem
