// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, run through pipes in a fresh working directory.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "mizello/line_banks.hpp"
#include "testing/mizello_screens.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using namespace testing::mizello;

TEST(MizelloProgram, RunsFromTheTitleToGoodbyeThroughPipes) {
  const testing::TempTree directory("mizello-run");
  const testing::Outcome run =
      testing::run({POEM_BIN_DIR "/mizello", directory.path(),
                    "Pat\nN\nwinter\n3\nline one\nline two\nn\nq\ny\n", {}, {}, true},
                   std::chrono::seconds(30));
  ASSERT_FALSE(run.timedOut) << run.out;
  ASSERT_EQ(run.status, 0) << run.out;

  // Which line of the bank the program drew is chance; everything around it is fixed.
  bool matched = false;
  for (std::string_view drawn : lineBank(Season::Winter, 3)) {
    const std::string line(drawn);
    const std::string expected =
        start("Pat") + instructionsQuestion("N") + kSeasonScreen + seasonQuestion("winter") +
        kWinterChoice.screen() + kWinterChoice.ask("3") + programLine(line) +
        compose(3, "line one", "line two") + review("line one", "line two", line) +
        newPoemQuestion("n") + editorOrQuit("q") + quitConfirmation("y") + kGoodbye;
    if (run.out == expected) matched = true;
  }
  EXPECT_TRUE(matched) << run.out;
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

}  // namespace
}  // namespace poem
