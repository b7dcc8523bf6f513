#pragma once

#include "console/console.hpp"
#include "platform/platform.hpp"

namespace poem {

// The suite's main menu: a screen offering trivola, mizello and quitting. The chosen program is
// started in the menu's place. A program that cannot be started is reported in one line on the
// screen shown next. Returns the exit status: 0 when the user quits, and 0 once a program has
// been started (a real start never comes back). End of input is left to the caller (EndOfInput).
int runMenu(Console& console, ProgramStarter& starter);

}  // namespace poem
