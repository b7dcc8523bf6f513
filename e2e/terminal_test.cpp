// SPDX-License-Identifier: GPL-3.0-or-later
// The built programs on a real terminal: each runs in a tmux window of 80 columns and 25 rows,
// is typed into when it waits for an answer, and is judged by what the window shows.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "testing/program_runs.hpp"
#include "testing/trivola_screens.hpp"
#include "e2e/terminal_session.hpp"
#include "mizello/line_banks.hpp"
#include "trivola/trivola.hpp"

namespace poem {
namespace {

using e2e::Screen;
using testing::TempTree;
using e2e::TerminalSession;
using e2e::waitsBehind;
using e2e::waitsBelow;

const std::string kTrivola = POEM_BIN_DIR "/trivola";
const std::string kMizello = POEM_BIN_DIR "/mizello";

// A screen that holds `expected` (row 1 first) and nothing below it.
::testing::AssertionResult showsExactly(const Screen& screen,
                                        const std::vector<std::string>& expected) {
  for (int n = 1; n <= TerminalSession::kRows; ++n) {
    const std::string want =
        n <= static_cast<int>(expected.size()) ? expected[static_cast<std::size_t>(n - 1)] : "";
    if (screen.row(n) != want) {
      return ::testing::AssertionFailure() << "row " << n << " should read \"" << want << "\"\n"
                                           << screen.describe();
    }
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::string> emptyRows(int n) { return std::vector<std::string>(n); }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TerminalTest : public ::testing::Test {
 protected:
  TempTree work_{"poem-terminal-work"};
};

const std::string kInstructionsQuestion = "    Do you want instructions (Y/N)?";
using testing::trivola::kPause;
using testing::trivola::kSamplePause;
using testing::trivola::kWidePause;

TEST_F(TerminalTest, TrivolaTitleRowsThenAReallyClearedScreenAndEndOfInput) {
  TerminalSession session(kTrivola, work_.path());
  auto title =
      session.waitFor([](const Screen& s) { return waitsBelow(s, kInstructionsQuestion); });
  ASSERT_TRUE(title) << session.lastSeen().describe();
  EXPECT_TRUE(showsExactly(
      *title, emptyRows(10) +
                  std::vector<std::string>{"                                TRIVOLA", "", "",
                                           "                  A Quillmere Software Verse Program",
                                           "", "", "", kInstructionsQuestion}));
  EXPECT_EQ(title->cursorRow, 19);
  EXPECT_EQ(title->cursorColumn, 0);

  // Nothing of the title may remain once the sample introduction clears the screen.
  auto introduction = session.answer("N", [](const Screen& s) { return waitsBelow(s, kPause); });
  ASSERT_TRUE(introduction) << session.lastSeen().describe();
  EXPECT_TRUE(showsExactly(
      *introduction, {"", "The following poem (entitled 'Birds in Sunlight') will be your sample.",
                      "", "", "", "", kPause}));
  EXPECT_EQ(introduction->cursorRow, 8);

  // End of input at a pause ends the program at once, with status 0.
  session.press("C-d");
  auto ended = session.waitFor([](const Screen& s) { return s.ended; });
  ASSERT_TRUE(ended) << session.lastSeen().describe();
  EXPECT_EQ(ended->status, 0);
}

// The rows of the build-up and sample screens: a stanza layout starting on row 2.
int stanzaRow(int line) { return 1 + line + (line - 1) / 3; }

TEST_F(TerminalTest, TrivolaPoemWrittenOnTheTerminalIsHandedToTheEditor) {
  TerminalSession session(kTrivola, work_.path());
  auto shown =
      session.waitFor([](const Screen& s) { return waitsBelow(s, kInstructionsQuestion); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("N", [](const Screen& s) { return waitsBelow(s, kPause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("", [](const Screen& s) {
    return waitsBelow(s, kSamplePause) && s.row(2) == "              BIRDS IN SUNLIGHT";
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("", [](const Screen& s) {
    return waitsBelow(s, kPause) && s.row(2) == "was built--step by step.";
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  const std::vector<std::string> endWords = {
      "                                sunlight", "                                do",
      "                                birds",    "                                birds",
      "                                sunlight", "                                do",
      "                                do",       "                                birds",
      "                                sunlight", "            birds               do",
      "            sunlight            X"};
  shown = session.answer("", [](const Screen& s) { return waitsBelow(s, kWidePause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  for (int line = 1; line <= 11; ++line) {
    EXPECT_EQ(shown->row(stanzaRow(line)), endWords[static_cast<std::size_t>(line - 1)]) << line;
  }
  for (int k = 1; k <= 11; ++k) {
    shown = session.answer("", [k](const Screen& s) {
      return waitsBehind(s, "<RETURN>") && s.row(stanzaRow(k)) == demonstrationLine(k);
    });
    ASSERT_TRUE(shown) << "build-up screen " << k << "\n" << session.lastSeen().describe();
    EXPECT_EQ(shown->cursorRow, 17) << k;
    for (int line = 1; line <= 11; ++line) {
      const std::string want = line <= k ? std::string(demonstrationLine(line))
                                         : endWords[static_cast<std::size_t>(line - 1)];
      EXPECT_EQ(shown->row(stanzaRow(line)), want) << "build-up screen " << k << ", line " << line;
    }
  }
  shown = session.answer("", [](const Screen& s) { return waitsBelow(s, kSamplePause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  // The three key words start in one column, behind prompts of equal length.
  const std::vector<std::pair<std::string, std::string>> words = {
      {"What's your first word?   ", "rain"},
      {"What's your second word?  ", "stone"},
      {"What's your third word?   ", "light"}};
  shown = session.answer("", [&](const Screen& s) { return waitsBehind(s, words[0].first); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->cursorColumn, 26);
  for (std::size_t i = 0; i < words.size(); ++i) {
    shown = session.answer(words[i].second, [&](const Screen& s) {
      return i + 1 < words.size() ? waitsBehind(s, words[i + 1].first) : waitsBelow(s, kWidePause);
    });
    ASSERT_TRUE(shown) << session.lastSeen().describe();
    if (i + 1 < words.size()) {
      EXPECT_EQ(shown->cursorColumn, 26);
    }
  }
  EXPECT_TRUE(
      showsExactly(*shown, {"", "Now it's time for you to select your three words.", "",
                            "What's your first word?   rain", "What's your second word?  stone",
                            "What's your third word?   light", "", "", "", kWidePause}));

  shown = session.answer("", [](const Screen& s) {
    return !s.ended && s.cursorColumn == 0 && s.cursorLine().empty() &&
           s.row(s.cursorRow - 4) ==
               "(The 'X' will be a word that rhymes with 'stone'--you'll choose it later.)";
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->row(2), std::string(25, ' ') + "rain");
  EXPECT_EQ(shown->row(14), std::string(10, ' ') + "light" + std::string(10, ' ') + "stone");
  EXPECT_EQ(shown->row(15), std::string(10, ' ') + "rain" + std::string(11, ' ') + "X");

  // Thirteen steps; each of the first twelve waits below its reminder, then behind the
  // confirmation question.
  const std::vector<std::string> endWord = {"rain",  "stone", "light", "light", "rain",  "stone",
                                            "stone", "light", "rain",  "light", "stone", "rain"};
  const std::vector<std::string> typed = {
      "Grey rain",           "falls on stone",    "and on the light", "the mill of light",
      "turns in the rain",   "grinds into stone", "the stone",        "holds the light",
      "and drinks the rain", "half ten, light",   "and stone",        "eleven, rain"};
  for (std::size_t step = 0; step < typed.size(); ++step) {
    const std::string reminder = "Be sure to end it with '" + endWord[step] + ".'";
    shown = session.answer("Y", [&](const Screen& s) {
      return step == 0 ? (!s.ended && s.cursorLine().empty() && s.cursorColumn == 0 &&
                          s.row(s.cursorRow - 3) == reminder)
                       : waitsBelow(s, reminder);
    });
    ASSERT_TRUE(shown) << "step " << step + 1 << "\n" << session.lastSeen().describe();
    shown = session.answer(typed[step],
                           [](const Screen& s) { return waitsBehind(s, "Is that okay? (Y/N)"); });
    ASSERT_TRUE(shown) << "step " << step + 1 << "\n" << session.lastSeen().describe();
  }
  shown = session.answer("Y", [](const Screen& s) { return waitsBelow(s, "rhymes with'stone'!"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("all alone", [](const Screen& s) { return waitsBelow(s, kWidePause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  const std::vector<std::string> poem = {"Grey rain",
                                         "falls on stone",
                                         "and on the light",
                                         "the mill of light",
                                         "turns in the rain",
                                         "grinds into stone",
                                         "the stone",
                                         "holds the light",
                                         "and drinks the rain",
                                         "half ten, light and stone",
                                         "eleven, rain all alone"};
  shown = session.answer("", [](const Screen& s) { return waitsBelow(s, kWidePause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_TRUE(showsExactly(
      *shown,
      emptyRows(3) + std::vector<std::string>{poem[0], poem[1], poem[2], "", poem[3], poem[4],
                                              poem[5], "", poem[6], poem[7], poem[8], "", poem[9],
                                              poem[10], "", kWidePause}));
  shown = session.answer(
      "", [](const Screen& s) { return waitsBelow(s, "Would you like to write another (Y/N)"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer(
      "n", [](const Screen& s) { return waitsBelow(s, "  <Select a letter, please.>"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  // Show the Poem: the eleven handed-over lines behind their labels, right above the pause.
  shown = session.answer("A", [](const Screen& s) { return waitsBelow(s, kPause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  const std::vector<std::string> labels = {" 1--", " 2--", " 3--", " 4--", " 5--", " 6--",
                                           " 7--", " 8--", " 9--", "10--", "11--"};
  for (int line = 1; line <= 11; ++line) {
    EXPECT_EQ(shown->row(shown->cursorRow - 13 + line),
              labels[static_cast<std::size_t>(line - 1)] + poem[static_cast<std::size_t>(line - 1)])
        << line;
  }
  shown = session.answer(
      "", [](const Screen& s) { return waitsBelow(s, "  <Select a letter, please.>"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("Q", [](const Screen& s) {
    return waitsBelow(s, "    ARE YOU SURE YOU WANT TO QUIT (Y/N)");
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("y", [](const Screen& s) { return s.ended; });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->status, 0);
  bool goodbye = false;
  for (const std::string& row : shown->rows) goodbye = goodbye || row == "GOODBYE FOR NOW!";
  EXPECT_TRUE(goodbye) << shown->describe();
  EXPECT_TRUE(testing::entries(work_.path()).empty());
}

bool isBankLine(Season season, int position, const std::string& text) {
  for (std::string_view line : lineBank(season, position)) {
    if (text == line) return true;
  }
  return false;
}

TEST_F(TerminalTest, MizelloTitleThenSpringAnswerOnTheQuestionRowSummerAnswerBelowIt) {
  TerminalSession session(kMizello, work_.path());
  // The title stands for five seconds; then the name question has the screen to itself.
  auto shown = session.waitFor([](const Screen& s) {
    return !s.ended && s.row(7) == "                              MIZELLO" && s.cursorRow == 19;
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  const std::string notice = shown->row(15);
  EXPECT_EQ(notice.rfind(std::string(10, ' '), 0), 0u) << shown->describe();
  EXPECT_GT(notice.size(), 10u) << shown->describe();
  EXPECT_TRUE(showsExactly(
      *shown,
      emptyRows(6) + std::vector<std::string>{
                         "                              MIZELLO", "",
                         "          A Creative Writing Game to Develop Skills and Interests", "",
                         "", "", "          BY QUILLMERE SOFTWARE", "", notice}));
  shown = session.waitFor([](const Screen& s) {
    return !s.ended && s.cursorRow == 10 && s.cursorColumn == 0 && s.row(8) == "Your name, please";
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_TRUE(showsExactly(*shown, emptyRows(7) + std::vector<std::string>{"Your name, please"}));

  shown = session.answer(
      "Pat", [](const Screen& s) { return waitsBelow(s, "Do you want instructions (Y/N)"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->row(10), "Pat");
  EXPECT_EQ(shown->row(13), "Thanks, Pat--");
  shown = session.answer(
      "N", [](const Screen& s) { return waitsBelow(s, "Pick a season of the year"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->cursorRow, 9);

  const std::string spring = "I'll write a line first.  Which line shall I write--1,2, or 3";
  shown = session.answer("spring", [&](const Screen& s) { return waitsBehind(s, spring); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->cursorRow, 6);
  shown = session.answer("2", [](const Screen& s) { return waitsBehind(s, "1"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->row(6), spring + "2");
  EXPECT_EQ(shown->row(7), "");
  EXPECT_EQ(shown->row(8), "");
  EXPECT_TRUE(isBankLine(Season::Spring, 2, shown->row(9))) << shown->describe();
  EXPECT_EQ(shown->row(11), "Okay, you write lines 1 and 3");
  EXPECT_EQ(shown->cursorRow, 13);
  const std::string springLine = shown->row(9);

  shown = session.answer("first of spring", [](const Screen& s) { return waitsBehind(s, "3"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("last of spring", [](const Screen& s) {
    return waitsBelow(s, "Want to write a new poem now (Y/N)?");
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_TRUE(showsExactly(*shown, {"first of spring", springLine, "last of spring", "",
                                    "Want to write a new poem now (Y/N)?"}));

  shown = session.answer(
      "Y", [](const Screen& s) { return waitsBelow(s, "Pick a season of the year"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  const std::string summer = "I'll write a line first. Which line shall I write--1, 2, or 3";
  shown = session.answer("summer", [&](const Screen& s) { return waitsBelow(s, summer); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->cursorRow, 8);
  shown = session.answer("1", [](const Screen& s) { return waitsBehind(s, "2"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->row(7), summer);
  EXPECT_EQ(shown->row(8), "1");
  EXPECT_TRUE(isBankLine(Season::Summer, 1, shown->row(11))) << shown->describe();
  EXPECT_EQ(shown->row(13), "Okay, you write lines 2 and 3");

  shown = session.answer("two", [](const Screen& s) { return waitsBehind(s, "3"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("three", [](const Screen& s) {
    return waitsBelow(s, "Want to write a new poem now (Y/N)?");
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer(
      "n", [](const Screen& s) { return waitsBelow(s, "   <Enter E for EDITOR, Q to QUIT>"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer(
      "q", [](const Screen& s) { return waitsBelow(s, "ARE YOU SURE YOU WANT TO QUIT(Y/N)"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->cursorRow, 2);
  shown = session.answer("y", [](const Screen& s) { return s.ended; });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->status, 0);
  EXPECT_EQ(shown->row(2), "y") << shown->describe();
  EXPECT_EQ(shown->row(3), "GOODBYE FOR NOW!");
}

bool showsRow(const Screen& screen, const std::string& text) {
  for (int n = 1; n <= TerminalSession::kRows; ++n) {
    if (screen.row(n) == text) return true;
  }
  return false;
}

// True when `text` stands on some row and the program waits at the start of an empty row.
bool waitsWith(const Screen& screen, const std::string& text) {
  return !screen.ended && screen.cursorColumn == 0 && screen.cursorLine().empty() &&
         showsRow(screen, text);
}

struct SignalledProgram {
  std::string path;
  std::string name;
  std::string menuPrompt;
  std::string newLinePrompt;
  int lineCount;
};

const SignalledProgram kSignalledPrograms[] = {
    {kTrivola, "trivola", "  <Select a letter, please.>", "What is your new line", 11},
    {kMizello, "mizello", "   <Select a letter, please.>", "What is your new line?", 3},
};

// Each program under each ending signal, one run each, so that they can run side by side.
class EndingSignalTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Takes the program from its start to its editor menu with line 1 rewritten, unsaved.
::testing::AssertionResult editorWithAnUnsavedLine(TerminalSession& session,
                                                   const SignalledProgram& program) {
  std::optional<Screen> shown;
  if (program.name == "mizello") {
    shown = session.waitFor([](const Screen& s) { return waitsWith(s, "Your name, please"); });
    if (!shown) return ::testing::AssertionFailure() << session.lastSeen().describe();
    shown = session.answer(
        "Pat", [](const Screen& s) { return waitsBelow(s, "Do you want instructions (Y/N)"); });
  } else {
    shown = session.waitFor([](const Screen& s) { return waitsBelow(s, kInstructionsQuestion); });
  }
  if (!shown) return ::testing::AssertionFailure() << session.lastSeen().describe();
  const std::pair<std::string, std::string> steps[] = {
      {"ED", program.menuPrompt},
      {"B", "Which line do you wish to change"},
      {"1", "Change Line No. 1 (Y/N)?"},
      {"Y", program.newLinePrompt},
      {"a line to keep", "a line to keep"},
      {"", program.menuPrompt},
  };
  for (const auto& [answer, after] : steps) {
    const std::string& shownAfter = after;  // a lambda takes no structured binding in clang 14
    shown = session.answer(answer, [&](const Screen& s) { return waitsWith(s, shownAfter); });
    if (!shown) {
      return ::testing::AssertionFailure() << "after " << answer << "\n"
                                           << session.lastSeen().describe();
    }
  }
  if (!waitsBelow(*shown, program.menuPrompt)) {
    return ::testing::AssertionFailure() << shown->describe();
  }
  return ::testing::AssertionSuccess();
}

// The poem file of that rescue.
std::string rescuedLine(const SignalledProgram& program) {
  std::string poem = "a line to keep\r\n";
  for (int n = 2; n <= program.lineCount; ++n) poem += "\r\n";
  return poem;
}

TEST_P(EndingSignalTest, TheUnsavedPoemIsFiledAndTheTerminalLeftAsItWas) {
  const SignalledProgram& program = kSignalledPrograms[std::get<0>(GetParam())];
  const int signal = std::get<1>(GetParam());
  const std::string where = program.name + ", signal " + std::to_string(signal);
  TempTree work("poem-terminal-rescue");
  testing::writeFile(work / "RESCUE.POM", "an earlier rescue\r\n");
  TerminalSession session(program.path, work.path());
  ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << where;

  session.sendSignal(signal);
  const std::string note = program.name + ": the poem was saved as RESCUE2.POM";
  auto shown = session.waitFor([&](const Screen& s) { return s.ended && showsRow(s, note); });
  ASSERT_TRUE(shown) << where << "\n" << session.lastSeen().describe();
  EXPECT_EQ(shown->status, 128 + signal) << where;

  EXPECT_EQ(testing::readFile(work / "RESCUE2.POM"), rescuedLine(program)) << where;
  EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), "an earlier rescue\r\n") << where;
  EXPECT_EQ(testing::entries(work.path()), (std::vector<std::string>{"RESCUE.POM", "RESCUE2.POM"}))
      << where;
  EXPECT_NE(session.modesBefore(), "") << where;
  EXPECT_EQ(session.modesAfter(), session.modesBefore()) << where;
}

// A signal that comes while a line is being typed: the row is in the rescue, in its line.
TEST_P(EndingSignalTest, TheRowBeingTypedIsInTheRescue) {
  const SignalledProgram& program = kSignalledPrograms[std::get<0>(GetParam())];
  const int signal = std::get<1>(GetParam());
  const std::string where = program.name + ", signal " + std::to_string(signal);
  TempTree work("poem-terminal-rescue");
  TerminalSession session(program.path, work.path());
  ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << where;
  const std::pair<std::string, std::string> steps[] = {
      {"B", "Which line do you wish to change"},
      {"2", "Change Line No. 2 (Y/N)?"},
      {"Y", program.newLinePrompt},
  };
  for (const auto& [answer, after] : steps) {
    const std::string& shownAfter = after;  // a lambda takes no structured binding in clang 14
    ASSERT_TRUE(session.answer(answer, [&](const Screen& s) { return waitsWith(s, shownAfter); }))
        << where << ", after " << answer << "\n" << session.lastSeen().describe();
  }
  session.type("half typed, not ended");
  ASSERT_TRUE(session.waitFor([](const Screen& s) {
    return s.cursorLine() == "half typed, not ended";
  })) << where << "\n" << session.lastSeen().describe();

  session.sendSignal(signal);
  const std::string note = program.name + ": the poem was saved as RESCUE.POM";
  auto shown = session.waitFor([&](const Screen& s) { return s.ended && showsRow(s, note); });
  ASSERT_TRUE(shown) << where << "\n" << session.lastSeen().describe();
  EXPECT_EQ(shown->status, 128 + signal) << where;
  std::string poem = "a line to keep\r\nhalf typed, not ended\r\n";
  for (int n = 3; n <= program.lineCount; ++n) poem += "\r\n";
  EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), poem) << where;
}

// Ctrl-D on a terminal, often pressed by mistake, ends the program as before (status 0), but the
// unsaved poem is filed first.
TEST(TerminalEndOfInput, CtrlDFilesTheUnsavedPoem) {
  for (const SignalledProgram& program : kSignalledPrograms) {
    TempTree work("poem-terminal-rescue");
    TerminalSession session(program.path, work.path());
    ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << program.name;
    session.press("C-d");
    const std::string note = program.name + ": the poem was saved as RESCUE.POM";
    auto shown = session.waitFor([&](const Screen& s) { return s.ended && showsRow(s, note); });
    ASSERT_TRUE(shown) << program.name << "\n" << session.lastSeen().describe();
    EXPECT_EQ(shown->status, 0) << program.name;
    EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), rescuedLine(program)) << program.name;
    EXPECT_EQ(session.modesAfter(), session.modesBefore()) << program.name;
  }
}

// Output stopped with Ctrl-S holds the program in a write of its echo; a signal still rescues
// the poem and ends the program within a second.
TEST(TerminalStopped, ASignalWhileCtrlSHoldsTheOutputRescuesAtOnce) {
  for (const SignalledProgram& program : kSignalledPrograms) {
    TempTree work("poem-terminal-rescue");
    TerminalSession session(program.path, work.path());
    ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << program.name;
    session.press("C-s");
    session.type("A");  // its echo waits for the output to move on
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_FALSE(session.screen().ended) << program.name;

    session.sendSignal(SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    while (session.programRunning() &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1)) << program.name;
    EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), rescuedLine(program)) << program.name;
    session.press("C-q");  // the output moves again: the shell notes how the program ended
    auto shown = session.waitFor([](const Screen& s) { return s.ended; });
    ASSERT_TRUE(shown) << program.name << "\n" << session.lastSeen().describe();
    EXPECT_EQ(shown->status, 128 + SIGTERM) << program.name;
  }
}

// A closed window hangs the terminal up: the poem is filed as on SIGHUP.
TEST(TerminalHangUp, ClosingTheWindowFilesTheUnsavedPoem) {
  for (const SignalledProgram& program : kSignalledPrograms) {
    TempTree work("poem-terminal-rescue");
    {
      TerminalSession session(program.path, work.path());
      ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << program.name;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!testing::exists(work / "RESCUE.POM") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), rescuedLine(program)) << program.name;
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramsAndSignals, EndingSignalTest,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(SIGHUP, SIGTERM, SIGINT)));

}  // namespace
}  // namespace poem
