// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/posix_signals.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace poem {

namespace {

volatile std::sig_atomic_t lastEndingSignal = 0;

constexpr std::initializer_list<int> kEndingSignals = {SIGHUP, SIGTERM, SIGINT};

void noteSignal(int signal) { lastEndingSignal = signal; }

struct KeptModes {
  int fd = -1;
  termios modes{};
};
KeptModes kept;

}  // namespace

void watchEndingSignals() {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int signal : kEndingSignals) {
    if (!ignoredFromTheStart(signal)) sigaction(signal, &action, nullptr);
  }
}

bool ignoredFromTheStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

const volatile std::sig_atomic_t* endingSignal() { return &lastEndingSignal; }

void noteHangUp() { lastEndingSignal = SIGHUP; }

bool terminalHungUp(int fd) {
  if (::isatty(fd) != 1 && errno != EIO) return false;
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLHUP) != 0;
}

bool awaitInput(int fd, const volatile std::sig_atomic_t* woken) {
  {
    sigset_t held = signalSet(kEndingSignals);
    if (woken != nullptr) sigaddset(&held, SIGTSTP);
    const SignalsBlocked blocked(held);
    // While waiting, the signals are taken in as they were before the block.
    pollfd watched{fd, POLLIN, 0};
    while (lastEndingSignal == 0 && (woken == nullptr || *woken == 0)) {
      if (::ppoll(&watched, 1, nullptr, &blocked.previous()) >= 0 || errno != EINTR) break;
    }
  }
  // Read once the mask is back, so that a signal delivered as the block ends counts too.
  return lastEndingSignal == 0;
}

sigset_t signalSet(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : signals) sigaddset(&set, signal);
  return set;
}

SignalsBlocked::SignalsBlocked(const sigset_t& signals) {
  pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

SignalsBlocked::~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

EndingSignalsDeferred::EndingSignalsDeferred() : blocked_(signalSet(kEndingSignals)) {}

void keepTerminalModes(int fd) {
  termios modes{};
  if (::tcgetattr(fd, &modes) != 0) return;
  kept.modes = modes;
  kept.fd = fd;
}

void restoreTerminalModes() {
  if (kept.fd >= 0) ::tcsetattr(kept.fd, TCSANOW, &kept.modes);
}

void endBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  const sigset_t only = signalSet({signal});
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace poem
