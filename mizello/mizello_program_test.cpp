// The built program, run through pipes in a fresh working directory.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mizello/line_banks.hpp"
#include "testing/dialogue.hpp"

namespace poem {
namespace {

using testing::blank;
using testing::lines;

struct Finished {
  std::string output;
  int status = -1;  // the exit status, or -1 when the program did not exit by itself in time
};

// Runs `program` in `directory` with `script` on its standard input and collects its standard
// output. A program still running after `limit` is killed.
Finished runThroughPipes(const std::string& program, const std::filesystem::path& directory,
                         const std::string& script, std::chrono::seconds limit) {
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(directory.c_str()) != 0 || dup2(input[0], STDIN_FILENO) < 0 ||
        dup2(output[1], STDOUT_FILENO) < 0) {
      _exit(126);
    }
    execl(program.c_str(), "mizello", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  Finished finished;
  signal(SIGPIPE, SIG_IGN);  // a child that died early must fail the test, not end it
  // The script is far smaller than a pipe's buffer, so it is written whole at once.
  if (write(input[1], script.data(), script.size()) != static_cast<ssize_t>(script.size())) {
    ADD_FAILURE() << "could not write the script";
  }
  close(input[1]);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd ready{output[0], POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(output[0], buffer, sizeof buffer);
    if (got <= 0) break;
    finished.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(output[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (!timedOut && WIFEXITED(status)) finished.status = WEXITSTATUS(status);
  return finished;
}

// A fresh directory under the system's temporary directory, removed with all it holds.
struct TemporaryDirectory {
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mizello-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

TEST(MizelloProgram, RunsFromTheTitleToGoodbyeThroughPipes) {
  TemporaryDirectory directory;
  ASSERT_FALSE(directory.path.empty());
  const Finished run = runThroughPipes(POEM_BIN_DIR "/mizello", directory.path,
                                       "Pat\nN\nwinter\n3\nline one\nline two\nn\nq\ny\n",
                                       std::chrono::seconds(30));
  ASSERT_EQ(run.status, 0) << run.output;

  // Which line of the bank the program drew is chance; everything around it is fixed.
  bool matched = false;
  for (std::string_view drawn : lineBank(Season::Winter, 3)) {
    const std::string line(drawn);
    const std::string expected =
        "\f" + blank(6) + lines({"                              MIZELLO"}) + blank(1) +
        lines({"          A Creative Writing Game to Develop Skills and Interests"}) + blank(3) +
        lines({"          BY QUILLMERE SOFTWARE"}) + blank(1) +
        lines({"          COPYRIGHT QUILLMERE SOFTWARE. ALL RIGHTS RESERVED."}) + blank(3) +
        "\f" + blank(7) + lines({"Your name, please "}) + blank(1) + lines({"Pat"}) + blank(2) +
        lines({"Thanks, Pat--", "Do you want instructions (Y/N)", "N"}) + "\f" + blank(7) +
        lines({"Pick a season of the year", "winter"}) + "\f" + blank(6) +
        lines({"I'll write a line first. Which line shall I write--1, 2, or 3", "3"}) + blank(2) +
        lines({line}) + blank(1) + lines({"Okay, you write lines 1 and 2"}) + blank(1) +
        lines({"1line one", "2line two"}) + "\f" + lines({"line one", "line two", line}) +
        blank(1) +
        lines({"Want to write a new poem now (Y/N)?", "n", "   <Enter E for EDITOR, Q to QUIT>",
               "q"}) +
        "\f" + lines({"ARE YOU SURE YOU WANT TO QUIT(Y/N)", "y", "GOODBYE FOR NOW!"});
    if (run.output == expected) matched = true;
  }
  EXPECT_TRUE(matched) << run.output;
  EXPECT_TRUE(std::filesystem::is_empty(directory.path));
}

}  // namespace
}  // namespace poem
