#include "platform/posix_printer.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

extern char** environ;

namespace poem {

namespace {

std::string reason(int error) { return std::strerror(error); }

// Writes all of `bytes` to `fd` with SIGPIPE blocked, so that a reader that went away shows as
// EPIPE instead of ending the program. Returns 0 or the errno of the failure.
int writeWithoutSigpipe(int fd, const std::string& bytes) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  sigset_t pending;
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;

  int error = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  if (error == EPIPE && !wasPending) {
    // Take the SIGPIPE this write raised, so it is not delivered once unblocked.
    const timespec noWait{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return error;
}

}  // namespace

PosixPrinter::~PosixPrinter() {
  if (child_ >= 0) finish();
}

void PosixPrinter::open() {
  if (child_ >= 0) finish();
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    throw PlatformError("cannot reach the print spooler: " + reason(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // lp starts with the signals as a fresh program has them, whatever this process blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  char program[] = "lp";
  char* argv[] = {program, nullptr};
  pid_t child = -1;
  const int error = posix_spawnp(&child, program, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    throw PlatformError("cannot start lp: " + reason(error));
  }
  pipe_ = ends[1];
  child_ = child;
}

void PosixPrinter::writeLine(const std::string& text) {
  if (child_ < 0) throw PlatformError("the printer is not open");
  const int error = writeWithoutSigpipe(pipe_, text + "\r\n");
  if (error != 0) {
    finish();
    throw PlatformError("cannot write to lp: " + reason(error));
  }
}

void PosixPrinter::close() {
  if (child_ < 0) throw PlatformError("the printer is not open");
  const int closeError = ::close(pipe_) == 0 ? 0 : errno;
  pipe_ = -1;
  const int status = finish();
  if (closeError != 0) throw PlatformError("cannot write to lp: " + reason(closeError));
  if (status == -1) throw PlatformError("cannot learn how lp ended");
  if (WIFSIGNALED(status)) {
    throw PlatformError(std::string("lp was ended by signal ") + strsignal(WTERMSIG(status)));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw PlatformError("lp failed with exit status " + std::to_string(WEXITSTATUS(status)));
  }
}

int PosixPrinter::finish() {
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  int status = 0;
  pid_t reaped = -1;
  do {
    reaped = ::waitpid(child_, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  child_ = -1;
  return reaped < 0 ? -1 : status;
}

}  // namespace poem
