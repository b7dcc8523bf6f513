// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include "console/posix_signals.hpp"
#include "platform/held_signal.hpp"
#include "platform/posix_program_starter.hpp"
#include "platform/system.hpp"

// Prints by feeding lines through a pipe to an lp process. open starts lp with the read end as its
// standard input and keeps the write end in pipe_ and the process in child_; writeLine sends text,
// and close ends the input and turns the way lp ended into success or a PlatformError. A negative
// child_ means not open. finish is the common way out for close, write errors, a second open and
// the destructor: it closes the pipe, reaps lp and resets both fields. An lp that stands still for
// timeLimit_ is killed.
extern char** environ;

namespace poem {

namespace {

using Clock = std::chrono::steady_clock;

std::string reason(int error) { return std::strerror(error); }

std::string spoken(std::chrono::milliseconds limit) {
  // Seconds are used only when nothing is lost: 2000 ms gives "2 s", 1500 ms stays "1500 ms".
  if (limit.count() % 1000 != 0) return std::to_string(limit.count()) + " ms";
  return std::to_string(limit.count() / 1000) + " s";
}

// Writes all of `bytes` to the non-blocking `fd`, waiting at most `limit` for the reader to take
// more each time the pipe is full; a reader that went away shows as EPIPE instead of ending the
// program. Returns 0, ETIMEDOUT or the errno of the failure.
int writeWithin(int fd, const std::string& bytes, std::chrono::milliseconds limit) {
  const HeldSignal brokenPipe(SIGPIPE);
  std::size_t done = 0;
  auto deadline = Clock::now() + limit;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      // Any progress starts the limit anew, so a slow reader may take longer in all.
      deadline = Clock::now() + limit;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) return errno;
    const auto now = Clock::now();
    if (now >= deadline) return ETIMEDOUT;
    // Rounded up: 0.4 ms cut to 0 would make poll return at once and the loop spin until the
    // deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    pollfd wanted{fd, POLLOUT, 0};
    if (::poll(&wanted, 1, static_cast<int>(left)) < 0 && errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

PosixPrinter::~PosixPrinter() {
  // How lp ended is dropped, since a destructor must not throw.
  if (child_ >= 0) finish();
}

void PosixPrinter::open() {
  if (child_ >= 0) finish();
  const std::optional<std::string> lp = findOnPath("lp", programSearchPath());
  if (!lp) throw PlatformError("cannot start lp: it was not found on PATH");
  int ends[2];
  if (pipeClosedOnExec(ends) != 0) {
    throw PlatformError("cannot reach the print spooler: " + reason(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // lp starts with the signals as a fresh program has them, whatever this process blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  const sigset_t none = signalSet({});
  // An ignored signal stays ignored across exec, so SIGPIPE is set back to its default explicitly.
  const sigset_t pipeSignal = signalSet({SIGPIPE});
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  char program[] = "lp";
  char* argv[] = {program, nullptr};
  pid_t child = -1;
  const int error = posix_spawn(&child, lp->c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  // posix_spawn returns its error and need not set errno.
  if (error != 0) {
    ::close(ends[1]);
    throw PlatformError("cannot start lp: " + reason(error));
  }
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  pipe_ = ends[1];
  child_ = child;
}

void PosixPrinter::writeLine(const std::string& text) {
  if (child_ < 0) throw PlatformError("the printer is not open");
  const int error = writeWithin(pipe_, text + "\r\n", timeLimit_);
  if (error == ETIMEDOUT) {
    // The limit has already been spent waiting, so lp is killed without a second wait.
    finish(true);
    throw PlatformError("lp took nothing more for " + spoken(timeLimit_) + " and was ended");
  }
  if (error != 0) {
    finish();
    throw PlatformError("cannot write to lp: " + reason(error));
  }
}

void PosixPrinter::close() {
  if (child_ < 0) throw PlatformError("the printer is not open");
  // This is lp's end of input and must come before the wait, or lp would go on waiting for lines.
  const int closeError = ::close(pipe_) == 0 ? 0 : errno;
  pipe_ = -1;
  const Ending ending = finish();
  const int status = ending.status;
  // Checked before the signal: an lp killed for lateness would otherwise be reported as ended by
  // SIGKILL.
  if (ending.timedOut) {
    throw PlatformError("lp had not finished after " + spoken(timeLimit_) + " and was ended");
  }
  if (closeError != 0) throw PlatformError("cannot write to lp: " + reason(closeError));
  if (status == -1) throw PlatformError("cannot learn how lp ended");
  if (WIFSIGNALED(status)) {
    throw PlatformError(std::string("lp was ended by signal ") + strsignal(WTERMSIG(status)));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw PlatformError("lp failed with exit status " + std::to_string(WEXITSTATUS(status)));
  }
}

PosixPrinter::Ending PosixPrinter::finish(bool killNow) {
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  Ending ending;
  const auto deadline = Clock::now() + timeLimit_;
  pid_t reaped = 0;
  while (!killNow) {
    reaped = ::waitpid(child_, &ending.status, WNOHANG);
    // 0 means lp is still running; an interrupted call is tried again, and any other result ends
    // the wait.
    if (reaped != 0 && !(reaped < 0 && errno == EINTR)) break;
    if (Clock::now() >= deadline) {
      killNow = true;
      ending.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (killNow) {
    ::kill(child_, SIGKILL);
    // SIGKILL cannot be caught, so this wait may block; without it lp would stay behind as a
    // zombie.
    do {
      reaped = ::waitpid(child_, &ending.status, 0);
    } while (reaped < 0 && errno == EINTR);
  }
  child_ = -1;
  if (reaped < 0) ending.status = -1;
  return ending;
}

}  // namespace poem
