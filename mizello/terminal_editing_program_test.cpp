// SPDX-License-Identifier: GPL-3.0-or-later
// mizello's answers typed on a real terminal (tmux) go through the line editor, its questions
// that stand on the answer row included.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/terminal_session.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using e2e::Screen;
using e2e::TerminalSession;
using e2e::waitsBelow;
using testing::TempTree;

// mizello's spring question stands on the answer row: the editor draws it as its prompt, so
// that Home stops behind it and an edit leaves it whole.
TEST(MizelloSpringRow, TheQuestionBeforeTheAnswerIsPartOfTheEditedRow) {
  TempTree work("poem-spring-work");
  TerminalSession session(POEM_BIN_DIR "/mizello", work.path());
  ASSERT_TRUE(session.waitFor([](const Screen& s) {
    return !s.ended && s.cursorRow == 10 && s.row(8) == "Your name, please";
  })) << session.lastSeen().describe();
  for (const auto& [text, question] : std::vector<std::pair<std::string, std::string>>{
           {"Pat", "Do you want instructions (Y/N)"}, {"N", "Pick a season of the year"}}) {
    const std::string& line = question;  // a lambda takes no structured binding in clang 14
    ASSERT_TRUE(session.answer(text, [&](const Screen& s) { return waitsBelow(s, line); }))
        << session.lastSeen().describe();
  }
  const std::string spring = "I'll write a line first.  Which line shall I write--1,2, or 3";
  ASSERT_TRUE(session.answer("spring", [&](const Screen& s) { return e2e::waitsBehind(s, spring); }))
      << session.lastSeen().describe();
  session.type("9");
  session.press("Home");
  const auto home = session.waitFor([&](const Screen& s) {
    return s.cursorLine() == spring + "9" && s.cursorColumn == static_cast<int>(spring.size());
  });
  ASSERT_TRUE(home) << session.lastSeen().describe();
  session.press("C-k");
  session.type("2");
  const auto chosen = session.answer("", [](const Screen& s) { return e2e::waitsBehind(s, "1"); });
  ASSERT_TRUE(chosen) << session.lastSeen().describe();
  EXPECT_EQ(chosen->row(6), spring + "2") << chosen->describe();
  EXPECT_EQ(chosen->row(11), "Okay, you write lines 1 and 3") << chosen->describe();
}

}  // namespace
}  // namespace poem
