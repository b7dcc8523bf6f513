// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/mizello.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "testing/dialogue.hpp"
#include "testing/mizello_screens.hpp"

namespace poem {
namespace {

using testing::blank;
using testing::DirectoryOp;
using testing::FakePlatform;
using testing::lines;
using namespace testing::mizello;

// A random source that hands out chosen numbers and records every seeding and draw.
class ScriptedRandom : public RandomSource {
 public:
  // Needs at least one value, because next() falls back on the last one.
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}

  // Only records the call. The position in the values does not go back, so a script of draws runs
  // on across several poems.
  void seedFromClock() override { log.push_back("seed"); }
  double next() override {
    log.push_back("draw");
    // Once the values are used up, the last one is repeated: with {0.0, 0.5}, the third draw is
    // 0.5 again.
    const double value = values_[std::min(next_, values_.size() - 1)];
    ++next_;
    return value;
  }

  // Seedings and draws in the order they happened, so a test can tell whether a poem was begun
  // with a fresh seed.
  std::vector<std::string> log;

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

// One run of mizello over a scripted console and the platform doubles.
struct Session {
  explicit Session(const std::string& script, std::vector<double> draws = {0.0})
      : platform(script), random(std::move(draws)), mizello(platform.services(), random) {}

  std::string transcript() const { return platform.transcript(); }

  // The platform and the random source must stand before mizello: members are built in this order
  // and destroyed in reverse, and mizello refers to both.
  FakePlatform platform;
  ScriptedRandom random;
  Mizello mizello;
};

// k counts from 1 like the pick number, so k = 1 is element 0.
std::string bankLine(Season season, int position, int k) {
  return std::string(lineBank(season, position)[static_cast<std::size_t>(k - 1)]);
}

// Title to the first poem.

TEST(MizelloStart, TitleNameAndFirstPoemWithoutInstructions) {
  // One row of the script answers one question. YES is not in the first question's answer set, so
  // that question is printed a second time before N is taken.
  Session run("Ann\nYES\nN\nspring\n1\na kite above the hill\nthe string slips away\nn\nq\ny\n");
  EXPECT_EQ(run.mizello.run(), 0);
  EXPECT_EQ(run.transcript(),
            start("Ann") + instructionsQuestion("YES") + instructionsQuestion("N") +
                kSeasonScreen + seasonQuestion("spring") + kSpringChoice.screen() +
                kSpringChoice.ask("1") + programLine("DANDELIONS BLOOM") +
                compose(1, "a kite above the hill", "the string slips away") +
                review("DANDELIONS BLOOM", "a kite above the hill", "the string slips away") +
                newPoemQuestion("n") + editorOrQuit("q") + quitConfirmation("y") + kGoodbye);
  // The title screen's five seconds are the only wait of the whole run.
  EXPECT_EQ(run.platform.io.sleeper.waits, std::vector<int>{5});
  // One haiku costs one seeding and one draw, in that order.
  EXPECT_EQ(run.random.log, (std::vector<std::string>{"seed", "draw"}));
  EXPECT_EQ(run.mizello.state().userName, "Ann");
}

TEST(MizelloStart, InstructionsAsOftenAsWantedWithAnEmptyName) {
  // After the empty name and y, two empty rows answer the two pauses. "yes" and ED are then
  // refused, YES brings the screens and their pauses back, and NO goes on to the season.
  Session run("\ny\n\n\nyes\nED\nYES\n\n\nNO\nSummer\n1\nx\ny\nn\nQ\nY\n");
  EXPECT_EQ(run.mizello.run(), 0);
  EXPECT_EQ(run.transcript(),
            start("") + instructionsQuestion("y") + instructionScreens() + readAgain("yes") +
                readAgain("ED") + readAgain("YES") + instructionScreens() + readAgain("NO") +
                kSeasonScreen + seasonQuestion("Summer") + kSummerChoice.screen() +
                kSummerChoice.ask("1") + programLine("SITTING IN THE SUN") + compose(1, "x", "y") +
                review("SITTING IN THE SUN", "x", "y") + newPoemQuestion("n") +
                editorOrQuit("Q") + quitConfirmation("Y") + kGoodbye);
  // Reading the instructions twice neither seeds nor draws.
  EXPECT_EQ(run.random.log, (std::vector<std::string>{"seed", "draw"}));
}

// Answer lists: each accepted answer leads to its screen, each near miss asks again. The script
// ends right after the answer, so the transcript ends where the next screen first asks.

struct Accepted {
  const char* answer;
  // What is printed after the accepted answer, up to the question at which the script runs out.
  std::string next;
};

TEST(MizelloAnswers, InstructionsQuestion) {
  const Accepted accepted[] = {
      {"Y", firstInstructionScreen()},
      {"y", firstInstructionScreen()},
      {"N", kSeasonScreen + lines({"Pick a season of the year"})},
      {"n", kSeasonScreen + lines({"Pick a season of the year"})},
      {"ED", editorMenu()},
  };
  for (const Accepted& a : accepted) {
    Session run(std::string("Ann\n") + a.answer + "\n");
    // The script holds no row for the next question, so the run always ends with this exception;
    // the transcript then shows which screen was reached.
    EXPECT_THROW(run.mizello.run(), EndOfInput) << a.answer;
    EXPECT_EQ(run.transcript(), start("Ann") + instructionsQuestion(a.answer) + a.next) << a.answer;
  }
  // Covers other cases, added blanks, longer words and the empty answer. YES and NO are misses
  // here although the read-again question accepts them.
  for (const char* miss : {"YES", "yes", "", "ed", "Ed", "eD", "E", "Y ", " N", "NO", "EDIT"}) {
    Session run(std::string("Ann\n") + miss + "\n");
    EXPECT_THROW(run.mizello.run(), EndOfInput) << miss;
    // A miss shows the bare question again, with no clear and no message between.
    EXPECT_EQ(run.transcript(),
              start("Ann") + instructionsQuestion(miss) + lines({"Do you want instructions (Y/N)"}))
        << "\"" << miss << "\"";
  }
}

TEST(MizelloAnswers, ReadAgainQuestion) {
  const Accepted accepted[] = {
      {"YES", firstInstructionScreen()},
      {"Y", firstInstructionScreen()},
      {"y", firstInstructionScreen()},
      {"NO", kSeasonScreen + lines({"Pick a season of the year"})},
      {"N", kSeasonScreen + lines({"Pick a season of the year"})},
      {"n", kSeasonScreen + lines({"Pick a season of the year"})},
  };
  const std::string before = start("Ann") + instructionsQuestion("y") + instructionScreens();
  for (const Accepted& a : accepted) {
    // The two empty rows after y get past the two pauses of the instruction screens; the answer
    // under test comes next.
    Session run(std::string("Ann\ny\n\n\n") + a.answer + "\n");
    EXPECT_THROW(run.mizello.run(), EndOfInput) << a.answer;
    EXPECT_EQ(run.transcript(), before + readAgain(a.answer) + a.next) << a.answer;
  }
  // Only the capital forms of the whole words are accepted, so "yes" and "no" are misses, and ED
  // does not open the editor from here.
  for (const char* miss : {"yes", "Yes", "no", "No", "ED", "", "Y ", "YE", "NOPE"}) {
    Session run(std::string("Ann\ny\n\n\n") + miss + "\n");
    EXPECT_THROW(run.mizello.run(), EndOfInput) << miss;
    EXPECT_EQ(run.transcript(),
              before + readAgain(miss) +
                  lines({"DO YOU WANT TO READ THE INSTRUCTIONS AGAIN", "(Y/N)"}))
        << "\"" << miss << "\"";
  }
}

TEST(MizelloAnswers, SeasonQuestion) {
  struct Named {
    const char* answer;
    // Refers to one of the shared season screens, whose wording is what tells the seasons apart in
    // the transcript.
    const LineChoice& choice;
  };
  const Named accepted[] = {
      {"SPRING", kSpringChoice}, {"Spring", kSpringChoice}, {"spring", kSpringChoice},
      {"SUMMER", kSummerChoice}, {"Summer", kSummerChoice}, {"summer", kSummerChoice},
      {"FALL", kFallChoice},     {"Fall", kFallChoice},     {"fall", kFallChoice},
      {"AUTUMN", kFallChoice},   {"Autumn", kFallChoice},   {"autumn", kFallChoice},
      {"WINTER", kWinterChoice}, {"Winter", kWinterChoice}, {"winter", kWinterChoice},
  };
  const std::string before = start("Ann") + instructionsQuestion("N") + kSeasonScreen;
  for (const Named& a : accepted) {
    Session run(std::string("Ann\nN\n") + a.answer + "\n");
    EXPECT_THROW(run.mizello.run(), EndOfInput) << a.answer;
    // The question, then the prompt with nothing typed yet.
    const std::string asked = a.choice.sameLine ? a.choice.question : lines({a.choice.question});
    EXPECT_EQ(run.transcript(), before + seasonQuestion(a.answer) + a.choice.screen() + asked)
        << a.answer;
  }
  // Mixed capitals, blanks or a tab at either end, missing letters and added letters: none of
  // these is trimmed or corrected.
  for (const char* miss : {"SPring", "sPRING", "Spring ", " spring", "AUTUMn", "Autum", "FALLS",
                           "Fal", "", "Winter.", "WINTERS", "sumer", "autumn\t"}) {
    Session run(std::string("Ann\nN\n") + miss + "\n");
    EXPECT_THROW(run.mizello.run(), EndOfInput) << miss;
    // The screen is not cleared after a miss, so the complaint is followed directly by the
    // question.
    EXPECT_EQ(run.transcript(),
              before + seasonQuestion(miss) + kMisspelt + lines({"Pick a season of the year"}))
        << "\"" << miss << "\"";
  }
}

TEST(MizelloAnswers, LineChoiceIsComparedAsANumber) {
  const std::string before = start("Ann") + instructionsQuestion("N") + kSeasonScreen +
                             seasonQuestion("spring") + kSpringChoice.screen();
  struct Number {
    const char* answer;
    int position;
  };
  // "2.0", " 3" and "+1" are different texts from 2, 3 and 1 but the same numbers, so they choose
  // those positions.
  for (const Number& n : {Number{"1", 1}, Number{"2", 2}, Number{"3", 3}, Number{"2.0", 2},
                          Number{" 3", 3}, Number{"+1", 1}}) {
    Session run(std::string("Ann\nN\nspring\n") + n.answer + "\n");
    EXPECT_THROW(run.mizello.run(), EndOfInput) << n.answer;
    EXPECT_EQ(run.transcript(), before + kSpringChoice.ask(n.answer) +
                                    programLine(bankLine(Season::Spring, n.position, 1)) +
                                    heading(n.position) + (n.position == 1 ? "2" : "1"))
        << n.answer;
  }
  // Holds whole numbers next to the range, fractions such as 2.5, and text that is no number.
  // "1,2" must not pass as 1, nor "12" as 1 or 2.
  for (const char* miss : {"0", "4", "-1", "2.5", "0.999", "x", "", "1,2", "one", "12"}) {
    Session run(std::string("Ann\nN\nspring\n") + miss + "\n");
    EXPECT_THROW(run.mizello.run(), EndOfInput) << miss;
    EXPECT_EQ(run.transcript(),
              before + kSpringChoice.ask(miss) + kSpringChoice.again() + kSpringChoice.question)
        << "\"" << miss << "\"";
  }
}

TEST(MizelloAnswers, NewPoemEditorOrQuitAndQuitConfirmation) {
  // Writes a full haiku and stops at the new-poem question. Every case continues from this same
  // point, and its transcript begins with the same reviewed text.
  const std::string first = "Ann\nN\nspring\n1\na\nb\n";
  const std::string reviewed = start("Ann") + instructionsQuestion("N") + kSeasonScreen +
                               seasonQuestion("spring") + kSpringChoice.screen() +
                               kSpringChoice.ask("1") + programLine("DANDELIONS BLOOM") +
                               compose(1, "a", "b") + review("DANDELIONS BLOOM", "a", "b");
  struct Case {
    std::string script;  // typed after the first haiku's lines
    std::string after;   // what the transcript shows from the new-poem question on
  };
  // The new-poem and editor questions repeat themselves on a miss, while the quit confirmation
  // falls back to the editor question, even for YES.
  const Case cases[] = {
      {"Y\n", newPoemQuestion("Y") + kSeasonScreen + lines({"Pick a season of the year"})},
      {"y\n", newPoemQuestion("y") + kSeasonScreen + lines({"Pick a season of the year"})},
      {"N\n", newPoemQuestion("N") + lines({"   <Enter E for EDITOR, Q to QUIT>"})},
      {"YES\n", newPoemQuestion("YES") + lines({"Want to write a new poem now (Y/N)?"})},
      {"yes\n", newPoemQuestion("yes") + lines({"Want to write a new poem now (Y/N)?"})},
      {"\n", newPoemQuestion("") + lines({"Want to write a new poem now (Y/N)?"})},
      {"Y \n", newPoemQuestion("Y ") + lines({"Want to write a new poem now (Y/N)?"})},
      {"n\nE\n", newPoemQuestion("n") + editorOrQuit("E") + editorMenu()},
      {"n\ne\n", newPoemQuestion("n") + editorOrQuit("e") + editorMenu()},
      {"n\nQ\n", newPoemQuestion("n") + editorOrQuit("Q") +
                     "\f" + lines({"ARE YOU SURE YOU WANT TO QUIT(Y/N)"})},
      {"n\nED\n", newPoemQuestion("n") + editorOrQuit("ED") +
                      lines({"   <Enter E for EDITOR, Q to QUIT>"})},
      {"n\nQUIT\n", newPoemQuestion("n") + editorOrQuit("QUIT") +
                        lines({"   <Enter E for EDITOR, Q to QUIT>"})},
      {"n\n\n", newPoemQuestion("n") + editorOrQuit("") +
                    lines({"   <Enter E for EDITOR, Q to QUIT>"})},
      {"n\nq\ny\n", newPoemQuestion("n") + editorOrQuit("q") + quitConfirmation("y") + kGoodbye},
      {"n\nq\nYES\n", newPoemQuestion("n") + editorOrQuit("q") + quitConfirmation("YES") +
                          lines({"   <Enter E for EDITOR, Q to QUIT>"})},
      {"n\nq\nN\n", newPoemQuestion("n") + editorOrQuit("q") + quitConfirmation("N") +
                        lines({"   <Enter E for EDITOR, Q to QUIT>"})},
      {"n\nq\n\n", newPoemQuestion("n") + editorOrQuit("q") + quitConfirmation("") +
                       lines({"   <Enter E for EDITOR, Q to QUIT>"})},
  };
  for (const Case& c : cases) {
    Session run(first + c.script);
    // Only a confirmed quit ends the dialogue normally; the other scripts run out of input, and
    // run() then throws instead of returning 0.
    const bool goodbye = c.after.ends_with(kGoodbye);
    if (goodbye) {
      EXPECT_EQ(run.mizello.run(), 0) << c.script;
    } else {
      EXPECT_THROW(run.mizello.run(), EndOfInput) << c.script;
    }
    EXPECT_EQ(run.transcript(), reviewed + c.after) << "script after the haiku: " << c.script;
  }
}

// The season screens and the program's line.

TEST(MizelloSeasons, EachSeasonAsksInItsOwnWordsAndRetriesInItsOwnWords) {
  struct Case {
    const char* answer;
    const LineChoice& choice;
  };
  for (const Case& c : {Case{"spring", kSpringChoice}, Case{"SUMMER", kSummerChoice},
                        Case{"autumn", kFallChoice}, Case{"Winter", kWinterChoice}}) {
    // "Sprung" is refused first, then 4 and 0 lie just outside the positions, and 2 is taken. Each
    // season thus shows its own retry text twice.
    Session run(std::string("Ann\nN\nSprung\n") + c.answer + "\n4\n0\n2\nfirst\nthird\nn\nq\ny\n");
    EXPECT_EQ(run.mizello.run(), 0) << c.answer;
    const std::string line = bankLine(c.choice.season, 2, 1);
    EXPECT_EQ(run.transcript(),
              start("Ann") + instructionsQuestion("N") + kSeasonScreen + seasonQuestion("Sprung") +
                  kMisspelt + seasonQuestion(c.answer) + c.choice.screen() + c.choice.ask("4") +
                  c.choice.again() + c.choice.ask("0") + c.choice.again() + c.choice.ask("2") +
                  programLine(line) + compose(2, "first", "third") +
                  review("first", line, "third") + newPoemQuestion("n") + editorOrQuit("q") +
                  quitConfirmation("y") + kGoodbye)
        << c.answer;
  }
}

TEST(MizelloSeasons, TheUserWritesTheOtherTwoLinesLowerNumberFirst) {
  for (int p = 1; p <= 3; ++p) {
    // The second of the user's lines is left empty, which shows that an empty row is taken as a
    // line and not asked again.
    Session run("Ann\nN\nwinter\n" + std::to_string(p) + "\nlower\n\nn\nq\ny\n");
    EXPECT_EQ(run.mizello.run(), 0) << p;
    const std::string mine = bankLine(Season::Winter, p, 1);
    // The program's line stands at p and the user's two fill the remaining places in order: for p
    // = 2 the result is "lower", the bank line, then the empty line.
    const std::vector<std::string> haiku = p == 1   ? std::vector<std::string>{mine, "lower", ""}
                                           : p == 2 ? std::vector<std::string>{"lower", mine, ""}
                                                    : std::vector<std::string>{"lower", "", mine};
    EXPECT_EQ(run.transcript(),
              start("Ann") + instructionsQuestion("N") + kSeasonScreen + seasonQuestion("winter") +
                  kWinterChoice.screen() + kWinterChoice.ask(std::to_string(p)) +
                  programLine(mine) + compose(p, "lower", "") +
                  review(haiku[0], haiku[1], haiku[2]) + newPoemQuestion("n") +
                  editorOrQuit("q") + quitConfirmation("y") + kGoodbye)
        << p;
    // The stored poem is compared as well as the screen, because a line kept under the wrong
    // position would also reach the editor.
    EXPECT_EQ(std::vector<std::string>(run.mizello.state().haikuLines.lines()),
              haiku);
  }
  // Checks the text itself; the loop above only compares bank lines with what lineBank returns.
  EXPECT_EQ(bankLine(Season::Winter, 1, 1), "SAFE AND WARM INSIDE");
}

// The pick: the integer part of r * 6, plus 1, takes that line of the bank.
TEST(MizelloPick, EachRandomNumberTakesItsLine) {
  struct Pick {
    double r;
    int line;
  };
  // The two ends of the range: 0.0 takes the first line, and the largest double below 1 must still
  // take the sixth.
  std::vector<Pick> picks = {{0.0, 1}, {std::nextafter(1.0, 0.0), 6}};
  for (int k = 1; k <= 5; ++k) {
    const double at = k / 6.0;
    // If the product came back a little below k, its integer part would be k - 1, and the boundary
    // would belong to the line before.
    ASSERT_EQ(at * 6, k) << "k/6 times 6 must come back to k";
    // The largest number whose product with 6 stays below k.
    double below = std::nextafter(at, 0.0);
    // The double just below k/6 can still round up to k when multiplied by 6, so the search goes
    // on downwards until the product is really below k.
    int steps = 1;
    while (below * 6 >= k) below = std::nextafter(below, 0.0), ++steps;
    // Keeps the tested value right at the boundary; a longer search would mean that the rounding
    // is not what this test assumes.
    ASSERT_LE(steps, 2) << k;
    // Just below the boundary the integer part is k - 1, and adding 1 gives line k. For k = 3 that
    // is a value slightly under 0.5.
    picks.push_back({below, k});
    picks.push_back({at, k + 1});
  }
  for (const Pick& pick : picks) {
    Session run("Ann\nN\nspring\n1\n", {pick.r});
    EXPECT_THROW(run.mizello.run(), EndOfInput);
    const std::string expected =
        programLine(bankLine(Season::Spring, 1, pick.line)) + heading(1) + "2";
    EXPECT_TRUE(run.transcript().ends_with(expected))
        << "r = " << pick.r << " should take line " << pick.line << "\n" << run.transcript();
    // Checks the function directly too, so a failure can be told apart from one in the bank lookup
    // or the screen.
    EXPECT_EQ(pickNumber(pick.r), pick.line) << "r = " << pick.r;
  }
}

// Writing more poems, the editor, and running the program again.

TEST(MizelloRounds, NewPoemReseedsRunProgramAgainKeepsEverythingAndDoesNot) {
  // Three haikus in one run, with one draw for each. The second is begun from the new-poem
  // question, the third from the editor's E, so both ways back to the season question are taken.
  Session run(
      "Ann\nN\nspring\n1\na\nb\n"  // first haiku
      "y\nfall\n2\nc\nd\n"         // a new poem
      "n\ne\nA\n\nE\n"             // the editor with it, then Run Program Again
      "winter\n3\ne\nf\n"          // a third haiku
      "n\nq\ny\n",
      {0.0, 0.5, std::nextafter(1.0, 0.0)});
  EXPECT_EQ(run.mizello.run(), 0);
  const std::string fall = bankLine(Season::Fall, 2, 4);
  const std::string winter = bankLine(Season::Winter, 3, 6);
  EXPECT_EQ(run.transcript(),
            start("Ann") + instructionsQuestion("N") + kSeasonScreen + seasonQuestion("spring") +
                kSpringChoice.screen() + kSpringChoice.ask("1") + programLine("DANDELIONS BLOOM") +
                compose(1, "a", "b") + review("DANDELIONS BLOOM", "a", "b") +
                newPoemQuestion("y") + kSeasonScreen + seasonQuestion("fall") +
                kFallChoice.screen() + kFallChoice.ask("2") + programLine(fall) +
                compose(2, "c", "d") + review("c", fall, "d") + newPoemQuestion("n") +
                editorOrQuit("e") + editorMenu("A") + showPoem("c", fall, "d") +
                editorMenu("E") + kSeasonScreen + seasonQuestion("winter") +
                kWinterChoice.screen() + kWinterChoice.ask("3") + programLine(winter) +
                compose(3, "e", "f") + review("e", "f", winter) + newPoemQuestion("n") +
                editorOrQuit("q") + quitConfirmation("y") + kGoodbye);
  // The last draw has no seeding before it, because Run Program Again enters at the season
  // question and not at the new-poem step.
  EXPECT_EQ(run.random.log,
            (std::vector<std::string>{"seed", "draw", "seed", "draw", "draw"}));
  // The name is kept; the haiku written last is the one poem the run holds.
  EXPECT_EQ(run.mizello.state().userName, "Ann");
  // All three lines come from the third round, so nothing of the earlier haikus is left in the
  // poem.
  EXPECT_EQ(run.mizello.state().haikuLines.lines(), (std::vector<std::string>{"e", "f", winter}));
}

TEST(MizelloRounds, EdOpensTheEmptyEditorAndTheNextHaikuReplacesItsPoem) {
  // ED goes to the editor before anything is written. A shows three empty lines, E starts a round,
  // and after that haiku the editor is opened again and left with f.
  Session run("Ann\nED\nA\n\nE\nsummer\n3\nx\ny\nn\nE\nA\n\nf\n");
  EXPECT_EQ(run.mizello.run(), 0);
  const std::string line = bankLine(Season::Summer, 3, 1);
  EXPECT_EQ(run.transcript(),
            start("Ann") + instructionsQuestion("ED") + editorMenu("A") + showPoem("", "", "") +
                editorMenu("E") + kSeasonScreen + seasonQuestion("summer") +
                kSummerChoice.screen() + kSummerChoice.ask("3") + programLine(line) +
                compose(3, "x", "y") + review("x", "y", line) + newPoemQuestion("n") +
                editorOrQuit("E") + editorMenu("A") + showPoem("x", "y", line) +
                editorMenu("f") + blank(2));
  // Leaving through F ends the dialogue with status 0 and starts MENU, the other normal way out
  // besides a confirmed quit.
  EXPECT_EQ(run.platform.starter.started, std::vector<std::string>{"MENU"});
  // Run Program Again seeds nothing; no poem was begun through the instructions question.
  EXPECT_EQ(run.random.log, std::vector<std::string>{"draw"});
}

TEST(MizelloWorkbench, FilesPrintsListsAndReadsTheFirstThreeLinesOfALongerPoem) {
  // The user's lines contain a comma, quotation marks and leading blanks, so any change made to
  // them while filing, printing or showing would be noticed.
  Session run(
      "Ann\nN\nspring\n1\nsecond, \"quoted\"\n  third\nn\nE\n"
      "C\nA\n\nHAIKU\n"     // file it, after an empty title
      "c\nC\n\n\n"          // the catalog
      "D\n\n"               // a hard copy
      "C\nB\nLONG\n\n"      // retrieve an eleven-line poem
      "a\n\nF\n");
  const std::vector<std::string> eleven = {"one", "two", "three", "four", "five", "six",
                                           "seven", "eight", "nine", "ten", "eleven"};
  // Filed poems end each line with CR LF, so the file to be retrieved is built the same way.
  std::string longBytes;
  for (const std::string& line : eleven) longBytes += line + "\r\n";
  // The directory is filled after the session is built but before run(), so the file is there when
  // the script asks for LONG.
  run.platform.directory.files["LONG.POM"] = longBytes;
  // Has no .POM ending; the catalog expected below lists HAIKU.POM and LONG.POM but not this file.
  run.platform.directory.files["notes.txt"] = "not a poem";

  EXPECT_EQ(run.mizello.run(), 0);
  const std::string haiku = "DANDELIONS BLOOM\r\nsecond, \"quoted\"\r\n  third\r\n";
  // The title HAIKU was typed without an ending, and .POM is added to it. The empty title before
  // it filed nothing and was asked again.
  EXPECT_EQ(run.platform.directory.files.at("HAIKU.POM"), haiku);
  // The printer receives the very same bytes as the file, line ends included.
  EXPECT_EQ(run.platform.printer.received, haiku);
  // The poem has room for three lines, so the other eight of the retrieved eleven are left out.
  EXPECT_EQ(run.mizello.state().haikuLines.lines(),
            (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(run.platform.starter.started, std::vector<std::string>{"MENU"});
  EXPECT_EQ(
      run.transcript(),
      start("Ann") + instructionsQuestion("N") + kSeasonScreen + seasonQuestion("spring") +
          kSpringChoice.screen() + kSpringChoice.ask("1") + programLine("DANDELIONS BLOOM") +
          compose(1, "second, \"quoted\"", "  third") +
          review("DANDELIONS BLOOM", "second, \"quoted\"", "  third") + newPoemQuestion("n") +
          editorOrQuit("E") +
          // filing
          editorMenu("C") + diskMenu("A") + filePrompt("") + filePrompt("HAIKU") + blank(2) +
          // the catalog
          editorMenu("c") + diskMenu("C") + "\f" +
          lines({"Be sure to remember your title from files marked '.POM' in this Catalog----"}) +
          blank(3) + lines({kWorkbenchPause, ""}) + blank(1) + lines({"HAIKU.POM", "LONG.POM"}) +
          blank(1) + lines({kWorkbenchPause, ""}) +
          // the hard copy
          editorMenu("D") + blank(2) + "\f" + lines({kWorkbenchPause, ""}) +
          // retrieval
          editorMenu("C") + diskMenu("B") + retrievePrompt("LONG") + blank(1) + blank(2) +
          lines({kWorkbenchPause, ""}) + editorMenu("a") + showPoem("one", "two", "three") +
          editorMenu("F") + blank(2));
}

TEST(MizelloWorkbench, AFailedRetrievalSaysSoPausesAndKeepsThePoem) {
  // No file is put into the directory, so retrieving NONE must fail. A then shows the poem, to
  // make sure that the editor still has it.
  Session run("Ann\nN\nspring\n1\na\nb\nn\ne\nC\nB\nNONE\n\nA\n\nF\n");
  EXPECT_EQ(run.mizello.run(), 0);
  // The failed retrieval has neither emptied nor partly replaced the lines.
  EXPECT_EQ(run.mizello.state().haikuLines.lines(),
            (std::vector<std::string>{"DANDELIONS BLOOM", "a", "b"}));
  EXPECT_TRUE(run.transcript().ends_with(
      editorMenu("C") + diskMenu("B") + retrievePrompt("NONE") + blank(1) +
      lines({"That poem could not be found.", kWorkbenchPause, ""}) + editorMenu("A") +
      showPoem("DANDELIONS BLOOM", "a", "b") + editorMenu("F") + blank(2)))
      << run.transcript();
}

TEST(MizelloWorkbench, AFailedFilingLeavesTheDirectoryAsItWas) {
  Session run("Ann\nN\nspring\n1\na\nb\nn\ne\nC\nA\nHAIKU\n\nF\n");
  // Set before run(), so the write made for the title HAIKU is the one that fails.
  run.platform.directory.failAt = DirectoryOp::Write;
  EXPECT_EQ(run.mizello.run(), 0);
  // Neither a finished poem nor a partly written file may remain.
  EXPECT_TRUE(run.platform.directory.files.empty());
  EXPECT_TRUE(run.transcript().ends_with(
      editorMenu("C") + diskMenu("A") + filePrompt("HAIKU") + blank(2) +
      lines({"That poem could not be filed.", kWorkbenchPause, ""}) + editorMenu("F") + blank(2)))
      << run.transcript();
}

// On a terminal, the name and the lines the user typed are shown back in their visible form;
// the only escape codes written are the program's own clears.
TEST(MizelloTerminal, AnswersShownBackCannotActOnTheTerminal) {
  // Session has no way to pass the second argument, so the parts are set up by hand here. The
  // blank after \x9b is needed: a hex escape takes in every hex digit that follows, and the d of
  // "dusk" would otherwise become part of it.
  FakePlatform platform(
      "Pat\x1b]0;x\x07\nN\nspring\n1\nrain\x1b[2J falls\nslow\x9b dusk\nn\nq\ny\n", true);
  ScriptedRandom random({0.0});
  Mizello mizello(platform.services(), random);
  EXPECT_EQ(mizello.run(), 0);
  const std::string shown = platform.transcript();
  // ESC is shown as ^[ and BEL as ^G, so the sequence typed in the name becomes plain text.
  EXPECT_NE(shown.find("Thanks, Pat^[]0;x^G--\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\nrain^[[2J falls\n"), std::string::npos) << shown;
  // The single byte 0x9b, a control code above the ASCII range, is shown as the four characters
  // \x9b.
  EXPECT_NE(shown.find("\nslow\\x9b dusk\n"), std::string::npos) << shown;
  // The program's own clears contain ESC and are taken out first; one that is still left would
  // have come from an answer.
  EXPECT_EQ(testing::withoutClears(shown).find('\x1b'), std::string::npos) << shown;
  // The poem keeps every byte.
  EXPECT_EQ(mizello.state().haikuLines.line(2), "rain\x1b[2J falls");
}

}  // namespace
}  // namespace poem
