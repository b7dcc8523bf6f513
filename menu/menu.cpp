// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu.hpp"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

#include "programs.inc"

namespace poem {

namespace {

// What the menu holds between screens: the line reporting a start that failed, if any.
struct MenuState {
  // Empty while there is nothing to report; the screen tests for that before it prints the line.
  std::string notice;
};

}  // namespace

std::span<const MenuEntry<MenuChoice>> suiteMenu() {
// Builds one row from a program's own description, so its letters, its label and the name it is
// started by come from a single place. The text is expanded inside the array below and undefined
// straight after.
#define POEM_MENU_ENTRY(program)                                                     \
  {::poem::program::description.menuLetters, ::poem::program::description.menuLabel, \
   {MenuChoice::Kind::Start, ::poem::program::description.name}},
  // Static because the span returned below only points at these rows: they must outlive the call.
  static const MenuEntry<MenuChoice> entries[] = {
      POEM_EACH_PROGRAM(POEM_MENU_ENTRY)  // one entry for each program, in the suite's order
      {"Qq", "     Q--Quit", {MenuChoice::Kind::Quit, {}}},
  };
#undef POEM_MENU_ENTRY
  return entries;
}

std::string suiteAbout() {
  static constexpr std::string_view programs[] = {
#define POEM_ABOUT_IN_SUITE(program) ::poem::program::description.aboutInSuite,
      POEM_EACH_PROGRAM(POEM_ABOUT_IN_SUITE)
#undef POEM_ABOUT_IN_SUITE
  };
  std::string named;
  for (std::size_t n = 0; n < std::size(programs); ++n) {
    // The separator goes in front of each name but the first. Three names give "a, b, and c"; two
    // give "a, and b", with the comma.
    if (n > 0) named += n + 1 == std::size(programs) ? ", and " : ", ";
    named += programs[n];
  }
  static constexpr const char* counted[] = {"no", "one", "two", "three", "four",
                                            "five", "six", "seven", "eight", "nine"};
  const std::size_t count = std::size(programs);
  // The words cover counts 0 to 9, the index being the count itself; from ten programs on, the
  // number is written in digits.
  const std::string suite = count < std::size(counted) ? counted[count] : std::to_string(count);
  return "poetry-workshop is the menu of a suite of " + suite +
         " programs for practising short poems: " + named +
         ". It starts the one you choose in its place; the line editor of " +
         (count == 2 ? "either" : "any") +
         " program can bring you back to it. Started with no argument, it shows its menu on the "
         "terminal; every answer is a line ended with RETURN.";
}

int runMenu(Console& console, ProgramStarter& starter,
            std::span<const MenuEntry<MenuChoice>> entries) {
  MenuState state;
  for (;;) {
    console.clearScreen();
    console.emptyLines(2);
    console.printLine("          POETRY WORKSHOP");
    console.emptyLines(2);
    printEntries(console, entries);
    console.emptyLines(2);
    if (!state.notice.empty()) {
      console.printLine(state.notice);
      console.emptyLines(1);
    }
    console.printLine("  Which would you like?");
    const std::optional<MenuChoice> choice = chosenAction(entries, console.ask(""));
    // By now the notice has been on the screen once, so it is dropped before the answer is acted
    // on. An answer that no entry takes then shows the menu again without it.
    state = MenuState{};
    if (!choice) continue;
    if (choice->kind == MenuChoice::Kind::Quit) return 0;
    try {
      starter.startProgram(std::string(choice->program));
      return 0;
    } catch (const PlatformError& error) {
      // The text is copied, as the error ends with this block. The loop then draws a new screen
      // that shows it; other kinds of exception leave the menu.
      state.notice = error.what();
    }
  }
}

}  // namespace poem
