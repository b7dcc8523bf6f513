// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu.hpp"

#include <optional>
#include <string>

namespace poem {

namespace {

// What the menu holds between screens: the line reporting a start that failed, if any.
struct MenuState {
  std::string notice;
};

}  // namespace

std::span<const MenuEntry<MenuChoice>> suiteMenu() {
  static const MenuEntry<MenuChoice> entries[] = {
      {"Aa", "     A--Trivola: write an eleven-line poem", {MenuChoice::Kind::Start, "trivola"}},
      {"Bb", "     B--Mizello: the haiku game", {MenuChoice::Kind::Start, "mizello"}},
      {"Qq", "     Q--Quit", {MenuChoice::Kind::Quit, {}}},
  };
  return entries;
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
    state = MenuState{};
    if (!choice) continue;
    if (choice->kind == MenuChoice::Kind::Quit) return 0;
    try {
      starter.startProgram(std::string(choice->program));
      return 0;
    } catch (const PlatformError& error) {
      state.notice = error.what();
    }
  }
}

}  // namespace poem
