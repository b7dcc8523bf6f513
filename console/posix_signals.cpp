// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/posix_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace poem {

namespace {

volatile std::sig_atomic_t lastEndingSignal = 0;

constexpr std::initializer_list<int> kEndingSignals = {SIGHUP, SIGTERM, SIGINT};

// The file status flags of standard output and standard error as the process found them; -1 for
// one that is not open.
int outputFlags[2] = {-1, -1};
constexpr int kOutputs[2] = {STDOUT_FILENO, STDERR_FILENO};

// Once a run is ending, no write of its output may wait: a terminal stopped with Ctrl-S, or a
// pipe nobody reads, would hold the process in that write for as long as it stays blocked. A
// write the signal came in stays in the system no longer: it returns, and so does any write
// begun after it, with what could not go at once.
void stopOutputWaits() {
  for (int i = 0; i < 2; ++i) {
    if (outputFlags[i] >= 0) ::fcntl(kOutputs[i], F_SETFL, outputFlags[i] | O_NONBLOCK);
  }
}

void noteSignal(int signal) {
  const int saved = errno;
  lastEndingSignal = signal;
  stopOutputWaits();
  errno = saved;
}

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
  for (int i = 0; i < 2; ++i) outputFlags[i] = ::fcntl(kOutputs[i], F_GETFL);
  for (int signal : kEndingSignals) {
    if (!ignoredFromTheStart(signal)) sigaction(signal, &action, nullptr);
  }
  // Standard output's reader gone: the run ends as on a hang-up, by SIGPIPE once its poem is
  // rescued, instead of dying in the write.
  if (!ignoredFromTheStart(SIGPIPE)) sigaction(SIGPIPE, &action, nullptr);
}

void restoreOutputFlags() {
  for (int i = 0; i < 2; ++i) {
    if (outputFlags[i] >= 0) ::fcntl(kOutputs[i], F_SETFL, outputFlags[i]);
  }
}

bool awaitOutput(int fd) {
  {
    const SignalsBlocked blocked(signalSet(kEndingSignals));
    pollfd watched{fd, POLLOUT, 0};
    while (lastEndingSignal == 0) {
      if (::ppoll(&watched, 1, nullptr, &blocked.previous()) >= 0 || errno != EINTR) break;
    }
  }
  return lastEndingSignal == 0;
}

void writeWithin(int fd, std::string_view text, int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (!text.empty()) {
    const ssize_t count = ::write(fd, text.data(), text.size());
    if (count > 0) {
      text.remove_prefix(static_cast<std::size_t>(count));
      continue;
    }
    if (count < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    pollfd watched{fd, POLLOUT, 0};
    ::poll(&watched, 1, static_cast<int>(left));
  }
}

bool ignoredFromTheStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

const volatile std::sig_atomic_t* endingSignal() { return &lastEndingSignal; }

void noteHangUp() {
  lastEndingSignal = SIGHUP;
  stopOutputWaits();
}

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

void awaitTime(int seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  const SignalsBlocked blocked(signalSet(kEndingSignals));
  while (lastEndingSignal == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    const timespec wait{static_cast<time_t>(left.count() / 1000000000),
                        static_cast<long>(left.count() % 1000000000)};
    ::ppoll(nullptr, 0, &wait, &blocked.previous());
  }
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
  static_cast<void>(::raise(signal));  // should the signal not end the process, this does
  ::_exit(128 + signal);
}

}  // namespace poem
