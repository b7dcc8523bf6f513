// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace poem {

// What clears the screen of the terminal type `term` (the value of TERM), as its terminfo
// description gives it, without the delays it asks for ("$<50>"). Empty when `term` is null,
// empty or "dumb", when the type is not described or has no clear, or when the terminfo library
// (the one libedit links, loaded on the first call) cannot be loaded. `fd` is the terminal.
std::string terminalClear(const char* term, int fd);

// `capability` without the delays of terminfo ("$<5>", "$<2*/>") that it holds.
std::string withoutDelays(const std::string& capability);

}  // namespace poem
