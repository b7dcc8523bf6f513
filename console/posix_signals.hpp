// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals that end a run with its poem rescued (hang-up, terminate, interrupt), and the
// terminal modes to leave behind. A handler only notes its signal; the dialogue notices at its
// next read and does the rest.

#include <signal.h>

#include <csignal>
#include <initializer_list>
#include <string_view>

namespace poem {

// Installs handlers for SIGHUP, SIGTERM and SIGINT that note the signal and see to it that no
// write of standard output or standard error waits any more (those outputs are made
// non-blocking; restoreOutputFlags undoes it). They are installed without SA_RESTART, so that a
// read waiting for input, or a write waiting for room, returns with EINTR. SIGPIPE, standard
// output's reader gone, is noted in the same way and so ends the run as a hang-up does. A signal
// this process was started with ignored stays ignored.
void watchEndingSignals();

// Gives standard output and standard error the file status flags they had when
// watchEndingSignals was called; nothing before.
void restoreOutputFlags();

// Waits until `fd` can take output, or an ending signal has arrived; false in the second case.
// As awaitInput, no signal is missed between the check and the wait.
bool awaitOutput(int fd);

// Writes `text` to `fd` as far as it goes within `milliseconds`: waiting for room no longer than
// that, so that a run ending with its output blocked still says its last line where it can.
void writeWithin(int fd, std::string_view text, int milliseconds);

// True when `signal` is ignored, as a process may be started with it (nohup, a job in the
// background of a shell without job control). The console's handlers are installed only for a
// signal that is not, so that such a signal stays ignored.
bool ignoredFromTheStart(int signal);

// Where the handlers note the signal that arrived last; 0 while none has.
const volatile std::sig_atomic_t* endingSignal();

// Notes SIGHUP as a handler would. For a reader that finds its terminal hung up.
void noteHangUp();

// True when the terminal on `fd` has hung up: end of input there is a hang-up, not Ctrl-D.
bool terminalHungUp(int fd);

// Waits until `fd` has input (or an error or hang-up for the read to find), or an ending signal
// has arrived; false in the second case. No signal is missed between the check and the wait:
// the signals are blocked from the check until the wait takes them in. With `woken`, the wait
// also ends (true) once a SIGTSTP handler has set *woken, as on a continue after a stop.
bool awaitInput(int fd, const volatile std::sig_atomic_t* woken = nullptr);

// Waits `seconds`, or until an ending signal has arrived; as awaitInput, no signal is missed
// between the check and the wait, so that one that came just before does not wait at all.
void awaitTime(int seconds);

// The set of `signals`.
sigset_t signalSet(std::initializer_list<int> signals);

// Blocks `signals` in this thread for its lifetime; then the thread's signal mask is as it was
// before, and a signal that arrived meanwhile is delivered.
class SignalsBlocked {
 public:
  explicit SignalsBlocked(const sigset_t& signals);
  ~SignalsBlocked();
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  // The mask from before the block.
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

// Blocks the ending signals for its lifetime. One that arrives meanwhile is delivered when it
// ends, after the work it guards: a save is never cut short between its temporary file and the
// rename.
class EndingSignalsDeferred {
 public:
  EndingSignalsDeferred();

 private:
  SignalsBlocked blocked_;
};

// Notes the modes of the terminal on `fd`, when it is one, for restoreTerminalModes.
void keepTerminalModes(int fd);
// Gives the terminal noted by keepTerminalModes those modes again; nothing when none was noted.
// Safe to call from a signal handler.
void restoreTerminalModes();

// Ends the process as `signal` does when nobody catches it, so that the parent sees it ended by
// that signal (a shell shows 128 + the signal's number). Exits with 128 + `signal` should the
// signal not end it.
[[noreturn]] void endBySignal(int signal);

}  // namespace poem
