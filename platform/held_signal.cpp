#include "platform/held_signal.hpp"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace poem {

namespace {

bool isPending(int signal) {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, signal) == 1;
}

}  // namespace

HeldSignal::HeldSignal(int signal) : signal_(signal) {
  sigemptyset(&held_);
  sigaddset(&held_, signal);
  pthread_sigmask(SIG_BLOCK, &held_, &previous_);
  wasPending_ = isPending(signal_);
}

HeldSignal::~HeldSignal() {
  if (!wasPending_ && isPending(signal_)) {
    const timespec noWait{0, 0};
    while (sigtimedwait(&held_, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace poem
