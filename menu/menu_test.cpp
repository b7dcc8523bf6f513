// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu.hpp"

#include <gtest/gtest.h>

#include "testing/dialogue.hpp"
#include "platform/program.hpp"

namespace poem {
namespace {

using testing::blank;
using testing::FakeStarter;
using testing::lines;
using testing::ScriptedConsole;

// The menu screen as the user sees it, then the typed answer; `notice` stands above the prompt.
std::string menuScreen(const std::string& answer, const std::string& notice = "") {
  std::string screen = "\f" + blank(2) + lines({"          POETRY WORKSHOP"}) + blank(2) +
                       lines({"     A--Trivola: write an eleven-line poem",
                              "     B--Mizello: the haiku game", "     Q--Quit"}) +
                       blank(2);
  if (!notice.empty()) screen += lines({notice}) + blank(1);
  return screen + lines({"  Which would you like?", answer});
}

struct MenuRun {
  int status;
  std::string transcript;
};

MenuRun runScript(const std::string& script, FakeStarter& starter) {
  ScriptedConsole io(script);
  const int status = runProgram([&] { return runMenu(io.console, starter, suiteMenu()); });
  return {status, io.transcript()};
}

TEST(Menu, StartsTheChosenProgram) {
  const struct {
    const char* answer;
    const char* program;
  } cases[] = {{"A", "trivola"}, {"a", "trivola"}, {"B", "mizello"}, {"b", "mizello"}};
  for (const auto& c : cases) {
    FakeStarter starter;
    const MenuRun run = runScript(std::string(c.answer) + "\n", starter);
    EXPECT_EQ(run.status, 0) << c.answer;
    EXPECT_EQ(run.transcript, menuScreen(c.answer)) << c.answer;
    EXPECT_EQ(starter.started, std::vector<std::string>{c.program}) << c.answer;
  }
}

TEST(Menu, QuitEndsWithStatusZero) {
  for (const char* answer : {"Q", "q"}) {
    FakeStarter starter;
    const MenuRun run = runScript(std::string(answer) + "\nA\n", starter);
    EXPECT_EQ(run.status, 0) << answer;
    EXPECT_EQ(run.transcript, menuScreen(answer)) << answer;
    EXPECT_TRUE(starter.attempts.empty()) << answer;
  }
}

TEST(Menu, OtherAnswersShowTheScreenAgain) {
  for (const char* answer : {"", "A ", " A", "AB", "C", "1", "QUIT", "trivola"}) {
    FakeStarter starter;
    const MenuRun run = runScript(std::string(answer) + "\nQ\n", starter);
    EXPECT_EQ(run.status, 0) << '"' << answer << '"';
    EXPECT_EQ(run.transcript, menuScreen(answer) + menuScreen("Q")) << '"' << answer << '"';
    EXPECT_TRUE(starter.attempts.empty()) << '"' << answer << '"';
  }
}

TEST(Menu, AProgramThatCannotBeStartedIsReportedOnTheNextScreenOnly) {
  FakeStarter starter;
  starter.missing = {"mizello"};
  const MenuRun run = runScript("B\n?\nA\n", starter);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, menuScreen("B") + menuScreen("?", "no such program: mizello") +
                                menuScreen("A"));
  EXPECT_EQ(starter.attempts, (std::vector<std::string>{"mizello", "trivola"}));
  EXPECT_EQ(starter.started, std::vector<std::string>{"trivola"});
}

TEST(Menu, EndOfInputEndsWithStatusZero) {
  for (const char* script : {"", "x\n", "x\n\n"}) {
    FakeStarter starter;
    const MenuRun run = runScript(script, starter);
    EXPECT_EQ(run.status, 0) << '"' << script << '"';
    EXPECT_TRUE(starter.attempts.empty()) << '"' << script << '"';
  }
}

}  // namespace
}  // namespace poem
