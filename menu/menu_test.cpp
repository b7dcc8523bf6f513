// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "platform/program.hpp"
#include "programs.inc"
#include "testing/dialogue.hpp"

namespace poem {
namespace {

using testing::blank;
using testing::FakeStarter;
using testing::lines;
using testing::ScriptedConsole;

// The menu of a made-up suite of two programs, quill and inkwell.
const MenuEntry<MenuChoice> kEntries[] = {
    {"Aa", "     A--Quill: write a short poem", {MenuChoice::Kind::Start, "quill"}},
    {"Bb", "     B--Inkwell: the long game", {MenuChoice::Kind::Start, "inkwell"}},
    {"Qq", "     Q--Quit", {MenuChoice::Kind::Quit, {}}},
};

// The menu screen as the user sees it, then the typed answer; `notice` stands above the prompt.
std::string menuScreen(const std::string& answer, const std::string& notice = "") {
  // Mirrors runMenu call by call: the form feed stands for clearing the screen, each blank(2) for
  // emptyLines(2). A change to the menu's layout has to be made here too.
  std::string screen = "\f" + blank(2) + lines({"          POETRY WORKSHOP"}) + blank(2) +
                       lines({"     A--Quill: write a short poem", "     B--Inkwell: the long game",
                              "     Q--Quit"}) +
                       blank(2);
  // The notice brings one empty line of its own, so a screen without it has neither.
  if (!notice.empty()) screen += lines({notice}) + blank(1);
  return screen + lines({"  Which would you like?", answer});
}

struct MenuRun {
  int status;
  std::string transcript;
};

// Plays `script` as the typed input of one menu. The starter belongs to the caller, who can set
// missing programs beforehand and look at the attempts afterwards.
MenuRun runScript(const std::string& script, FakeStarter& starter,
                  std::span<const MenuEntry<MenuChoice>> entries = kEntries) {
  ScriptedConsole io(script);
  // runMenu lets EndOfInput through, so it is run inside runProgram, as main does, and the status
  // is the one the whole program would end with.
  const int status = runProgram([&] { return runMenu(io.console, starter, entries); });
  return {status, io.transcript()};
}

TEST(Menu, StartsTheChosenProgram) {
  const struct {
    const char* answer;
    const char* program;
  } cases[] = {{"A", "quill"}, {"a", "quill"}, {"B", "inkwell"}, {"b", "inkwell"}};
  // Both cases of each letter must work. One screen in the transcript shows that the menu does not
  // come back after a start.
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
    // The "A" after the quitting answer would start quill if the menu read on; no attempt and a
    // single screen show that it stopped at once.
    const MenuRun run = runScript(std::string(answer) + "\nA\n", starter);
    EXPECT_EQ(run.status, 0) << answer;
    EXPECT_EQ(run.transcript, menuScreen(answer)) << answer;
    EXPECT_TRUE(starter.attempts.empty()) << answer;
  }
}

TEST(Menu, OtherAnswersShowTheScreenAgain) {
  // Near misses: a space before or after a valid letter, two valid letters together, and words
  // whose first letter would be valid alone. An answer must be exactly one of an entry's letters.
  for (const char* answer : {"", "A ", " A", "AB", "C", "1", "QUIT", "quill"}) {
    FakeStarter starter;
    const MenuRun run = runScript(std::string(answer) + "\nQ\n", starter);
    EXPECT_EQ(run.status, 0) << '"' << answer << '"';
    // The second screen is the plain one: an unknown answer is not reported, only asked again.
    EXPECT_EQ(run.transcript, menuScreen(answer) + menuScreen("Q")) << '"' << answer << '"';
    EXPECT_TRUE(starter.attempts.empty()) << '"' << answer << '"';
  }
}

TEST(Menu, AProgramThatCannotBeStartedIsReportedOnTheNextScreenOnly) {
  FakeStarter starter;
  // The fake starter refuses this name, which takes runMenu through its PlatformError branch.
  starter.missing = {"inkwell"};
  const MenuRun run = runScript("B\n?\nA\n", starter);
  EXPECT_EQ(run.status, 0);
  // Three screens: "B" fails, the second screen carries the notice, and "?" starts nothing, so the
  // third would still show the notice if it were not cleared after each answer.
  EXPECT_EQ(run.transcript, menuScreen("B") + menuScreen("?", "no such program: inkwell") +
                                menuScreen("A"));
  // Attempts hold the refused start as well, while started holds only the one that succeeded.
  EXPECT_EQ(starter.attempts, (std::vector<std::string>{"inkwell", "quill"}));
  EXPECT_EQ(starter.started, std::vector<std::string>{"quill"});
}

TEST(Menu, EndOfInputEndsWithStatusZero) {
  // The input ends at the first, second and third prompt in turn; "x" and the empty line choose
  // nothing, so each only leads to another screen.
  for (const char* script : {"", "x\n", "x\n\n"}) {
    FakeStarter starter;
    const MenuRun run = runScript(script, starter);
    EXPECT_EQ(run.status, 0) << '"' << script << '"';
    EXPECT_TRUE(starter.attempts.empty()) << '"' << script << '"';
  }
}

// The suite's menu: a row for each program of the suite, in its order, as its description gives
// it, each of its letters starting it; then quitting.
TEST(SuiteMenu, OffersEveryProgramInTheSuitesOrderThenQuitting) {
  const PoemProgram programs[] = {
#define POEM_DESCRIPTION(program) ::poem::program::description,
      POEM_EACH_PROGRAM(POEM_DESCRIPTION)
#undef POEM_DESCRIPTION
  };
  const std::span<const MenuEntry<MenuChoice>> entries = suiteMenu();
  // An ASSERT, as the loop below indexes the entries by program number and would read past the end
  // of a shorter menu. The one extra entry is quitting.
  ASSERT_EQ(entries.size(), std::size(programs) + 1);
  for (std::size_t n = 0; n < std::size(programs); ++n) {
    const PoemProgram& program = programs[n];
    EXPECT_EQ(entries[n].label, program.menuLabel) << program.name;
    // Every letter gets a run and a starter of its own, so a start by one letter cannot hide that
    // another does nothing.
    for (const char letter : program.menuLetters) {
      FakeStarter starter;
      const MenuRun run = runScript(std::string(1, letter) + "\n", starter, entries);
      EXPECT_EQ(run.status, 0) << letter;
      // The newlines on both sides make the label fill a whole row, not just appear inside one.
      EXPECT_NE(run.transcript.find("\n" + std::string(program.menuLabel) + "\n"),
                std::string::npos)
          << run.transcript;
      EXPECT_EQ(starter.started, std::vector<std::string>{std::string(program.name)}) << letter;
    }
  }
  EXPECT_EQ(entries.back().label, "     Q--Quit");
  for (const char* answer : {"Q\n", "q\n"}) {
    FakeStarter starter;
    EXPECT_EQ(runScript(answer, starter, entries).status, 0);
    EXPECT_TRUE(starter.attempts.empty()) << answer;
  }
}

}  // namespace
}  // namespace poem
