// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/held_signal.hpp"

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

HeldSignal::HeldSignal(int signal)
    : signal_(signal), blocked_(signalSet({signal})), wasPending_(isPending(signal)) {}

// The instance raised meanwhile is taken here; the block ends after this, with blocked_.
HeldSignal::~HeldSignal() {
  if (!wasPending_ && isPending(signal_)) {
    const sigset_t held = signalSet({signal_});
    const timespec noWait{0, 0};
    while (sigtimedwait(&held, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
}

}  // namespace poem
