// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "console/console.hpp"
#include "platform/platform.hpp"

namespace poem {

// Everything a program's dialogue works through: its console and the operating system's
// services.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual Console& console() = 0;
  virtual Directory& directory() = 0;
  virtual Printer& printer() = 0;
  virtual ProgramStarter& starter() = 0;

  // This process's platform: the console on standard input and output, the current directory,
  // the print spooler, and a program starter that first writes out what the console holds and
  // gives standard input back to the program it starts. Made on the first call; every call
  // returns the same platform.
  static Platform& Default();
};

// Runs a program's dialogue and returns its exit status. End of input at any read ends the
// dialogue quietly with status 0. Standard output is flushed before returning. When an ending
// signal ends the dialogue (Interrupted), or has come by the time it ends, the terminal gets its
// modes back, the dialogue's note goes to standard error and the process ends by that signal.
int runProgram(const std::function<int()>& dialogue);

}  // namespace poem
