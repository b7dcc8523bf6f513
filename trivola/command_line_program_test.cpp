// SPDX-License-Identifier: GPL-3.0-or-later
// trivola --check through the built program: a verdict per file on standard output in the order
// given, the worst status, the form's own texts ok, no file touched, and a FIFO never opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/check_runs.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::Outcome;

TEST(TrivolaCommandLine, CheckGivesAVerdictPerFileAndLeavesTheFilesAlone) {
  const testing::TempTree work("poem-check");
  e2e::writeCheckedPoems(work.path());
  e2e::expectVerdicts(work.path(), "trivola", {"BIRDS.POM", "SPRING.POM", "NONE.POM"},
                      "BIRDS.POM: ok\n"
                      "SPRING.POM: 3 lines, not 11\n"
                      "NONE.POM: cannot be read: No such file or directory\n"
                      "3 poems: 1 keeps the form, 1 does not, 1 could not be read\n",
                      2);
  EXPECT_EQ(e2e::checkIn(work.path(), "trivola", {work / "BIRDS.POM"}).status, 0);
  EXPECT_EQ(testing::entries(work.path()),
            (std::vector<std::string>{"BIRDS.POM", "SPRING.POM", "haiku.txt"}));
}

// A FIFO given to the check is looked at, never opened: a writer waiting at it stays waiting.
TEST(TrivolaCommandLine, CheckNeverOpensAFifo) {
  const testing::TempTree work("poem-check");
  ASSERT_EQ(::mkfifo((work / "PIPE.POM").c_str(), 0600), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const int fd = ::open((work / "PIPE.POM").c_str(), O_WRONLY);  // waits for a reader
    ::_exit(fd < 0 ? 1 : 0);
  }
  const Outcome checked = testing::run({.program = std::string(POEM_BIN_DIR) + "/trivola",
                                        .directory = work.path(),
                                        .input = "",
                                        .arguments = {"--check", "PIPE.POM", "."}});
  EXPECT_EQ(checked.out,
            "PIPE.POM: cannot be read: it is not a regular file\n"
            "./PIPE.POM: cannot be read: it is not a regular file\n"
            "2 poems: 0 keep the form, 2 could not be read\n");
  EXPECT_EQ(checked.status, 2);
  int status = 0;
  EXPECT_EQ(::waitpid(writer, &status, WNOHANG), 0);  // still waiting
  ::kill(writer, SIGKILL);
  ::waitpid(writer, &status, 0);
}

}  // namespace
}  // namespace poem
