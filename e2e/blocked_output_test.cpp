// SPDX-License-Identifier: GPL-3.0-or-later
// The built programs with their standard output a pipe that nobody reads: an ending signal must
// not wait for the output to move, and the reader going away must not lose the poem.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "e2e/built_programs.hpp"
#include "testing/dialogue.hpp"
#include "testing/in_process.hpp"
#include "testing/process_waits.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using Clock = std::chrono::steady_clock;
using testing::TempTree;

struct BlockedProgram {
  std::string name;
  std::string toEditor;  // from the start to the editor menu
  int lineCount;
};

// Every program of the suite, from its description.
std::vector<BlockedProgram> blockedPrograms() {
  std::vector<BlockedProgram> programs;
  for (const testing::SuiteProgram& program : testing::suitePrograms()) {
    const PoemProgram& described = program.description;
    programs.push_back({std::string(described.name), std::string(described.drive.toEditor),
                        described.lineCount});
  }
  return programs;
}

// Long enough for any program to reach its blocked write on a loaded machine: a title that
// waits holds it 5 seconds first.
constexpr std::chrono::seconds kBlockingLimit{60};

// A program run in tree/work with its whole input in tree/input, its standard error in tree/err
// and its standard output a pipe of one page that the test reads only when it wants to. The tree
// lives in memory (memoryBase): the second that the rescue is given is not spent waiting for a
// busy disk to sync the poem.
class BlockedRun {
 public:
  BlockedRun(const BlockedProgram& program, const TempTree& tree, const std::string& input) {
    std::filesystem::create_directory(tree / "work");
    testing::writeFile(tree / "input", input);
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
    ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    const std::string path = e2e::builtProgram(program.name);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int in = ::open((tree / "input").c_str(), O_RDONLY);
      const int err = ::open((tree / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || err < 0 || ::chdir((tree / "work").c_str()) != 0) ::_exit(125);
      ::dup2(in, STDIN_FILENO);
      ::dup2(ends[1], STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      ::close(ends[0]);
      ::execl(path.c_str(), program.name.c_str(), static_cast<char*>(nullptr));
      ::_exit(126);
    }
    ::close(ends[1]);
    reader_ = ends[0];
  }
  ~BlockedRun() {
    closeReader();
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Waits until the program is blocked: held in its write to standard output with the pipe as
  // good as full (a write that does not fit into what is left waits for all of it); false when
  // that does not happen within kBlockingLimit.
  bool blocked() {
    return testing::waitUntil(
        [this] {
          int held = 0;
          ::ioctl(reader_, FIONREAD, &held);
          return testing::waitsInWrite(pid_, STDOUT_FILENO) && held > 2048;
        },
        kBlockingLimit);
  }
  void signal(int number) { ::kill(pid_, number); }
  void closeReader() {
    if (reader_ >= 0) ::close(reader_);
    reader_ = -1;
  }
  // Waits for the program to end, for at most `limit`; the signal that ended it, or 0.
  int endingSignalWithin(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int reader_ = -1;
  bool reaped_ = false;
};

// The answers that leave the program at its editor with "kept" as line 1, unsaved, then show
// the poem again and again: far more output than the pipe takes.
std::string blockingScript(const BlockedProgram& program) {
  return program.toEditor + "B\n1\nY\nkept\n\n" + testing::repeat("A\n\n", 3000);
}

std::string keptPoem(const BlockedProgram& program) {
  return "kept\r\n" + testing::repeat("\r\n", program.lineCount - 1);
}

TEST(BlockedOutput, AnEndingSignalRescuesThePoemAndEndsTheRunWithinASecond) {
  for (const BlockedProgram& program : blockedPrograms()) {
    for (const int signal : {SIGTERM, SIGHUP}) {
      TempTree tree("poem-blocked", testing::memoryBase());
      const std::string work = tree / "work";
      BlockedRun run(program, tree, blockingScript(program));
      ASSERT_TRUE(run.blocked()) << program.name;

      run.signal(signal);
      EXPECT_EQ(run.endingSignalWithin(std::chrono::milliseconds(1000)), signal) << program.name;
      EXPECT_EQ(testing::readFile(work + "/RESCUE.POM"), keptPoem(program)) << program.name;
      EXPECT_EQ(testing::readFile(tree / "err"),
                program.name + ": the poem was saved as RESCUE.POM\n")
          << program.name;
    }
  }
}

// The reader of standard output goes away: that is a hang-up, not a loss. The poem is rescued,
// and the program ends as it always has there, by SIGPIPE.
TEST(BlockedOutput, TheOutputsReaderGoneRescuesThePoem) {
  for (const BlockedProgram& program : blockedPrograms()) {
    TempTree tree("poem-blocked", testing::memoryBase());
    const std::string work = tree / "work";
    BlockedRun run(program, tree, blockingScript(program));
    ASSERT_TRUE(run.blocked()) << program.name;

    run.closeReader();
    EXPECT_EQ(run.endingSignalWithin(std::chrono::milliseconds(1000)), SIGPIPE) << program.name;
    EXPECT_EQ(testing::readFile(work + "/RESCUE.POM"), keptPoem(program)) << program.name;
    EXPECT_EQ(testing::readFile(tree / "err"), program.name + ": the poem was saved as RESCUE.POM\n")
        << program.name;
  }
}

}  // namespace
}  // namespace poem
