// SPDX-License-Identifier: GPL-3.0-or-later
// The built mizello on a real terminal: it runs in a tmux window of 80 columns and 25 rows, is
// typed into when it waits for an answer, and is judged by what the window shows: its title, its
// name question, and its questions on the answer row or below it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/terminal_session.hpp"
#include "mizello/line_banks.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using e2e::emptyRows;
using e2e::operator+;
using e2e::Screen;
using e2e::showsExactly;
using e2e::TerminalSession;
using e2e::TerminalTest;
using e2e::waitsBehind;
using e2e::waitsBelow;

// Plays one whole session of the program in a terminal, from the title through a spring and a
// summer poem to the confirmed quit. Each step sends an answer, waits for a screen that meets a
// condition and checks rows of that snapshot, so it depends on the screen the step before left.
// Lines the program picks itself are checked against the line bank.
const std::string kMizello = POEM_BIN_DIR "/mizello";

// Compares the whole row, so a bank line with other text before or after it on the screen does not
// count.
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
    // Rows count from 1: the six empty rows expected below put the title on row 7. Waiting for the
    // cursor row as well keeps a half-drawn title from being accepted.
    return !s.ended && s.row(7) == "                              MIZELLO" && s.cursorRow == 19;
  });
  // Has to stop the test on failure, because the lines below dereference shown.
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  const std::string notice = shown->row(15);
  // rfind with position 0 can match only at the start, so this is a prefix test for the ten-blank
  // indent; the size check then asks for text after it. The wording stays open, and the row goes
  // into the expected screen as it was read.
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
  // Kept because later screens replace shown, and the finished poem has to hold this same line
  // between the player's two.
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
  // Summer's answer goes below its question: the question is on row 7 and the cursor on row 8,
  // where spring had both on row 6.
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
  // The condition is the end of the program rather than a prompt; the last screen can still be
  // read, with the typed y on the row where the cursor waited.
  shown = session.answer("y", [](const Screen& s) { return s.ended; });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->status, 0);
  EXPECT_EQ(shown->row(2), "y") << shown->describe();
  EXPECT_EQ(shown->row(3), "GOODBYE FOR NOW!");
}

}  // namespace
}  // namespace poem
