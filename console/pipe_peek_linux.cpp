// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/pipe_peek.hpp"

namespace poem {

// Both ends close when another program takes the process over.
PipePeek::PipePeek() {
  if (::pipe2(copy_, O_CLOEXEC) != 0) copy_[0] = copy_[1] = -1;
}

PipePeek::~PipePeek() { close(); }

void PipePeek::close() {
  if (!available()) return;
  ::close(copy_[0]);
  ::close(copy_[1]);
  copy_[0] = copy_[1] = -1;
}

bool PipePeek::available() const { return copy_[0] >= 0; }

// tee duplicates the pipe's buffers into the own pipe, which is empty before and after each call;
// should reading them back fail, the own pipe is closed rather than left holding stale bytes.
ssize_t PipePeek::peek(int fd, char* buffer, std::size_t size) {
  if (!available()) {
    errno = ENOSYS;
    return -1;
  }
  ssize_t copied;
  do {
    copied = ::tee(fd, copy_[1], size, 0);
  } while (copied < 0 && errno == EINTR);
  for (ssize_t taken = 0; taken < copied;) {
    const ssize_t count = ::read(copy_[0], buffer + taken, static_cast<std::size_t>(copied - taken));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      close();
      return -1;
    }
    taken += count;
  }
  return copied;
}

}  // namespace poem
