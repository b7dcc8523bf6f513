// SPDX-License-Identifier: GPL-3.0-or-later
// What reaches a terminal that cannot clear: the built trivola on a pseudo-terminal of its own,
// with TERM dumb, unset and xterm; every byte it writes is kept and looked at.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace poem {
namespace {

// trivola run on a pseudo-terminal with TERM set to `term` (unset when null): everything it
// writes up to its first question, then, after a half-typed answer rubbed out and Ctrl-D on the
// empty line, everything up to its end.
struct PtyRun {
  std::string bytes;
  bool reachedQuestion = false;
  int status = -1;
};

PtyRun runOnPty(const char* term) {
  PtyRun run;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return run;
  }
  if (pid == 0) {
    if (term == nullptr) {
      ::unsetenv("TERM");
    } else {
      ::setenv("TERM", term, 1);
    }
    const std::string program = std::string(POEM_BIN_DIR) + "/trivola";
    ::execl(program.c_str(), "trivola", static_cast<char*>(nullptr));
    ::_exit(126);
  }
  const auto readUntil = [&](const std::optional<std::string>& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (text && run.bytes.find(*text) != std::string::npos) return true;
      pollfd ready{.fd = master, .events = POLLIN, .revents = 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t count = ::read(master, buffer, sizeof buffer);
      if (count <= 0) return !text;  // the program has ended and its terminal with it
      run.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return false;
  };
  run.reachedQuestion = readUntil("Do you want instructions (Y/N)?");
  for (const char* keys : {"abc", "\x7f", "\x15", "\x04"}) {  // Backspace, Ctrl-U, Ctrl-D
    EXPECT_EQ(::write(master, keys, std::char_traits<char>::length(keys)),
              static_cast<ssize_t>(std::char_traits<char>::length(keys)));
    ::usleep(100 * 1000);
  }
  EXPECT_TRUE(readUntil(std::nullopt)) << term;
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  ::close(master);
  return run;
}

TEST(ClearOnAPty, ATerminalThatCannotClearGetsAFormFeedAndNoEscapeSequence) {
  for (const char* term : {"dumb", static_cast<const char*>(nullptr)}) {
    const PtyRun run = runOnPty(term);
    const char* name = term ? term : "(unset)";
    EXPECT_TRUE(run.reachedQuestion) << name << "\n" << run.bytes;
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_EQ(run.bytes.rfind('\f', 0), 0u) << name << "\n" << run.bytes;
    EXPECT_EQ(run.bytes.find('\x1b'), std::string::npos) << name << "\n" << run.bytes;
  }
}

TEST(ClearOnAPty, XtermIsClearedAsItsDescriptionSays) {
  const PtyRun run = runOnPty("xterm");
  EXPECT_TRUE(run.reachedQuestion) << run.bytes;
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes.rfind("\x1b[H\x1b[2J", 0), 0u) << run.bytes;
  EXPECT_EQ(run.bytes.find('\f'), std::string::npos) << run.bytes;
}

}  // namespace
}  // namespace poem
