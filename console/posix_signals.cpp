#include "console/posix_signals.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace poem {

namespace {

volatile std::sig_atomic_t lastEndingSignal = 0;

constexpr int kEndingSignals[] = {SIGHUP, SIGTERM, SIGINT};

void noteSignal(int signal) { lastEndingSignal = signal; }

sigset_t endingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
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
  for (int signal : kEndingSignals) {
    // A signal ignored from the start (nohup, a shell's background job) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

const volatile std::sig_atomic_t* endingSignal() { return &lastEndingSignal; }

void noteHangUp() { lastEndingSignal = SIGHUP; }

bool terminalHungUp(int fd) {
  if (::isatty(fd) != 1 && errno != EIO) return false;
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLHUP) != 0;
}

bool awaitInput(int fd) {
  const sigset_t ending = endingSignalSet();
  sigset_t waiting;
  pthread_sigmask(SIG_BLOCK, &ending, &waiting);
  // While waiting, the signals are taken in as they were before the block.
  pollfd watched{fd, POLLIN, 0};
  while (lastEndingSignal == 0) {
    if (::ppoll(&watched, 1, nullptr, &waiting) >= 0 || errno != EINTR) break;
  }
  pthread_sigmask(SIG_SETMASK, &waiting, nullptr);
  return lastEndingSignal == 0;
}

EndingSignalsDeferred::EndingSignalsDeferred() {
  const sigset_t ending = endingSignalSet();
  pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsDeferred::~EndingSignalsDeferred() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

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
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace poem
