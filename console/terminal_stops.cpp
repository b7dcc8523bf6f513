// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/terminal_stops.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "console/posix_signals.hpp"

namespace poem {

namespace {

volatile std::sig_atomic_t continued = 0;

void onStop(int);

// One-shot handlers: the signal's default action is back in place while the handler runs, so
// that raising the signal again does what it would have done.
void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigaction(signal, &action, nullptr);
}

void onStop(int) {
  const int saved = errno;
  termios editing{};
  const bool terminal = ::tcgetattr(STDIN_FILENO, &editing) == 0;
  restoreTerminalModes();
  static_cast<void>(::raise(SIGTSTP));  // stops the process here until it is continued
  install(SIGTSTP, onStop);
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &editing);
  continued = 1;
  errno = saved;
}

void onQuit(int) {
  restoreTerminalModes();
  static_cast<void>(::raise(SIGQUIT));  // the default action is back: this ends the process
}

}  // namespace

void keepTerminalModesAcrossStopAndQuit() {
  for (const auto& [signal, handler] : {std::pair{SIGTSTP, &onStop}, std::pair{SIGQUIT, &onQuit}}) {
    if (!ignoredFromTheStart(signal)) install(signal, handler);
  }
}

volatile std::sig_atomic_t& continuedAfterStop() { return continued; }

}  // namespace poem
