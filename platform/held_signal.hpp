// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/posix_signals.hpp"

namespace poem {

// Holds back one signal of this thread for its lifetime, so that a system call that would raise
// it (SIGPIPE on a pipe nobody reads, SIGXFSZ past the file-size limit) fails with its errno
// instead of ending the program. Blocked as SignalsBlocked blocks it, but an instance raised
// meanwhile is taken, never delivered; one that was already pending when the hold began is left
// pending.
class HeldSignal {
 public:
  explicit HeldSignal(int signal);
  ~HeldSignal();

 private:
  int signal_;
  SignalsBlocked blocked_;
  bool wasPending_;
};

}  // namespace poem
