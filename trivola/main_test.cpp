// SPDX-License-Identifier: GPL-3.0-or-later
// The trivola program itself, run through pipes in a scratch directory.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "testing/dialogue.hpp"
#include "testing/in_process.hpp"
#include "testing/program_runs.hpp"
#include "trivola/trivola.hpp"

namespace poem {
namespace {

const std::string kProgram = POEM_BIN_DIR "/trivola";
constexpr auto kTimeLimit = std::chrono::seconds(20);

using testing::Outcome;

// Runs the program in a fresh directory with `script` written into its standard input, a pipe,
// which is then closed. A program still running after kTimeLimit is killed.
Outcome runBinary(const std::string& script) {
  const testing::TempTree directory("trivola-run");
  return testing::run({kProgram, directory.path(), script, {}, {}, true}, kTimeLimit);
}

// The transcript the dialogue writes for `script` over the test doubles.
std::string inProcess(const std::string& script) {
  return testing::inProcess("trivola", script).transcript;
}

using testing::repeat;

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

// Its row in the suite's menu, and its letter there starting it: what follows the menu is what
// the program writes alone.
TEST(TrivolaProgram, TheMenuShowsItsRowAndItsLetterStartsIt) {
  const std::string alone = runBinary("").out;
  for (const char* answer : {"A\n", "a\n"}) {
    const testing::TempTree directory("trivola-menu");
    const Outcome run =
        testing::run({POEM_BIN_DIR "/MENU", directory.path(), answer, {}, {}, true}, kTimeLimit);
    ASSERT_FALSE(run.timedOut) << answer;
    EXPECT_EQ(run.status, 0) << answer;
    EXPECT_NE(run.out.find("\n     A--Trivola: write an eleven-line poem\n"), std::string::npos)
        << run.out;
    EXPECT_TRUE(run.out.ends_with("  Which would you like?\n" + std::string(answer) + alone)) << run.out;
  }
}

}  // namespace
}  // namespace poem
