// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/menu_entries.hpp"
#include "platform/platform.hpp"

namespace poem {

// What choosing an entry of the main menu does: start `program` in the menu's place, or quit.
struct MenuChoice {
  enum class Kind { Start, Quit };
  Kind kind = Kind::Quit;
  std::string_view program;
};

// The suite's menu: one entry for each program, then quitting.
std::span<const MenuEntry<MenuChoice>> suiteMenu();

// The paragraph of the menu's --help: what the suite is, each program named as it describes
// itself, and how the menu is used.
std::string suiteAbout();

// The suite's main menu: a screen offering `entries`. The chosen program is started in the
// menu's place. A program that cannot be started is reported in one line on the screen shown
// next. Returns the exit status: 0 when the user quits, and 0 once a program has been started
// (a real start never comes back). End of input is left to the caller (EndOfInput).
int runMenu(Console& console, ProgramStarter& starter, std::span<const MenuEntry<MenuChoice>> entries);

}  // namespace poem
