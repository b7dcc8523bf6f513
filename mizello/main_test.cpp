// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, run through pipes in a fresh working directory.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

// Its row in the suite's menu, and its letter there starting it: what follows the menu is what
// the program writes alone.
TEST(MizelloProgram, TheMenuShowsItsRowAndItsLetterStartsIt) {
  // Run side by side, each through the title screen's wait.
  const testing::TempTree alone("mizello-alone"), upper("mizello-menu"), lower("mizello-menu");
  const std::vector<testing::Outcome> runs = testing::runAll(
      {{POEM_BIN_DIR "/mizello", alone.path(), "", {}, {}, true},
       {POEM_BIN_DIR "/MENU", upper.path(), "B\n", {}, {}, true},
       {POEM_BIN_DIR "/MENU", lower.path(), "b\n", {}, {}, true}},
      std::chrono::seconds(30));
  for (std::size_t n : {1, 2}) {
    const testing::Outcome& run = runs[n];
    const std::string answer = n == 1 ? "B\n" : "b\n";
    ASSERT_FALSE(run.timedOut) << answer;
    EXPECT_EQ(run.status, 0) << answer;
    EXPECT_NE(run.out.find("\n     B--Mizello: the haiku game\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("  Which would you like?\n" + answer + runs[0].out)) << run.out;
  }
}

}  // namespace
}  // namespace poem
