// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "platform/platform.hpp"

namespace poem {

// Runs a program's dialogue and returns its exit status. End of input at any read ends the
// dialogue with status 0, quietly but for the dialogue's note (a poem rescued at the end of a
// terminal's input), which goes to standard error. Standard output is flushed before returning. When an ending
// signal ends the dialogue (Interrupted), or has come by the time it ends, the terminal gets its
// modes back, the dialogue's note goes to standard error and the process ends by that signal.
int runProgram(const std::function<int()>& dialogue);

}  // namespace poem
