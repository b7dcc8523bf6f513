// SPDX-License-Identifier: GPL-3.0-or-later
// mizello --check through the built program: a verdict per file on standard output in the order
// given, the worst status, the form's own texts ok, no file touched, and a poem on standard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/check_runs.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::Outcome;

TEST(MizelloCommandLine, CheckGivesAVerdictPerFileAndLeavesTheFilesAlone) {
  const testing::TempTree work("poem-check");
  e2e::writeCheckedPoems(work.path());
  e2e::expectVerdicts(work.path(), "mizello", {"SPRING.POM", "./haiku.txt", "BIRDS.POM"},
                      "SPRING.POM: 5-7-5 ok\n"
                      "./haiku.txt: 5-7-5 ok\n"
                      "BIRDS.POM: 11 lines, not 3\n"
                      "3 poems: 2 keep the form, 1 does not\n",
                      1);
  EXPECT_EQ(testing::entries(work.path()),
            (std::vector<std::string>{"BIRDS.POM", "SPRING.POM", "haiku.txt"}));
}

// A poem on standard input, named "-", beside a file.
TEST(MizelloCommandLine, CheckReadsStandardInput) {
  const testing::TempTree work("poem-check");
  const std::string haiku = "\r\nDANDELIONS BLOOM\r\n\r\nTHE BROOK RUNS QUICK OVER STONES\r\n"
                            "\r\nA BLUEBIRD'S SWEET SONG\r\n";
  testing::writeFile(work / "SPRING.POM", haiku);
  const Outcome piped = testing::run({.program = std::string(POEM_BIN_DIR) + "/mizello",
                                      .directory = work.path(),
                                      .input = haiku,
                                      .arguments = {"--check", "-", "SPRING.POM"},
                                      .inputThroughPipe = true});
  EXPECT_EQ(piped.out, "-: 5-7-5 ok\nSPRING.POM: 5-7-5 ok\n2 poems: 2 keep the form\n");
  EXPECT_EQ(piped.status, 0);
}

}  // namespace
}  // namespace poem
