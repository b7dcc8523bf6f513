// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace poem {

// Copies what a pipe holds without taking it, where the system can (Linux's tee(2), into a pipe
// of its own); elsewhere it is never available. Not copyable: it owns that pipe.
class PipePeek {
 public:
  PipePeek();
  ~PipePeek();  // NOLINT(performance-trivially-destructible): Linux's closes its pipe
  PipePeek(const PipePeek&) = delete;
  PipePeek& operator=(const PipePeek&) = delete;

  bool available() const;
  // Waits until the pipe `fd` holds a byte or has no writer left, then copies up to `size` of the
  // bytes it holds into `buffer`, leaving them in the pipe. Returns the count, 0 when the pipe has
  // ended, -1 when it cannot be looked into (errno tells why).
  ssize_t peek(int fd, char* buffer, std::size_t size);

 private:
  void close();

  int copy_[2] = {-1, -1};
};

}  // namespace poem
