// SPDX-License-Identifier: GPL-3.0-or-later
// Answers typed into the built trivola on a real terminal (tmux) go through the line editor:
// editing keys shape the answer, keys that edit nothing leave no trace, the line being rewritten
// can be called back, and the terminal comes back to its modes on every ending; text from a
// planted poem file reaches the terminal only in a visible form, while a run through pipes
// writes its bytes as they stand.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "e2e/terminal_session.hpp"
#include "testing/program_runs.hpp"
#include "testing/trivola_screens.hpp"

namespace poem {
namespace {

using e2e::Screen;
using e2e::TerminalSession;
using e2e::waitsBelow;
using testing::TempTree;

const std::string kTrivola = POEM_BIN_DIR "/trivola";

const std::string kMenuPrompt = "  <Select a letter, please.>";
using testing::trivola::kPause;

// True when the cursor stands at the start of an empty row with one empty row between it and
// `line`: the shape of the editor's questions that end in one empty line.
bool waitsTwoBelow(const Screen& s, const std::string& line) {
  return !s.ended && s.cursorColumn == 0 && s.cursorLine().empty() &&
         s.row(s.cursorRow - 1).empty() && s.row(s.cursorRow - 2) == line;
}

// A trivola run in tmux that went straight to its line editor with "ED".
class TrivolaEditorOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.waitFor(
        [](const Screen& s) { return waitsBelow(s, "    Do you want instructions (Y/N)?"); }))
        << session_.lastSeen().describe();
    answer("ED", [](const Screen& s) { return waitsBelow(s, kMenuPrompt); });
  }

  // Answers and waits for `ready`; the test ends when it does not come.
  template <typename Ready>
  Screen answer(const std::string& text, Ready ready) {
    const auto shown = session_.answer(text, ready);
    if (!shown) ADD_FAILURE() << "after \"" << text << "\"\n" << session_.lastSeen().describe();
    return shown.value_or(session_.lastSeen());
  }

  // Chooses "B--Rewrite a Line" for line 1 and stops at "What is your new line".
  void rewriteLineOne() {
    answer("B", [](const Screen& s) { return waitsBelow(s, "Which line do you wish to change"); });
    answer("1", [](const Screen& s) { return waitsTwoBelow(s, "Change Line No. 1 (Y/N)?"); });
    answer("y", [](const Screen& s) { return waitsTwoBelow(s, "What is your new line"); });
  }

  // Ends the new line with RETURN and returns the first line of the listing that follows.
  std::string listedLineOne() {
    const Screen listing = answer("", [](const Screen& s) { return waitsBelow(s, kPause); });
    answer("", [](const Screen& s) { return waitsBelow(s, kMenuPrompt); });
    return listing.row(listing.cursorRow - 12);
  }

  void fileAs(const std::string& title) {
    answer("C", [](const Screen& s) { return waitsTwoBelow(s, "Please select a letter"); });
    answer("A", [](const Screen& s) { return waitsTwoBelow(s, "      (FILENAME)"); });
    answer(title, [](const Screen& s) { return waitsBelow(s, kMenuPrompt); });
  }

  TempTree work_{"poem-editing-work"};
  TerminalSession session_{kTrivola, work_.path()};
};

TEST_F(TrivolaEditorOnATerminal, AnEditedLineLandsInThePoemFileExactly) {
  rewriteLineOne();
  session_.type("abc");
  session_.press("Left");
  session_.press("Left");
  session_.type("X");
  EXPECT_EQ(listedLineOne(), "aXbc");
  fileAs("EDITED");
  std::string expected = "aXbc\r\n";
  for (int line = 2; line <= 11; ++line) expected += "\r\n";
  EXPECT_EQ(testing::readFile(work_ / "EDITED.POM"), expected);
}

TEST_F(TrivolaEditorOnATerminal, UpCallsBackTheLineBeingRewritten) {
  rewriteLineOne();
  session_.type("first draft");
  EXPECT_EQ(listedLineOne(), "first draft");

  // Nothing stands ready on the answer row; one Up brings the line back for editing.
  rewriteLineOne();
  session_.press("Up");
  const auto recalled = session_.waitFor([](const Screen& s) {
    return s.cursorLine() == "first draft" && s.cursorColumn == 11;
  });
  ASSERT_TRUE(recalled) << session_.lastSeen().describe();
  EXPECT_EQ(recalled->row(recalled->cursorRow - 2), "What is your new line");
  session_.press("BSpace");
  session_.press("BSpace");
  session_.press("BSpace");
  session_.press("BSpace");
  session_.press("BSpace");
  session_.type("poem");
  EXPECT_EQ(listedLineOne(), "first poem");

  // RETURN alone still empties the line.
  rewriteLineOne();
  EXPECT_EQ(listedLineOne(), "");
}

TEST_F(TrivolaEditorOnATerminal, BackspaceErasesAWholeCharacterAndKeysThatEditNothingLeaveNoTrace) {
  rewriteLineOne();
  session_.type("caf\xc3\xa9");
  session_.press("BSpace");
  session_.press("F1");
  session_.type("-");
  session_.press("PPage");
  session_.press("NPage");
  session_.press("M-x");
  session_.press("F12");
  session_.type("ok");
  session_.press("Home");
  session_.press("Delete");
  session_.press("C-e");
  session_.type("!");
  EXPECT_EQ(listedLineOne(), "af-ok!");
  fileAs("KEYS");
  EXPECT_EQ(testing::readFile(work_ / "KEYS.POM").substr(0, 8), "af-ok!\r\n");
}

TEST_F(TrivolaEditorOnATerminal, CtrlDOnAnEmptyLineEndsTheRunQuietly) {
  session_.press("C-d");
  const auto ended = session_.waitFor([](const Screen& s) { return s.ended; });
  ASSERT_TRUE(ended) << session_.lastSeen().describe();
  EXPECT_EQ(ended->status, 0);
  EXPECT_EQ(ended->row(ended->cursorRow - 1), kMenuPrompt) << ended->describe();
  for (const std::string& row : ended->rows) EXPECT_EQ(row.find("^D"), std::string::npos) << row;
}

// Each way out of a run on a terminal, and a stop on the way, leaves the terminal in the modes
// it had before the run. A shell with job control runs trivola, notes the modes before, while
// trivola is stopped (and then continues it) and after.
TEST(TerminalModes, ComeBackOnEveryEndingAndAcrossAStop) {
  struct Key {
    bool typed;  // typed as it stands, else a key pressed by its tmux name
    std::string text;
  };
  struct Ending {
    const char* what;
    std::vector<Key> keys;  // in the editor menu
    int status;
  };
  const Key enter{false, "Enter"};
  const Ending endings[] = {
      {"Ctrl-D", {{false, "C-d"}}, 0},
      {"Q--Quit, confirmed", {{true, "Q"}, enter, {true, "y"}, enter}, 0},
      {"Ctrl-\\", {{false, "C-\\"}}, 128 + SIGQUIT},
      {"Ctrl-Z, then an edited answer and Ctrl-D",
       {{false, "C-z"}, {true, "x"}, {false, "Home"}, {false, "Delete"}, {false, "C-d"}},
       0},
  };
  for (const Ending& ending : endings) {
    TempTree work("poem-modes-work");
    testing::writeFile(work / "run",
                       "#!/bin/bash\nset -m\nstty -a > before\n'" + kTrivola +
                           "'\nstatus=$?\n"
                           "if [ $status -eq 148 ]; then stty -a > stopped; fg; status=$?; fi\n"
                           "stty -a > after\nexit $status\n",
                       0755);
    TerminalSession session(work / "run", work.path());
    ASSERT_TRUE(session.waitFor([](const Screen& s) {
      return waitsBelow(s, "    Do you want instructions (Y/N)?");
    })) << session.lastSeen().describe();
    ASSERT_TRUE(session.answer("ED", [](const Screen& s) { return waitsBelow(s, kMenuPrompt); }))
        << session.lastSeen().describe();
    for (const Key& key : ending.keys) {
      if (key.typed) {
        session.type(key.text);
      } else {
        session.press(key.text);
      }
      if (key.text == "C-z") {
        ASSERT_TRUE(session.waitFor([&](const Screen&) { return testing::exists(work / "stopped"); }))
            << ending.what << "\n" << session.lastSeen().describe();
      }
    }
    const auto ended = session.waitFor([](const Screen& s) { return s.ended; });
    ASSERT_TRUE(ended) << ending.what << "\n" << session.lastSeen().describe();
    EXPECT_EQ(ended->status, ending.status) << ending.what;
    // Keys after a stop were read in the editor's modes again: none was echoed by the terminal.
    for (const std::string& row : ended->rows) EXPECT_EQ(row.find("^["), std::string::npos) << row;
    const std::string before = testing::readFile(work / "before");
    EXPECT_NE(before, "") << ending.what;
    EXPECT_EQ(testing::readFile(work / "after"), before) << ending.what;
    if (testing::exists(work / "stopped")) {
      EXPECT_EQ(testing::readFile(work / "stopped"), before) << ending.what;
    }
  }
}

// trivola's first line step, reached with every answer before it typed at once, from a shell
// script that brings the program back with fg after a stop.
class TrivolaLineStepOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.waitFor(
        [](const Screen& s) { return waitsBelow(s, "    Do you want instructions (Y/N)?"); }))
        << session_.lastSeen().describe();
    // No instructions, sixteen pauses of the sample and its demonstration, the three key words,
    // one more pause, and yes to them.
    std::string answers = "N\n" + std::string(16, '\n') + "rain\nstone\nlight\n\nY\n";
    session_.type(answers);
    ASSERT_TRUE(session_.waitFor(waitsForLineOne)) << session_.lastSeen().describe();
  }

  // The first line step's screen: its heading and reminder at the top, the answer row below.
  static bool waitsForLineOne(const Screen& s) {
    return !s.ended && s.cursorLine().empty() && s.row(2) == "Be sure to end it with 'rain.'" &&
           s.cursorRow == 5;
  }

  // The script that runs trivola, in `work`.
  static std::string script(const TempTree& work) {
    testing::writeFile(work / "run",
                       "#!/bin/bash\nset -m\n'" + kTrivola +
                           "'\nif [ $? -eq 148 ]; then touch stopped; fg; fi\n",
                       0755);
    return work / "run";
  }

  TempTree work_{"poem-line-step-work"};
  TerminalSession session_{script(work_), work_.path()};
};

TEST_F(TrivolaLineStepOnATerminal, AfterAStopThePromptAndTheHalfTypedAnswerComeBackAtOnce) {
  ASSERT_TRUE(session_.answer(
      "Grey rain", [](const Screen& s) { return waitsBehind(s, "Is that okay? (Y/N)"); }))
      << session_.lastSeen().describe();
  session_.type("N");
  // The N is on the row before the stop: a stop key makes the terminal drop input not yet read.
  ASSERT_TRUE(session_.waitFor([](const Screen& s) {
    return s.cursorLine() == "Is that okay? (Y/N)N";
  })) << session_.lastSeen().describe();
  session_.press("C-z");
  ASSERT_TRUE(session_.waitFor([&](const Screen&) { return testing::exists(work_ / "stopped"); }))
      << session_.lastSeen().describe();
  // Back in the foreground, with no key pressed since.
  const auto redrawn = session_.waitFor([](const Screen& s) {
    return !s.ended && s.cursorLine() == "Is that okay? (Y/N)N" && s.cursorColumn == 20;
  });
  ASSERT_TRUE(redrawn) << session_.lastSeen().describe();
  EXPECT_NE(redrawn->row(redrawn->cursorRow - 1).find("trivola"), std::string::npos)
      << redrawn->describe();  // the line the shell's fg wrote
}

TEST_F(TrivolaLineStepOnATerminal, UpAfterRewriteItBringsBackTheLineNotTheAnswerN) {
  ASSERT_TRUE(session_.answer(
      "Grey rain", [](const Screen& s) { return waitsBehind(s, "Is that okay? (Y/N)"); }))
      << session_.lastSeen().describe();
  // "Rewrite it--", then the first step once more on a cleared screen.
  ASSERT_TRUE(session_.answer("N", waitsForLineOne)) << session_.lastSeen().describe();
  session_.press("Up");
  const auto recalled = session_.waitFor(
      [](const Screen& s) { return s.cursorLine() == "Grey rain" && s.cursorColumn == 9; });
  ASSERT_TRUE(recalled) << session_.lastSeen().describe();
  session_.type(" falls");
  EXPECT_TRUE(session_.answer("", [](const Screen& s) {
    return waitsBehind(s, "Is that okay? (Y/N)") && s.row(5) == "Grey rain falls";
  })) << session_.lastSeen().describe();
}

// Eleven lines, two of them with escape sequences that would set the window's title and clear
// the screen.
std::string plantedPoem() {
  std::string poem = "dawn\x1b]0;taken\x07light\r\n\x1b[2J\r\n";
  for (int line = 3; line <= 11; ++line) poem += "line " + std::to_string(line) + "\r\n";
  return poem;
}

TEST(PlantedPoemFile, OnATerminalItsControlsAreShownAndDoNothing) {
  TempTree work("poem-planted-work");
  testing::writeFile(work / "PLANT.POM", plantedPoem());
  TerminalSession session(kTrivola, work.path());
  ASSERT_TRUE(session.waitFor(
      [](const Screen& s) { return waitsBelow(s, "    Do you want instructions (Y/N)?"); }))
      << session.lastSeen().describe();
  const std::string title = session.paneTitle();
  for (const auto& [text, question] : std::vector<std::pair<std::string, std::string>>{
           {"ED", kMenuPrompt},
           {"C", "Please select a letter"},
           {"B", "       FILENAME (Do NOT enter the suffix '.POM'!)"}}) {
    const std::string& line = question;  // a lambda takes no structured binding in clang 14
    ASSERT_TRUE(session.answer(text, [&](const Screen& s) {
      return line == kMenuPrompt ? waitsBelow(s, line) : waitsTwoBelow(s, line);
    })) << session.lastSeen().describe();
  }
  ASSERT_TRUE(session.answer("PLANT", [](const Screen& s) { return waitsBelow(s, kPause); }))
      << session.lastSeen().describe();
  ASSERT_TRUE(session.answer("", [](const Screen& s) { return waitsBelow(s, kMenuPrompt); }))
      << session.lastSeen().describe();
  const auto shown = session.answer("A", [](const Screen& s) { return waitsBelow(s, kPause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  const int first = shown->cursorRow - 12;
  EXPECT_EQ(shown->row(first), " 1--dawn^[]0;taken^Glight") << shown->describe();
  EXPECT_EQ(shown->row(first + 1), " 2--^[[2J") << shown->describe();
  EXPECT_EQ(shown->row(first + 10), "11--line 11") << shown->describe();
  // Nothing cleared the screen: the answer "A" still stands above the listing's lead.
  EXPECT_EQ(shown->row(first - 3), "A") << shown->describe();
  EXPECT_EQ(session.paneTitle(), title);
}

TEST(PlantedPoemFile, ThroughPipesItsBytesStandAsTheyAre) {
  TempTree work("poem-planted-work");
  testing::writeFile(work / "PLANT.POM", plantedPoem());
  const testing::Outcome run = testing::run({.program = kTrivola,
                                             .directory = work.path(),
                                             .input = "ED\nC\nB\nPLANT\n\nA\n\nQ\ny\n",
                                             .inputThroughPipe = true,
                                             .outputThroughPipe = true});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n 1--dawn\x1b]0;taken\x07light\n 2--\x1b[2J\n 3--line 3\n"),
            std::string::npos)
      << ::testing::PrintToString(run.out);
}

}  // namespace
}  // namespace poem
