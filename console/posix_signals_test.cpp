// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/posix_signals.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace poem {
namespace {

// Each case runs in a child process of its own (a death test), since the signals it watches and
// notes are the whole process's; the child's exit code 0 means every check held.
#define IN_CHILD(body) EXPECT_EXIT({ body; ::_exit(0); }, ::testing::ExitedWithCode(0), "")
#define CHECK(condition) \
  if (!(condition)) ::_exit(__LINE__)

TEST(EndingSignals, AWaitForInputEndsWithTheSignalAndOnlyNotesIt) {
  IN_CHILD({
    watchEndingSignals();
    int fds[2];
    CHECK(::pipe(fds) == 0);
    CHECK(::write(fds[1], "x", 1) == 1);
    CHECK(awaitInput(fds[0]));
    char byte;
    CHECK(::read(fds[0], &byte, 1) == 1);

    // Nothing to read: the wait lasts until the signal comes, which the process survives.
    const pthread_t waiter = ::pthread_self();
    std::thread sender([waiter] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread,cert-pos44-c): an ending signal, no kill
      ::pthread_kill(waiter, SIGTERM);
    });
    CHECK(!awaitInput(fds[0]));
    sender.join();
    CHECK(*endingSignal() == SIGTERM);
    // Once a signal is noted no wait begins.
    CHECK(::write(fds[1], "y", 1) == 1);
    CHECK(!awaitInput(fds[0]));
  });
}

volatile std::sig_atomic_t woken = 0;

TEST(EndingSignals, AWaitForInputWithAWakeFlagEndsWhenAStopHandlerSetsIt) {
  IN_CHILD({
    watchEndingSignals();
    struct sigaction action {};
    action.sa_handler = [](int) { woken = 1; };
    sigemptyset(&action.sa_mask);
    CHECK(::sigaction(SIGTSTP, &action, nullptr) == 0);
    int fds[2];
    CHECK(::pipe(fds) == 0);
    const pthread_t waiter = ::pthread_self();
    std::thread sender([waiter] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ::pthread_kill(waiter, SIGTSTP);
    });
    CHECK(awaitInput(fds[0], &woken));  // nothing to read, yet the wait is over
    sender.join();
    CHECK(woken == 1);
    CHECK(*endingSignal() == 0);
  });
}

TEST(EndingSignals, ADeferredSignalArrivesWhenTheDeferralEnds) {
  for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
    IN_CHILD({
      watchEndingSignals();
      {
        EndingSignalsDeferred deferred;
        static_cast<void>(::raise(signal));
        CHECK(*endingSignal() == 0);
      }
      CHECK(*endingSignal() == signal);
    });
  }
}

TEST(EndingSignals, ASignalIgnoredFromTheStartStaysIgnored) {
  IN_CHILD({
    static_cast<void>(::signal(SIGHUP, SIG_IGN));  // as nohup starts a program
    watchEndingSignals();
    static_cast<void>(::raise(SIGHUP));
    CHECK(*endingSignal() == 0);
    static_cast<void>(::raise(SIGTERM));
    CHECK(*endingSignal() == SIGTERM);
  });
}

TEST(EndingSignals, TheProcessEndsByTheSignalItself) {
  for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          watchEndingSignals();
          EndingSignalsDeferred deferred;  // a signal blocked at the time still ends it
          endBySignal(signal);
        },
        ::testing::KilledBySignal(signal), "");
  }
}

TEST(TerminalModes, RestoredAsKeptAndAHangUpIsSeen) {
  IN_CHILD({
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    CHECK(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    CHECK(terminal >= 0);
    termios before{};
    CHECK(::tcgetattr(terminal, &before) == 0);
    keepTerminalModes(terminal);

    termios raw = before;
    ::cfmakeraw(&raw);
    CHECK(::tcsetattr(terminal, TCSANOW, &raw) == 0);
    restoreTerminalModes();
    termios after{};
    CHECK(::tcgetattr(terminal, &after) == 0);
    CHECK(after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
          after.c_oflag == before.c_oflag);

    CHECK(!terminalHungUp(terminal));
    ::close(master);
    CHECK(terminalHungUp(terminal));
    int fds[2];
    CHECK(::pipe(fds) == 0);
    ::close(fds[1]);
    CHECK(!terminalHungUp(fds[0]));  // end of a pipe is only its end
  });
}

}  // namespace
}  // namespace poem
