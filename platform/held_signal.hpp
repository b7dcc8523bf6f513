#pragma once

#include <signal.h>

namespace poem {

// Holds back one signal of this thread for its lifetime, so that a system call that would raise
// it (SIGPIPE on a pipe nobody reads, SIGXFSZ past the file-size limit) fails with its errno
// instead of ending the program. An instance raised meanwhile is taken, never delivered; one
// that was already pending when the hold began is left pending.
class HeldSignal {
 public:
  explicit HeldSignal(int signal);
  ~HeldSignal();
  HeldSignal(const HeldSignal&) = delete;
  HeldSignal& operator=(const HeldSignal&) = delete;

 private:
  int signal_;
  sigset_t held_;
  sigset_t previous_;
  bool wasPending_;
};

}  // namespace poem
