// The trivola program itself, run through pipes in a scratch directory.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "testing/dialogue.hpp"
#include "trivola/trivola.hpp"

namespace poem {
namespace {

const std::string kProgram = POEM_BIN_DIR "/trivola";
constexpr auto kTimeLimit = std::chrono::seconds(20);

struct Outcome {
  bool timedOut = false;
  int status = -1;  // exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

// Runs the program in a fresh directory with `script` written into its standard input, which
// is then closed. A program still running after kTimeLimit is killed.
Outcome runBinary(const std::string& script) {
  const char* base = std::getenv("TMPDIR");
  std::string directory = std::string(base && *base ? base : "/tmp") + "/trivola-run-XXXXXX";
  if (::mkdtemp(directory.data()) == nullptr) throw std::runtime_error("mkdtemp failed");

  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::execl(kProgram.c_str(), "trivola", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  // The scripts are far below the pipe's capacity, so this cannot wait on the program.
  std::size_t written = 0;
  while (written < script.size()) {
    const ssize_t n = ::write(in[1], script.data() + written, script.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::close(in[1]);

  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&outcome.out, &outcome.err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      outcome.timedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
  return outcome;
}

// The transcript the dialogue writes for `script` over the test doubles.
std::string inProcess(const std::string& script) {
  testing::FakePlatform platform(script);
  std::ostringstream err;
  try {
    runTrivola(platform.services(), err);
  } catch (const EndOfInput&) {
  }
  return platform.transcript();
}

std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

const std::string kToKeyWords = "N\n" + repeat("\n", 16);
const std::string kKeyWords = "rain\nstone\nlight\n\n";

TEST(TrivolaProgram, EditorRoadPrintsTitleMenuLabelsAndGoodbye) {
  const Outcome run = runBinary("ED\nA\n\nQ\ny\n");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("\f" + std::string(10, '\n') + std::string(32, ' ') + "TRIVOLA\n", 0), 0u);
  EXPECT_NE(run.out.find("          LINE EDITOR\n"), std::string::npos);
  for (const char* label : {" 1--", " 2--", " 3--", " 4--", " 5--", " 6--", " 7--", " 8--", " 9--",
                            "10--", "11--"}) {
    EXPECT_NE(run.out.find(std::string("\n") + label + "\n"), std::string::npos) << label;
  }
  EXPECT_EQ(run.out, inProcess("ED\nA\n\nQ\ny\n"));
}

TEST(TrivolaProgram, WholeRoadFromTheTitleScreenToGoodbye) {
  std::string script = "Y\n" + repeat("\n", 3) + "R\n" + repeat("\n", 3) + "\n\n" +
                       repeat("\n", 16) + kKeyWords + "N\n2\nmoon\ny\n";
  for (int step = 1; step <= 12; ++step) script += "line " + std::to_string(step) + "\nY\n";
  script += "the end, too.\n\n\nn\nA\n\nB\n3\nY\nthird, \"quoted\"\n\nA\n\nQ\ny\n";
  const Outcome run = runBinary(script);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find(" 3--third, \"quoted\"\n"), std::string::npos);
  EXPECT_NE(run.out.find("11--line 12 the end, too.\n"), std::string::npos);
  const std::string goodbye = "GOODBYE FOR NOW!\n";
  ASSERT_GE(run.out.size(), goodbye.size());
  EXPECT_EQ(run.out.substr(run.out.size() - goodbye.size()), goodbye);
  EXPECT_EQ(run.out, inProcess(script));
}

TEST(TrivolaProgram, EndOfInputAtAnyPromptEndsQuietly) {
  const std::string cuts[] = {
      "",                                        // instructions question
      "N\n",                                     // sample introduction pause
      "Y\n\n\n\n",                               // after the fourth instruction screen
      "N\n" + repeat("\n", 5),                   // first build-up screen
      kToKeyWords + "rain\n",                    // second word prompt
      kToKeyWords + kKeyWords,                   // words question
      kToKeyWords + kKeyWords + "n\n",           // change question
      kToKeyWords + kKeyWords + "y\none\n",      // is that okay
      kToKeyWords + kKeyWords + "y\none\nmaybe\n",
      "ED\n",                                    // editor menu
      "ED\nB\n",                                 // line number
      "ED\nQ\n",                                 // quit question
      "ED\nE\n",                                 // instructions question after run again
      "ED\nQ\ny",                                // a last line without its newline still counts
  };
  for (const std::string& script : cuts) {
    const Outcome run = runBinary(script);
    ASSERT_FALSE(run.timedOut) << "script \"" << script << "\"";
    EXPECT_EQ(run.status, 0) << "script \"" << script << "\"";
    EXPECT_EQ(run.err, "") << "script \"" << script << "\"";
    EXPECT_EQ(run.out, inProcess(script)) << "script \"" << script << "\"";
  }
}

TEST(TrivolaProgram, EndOfInputRightAwayLeavesTheTitleAndQuestion) {
  const Outcome run = runBinary("");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\f" + std::string(10, '\n') + std::string(32, ' ') + "TRIVOLA\n\n\n" +
                         std::string(18, ' ') + "A Quillmere Software Verse Program\n\n\n\n" +
                         "    Do you want instructions (Y/N)?\n");
}

}  // namespace
}  // namespace poem
