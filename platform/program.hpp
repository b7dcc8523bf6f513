#pragma once

#include <functional>

#include "console/console.hpp"
#include "console/posix_console.hpp"
#include "platform/posix_directory.hpp"
#include "platform/posix_printer.hpp"
#include "platform/posix_program_starter.hpp"

namespace poem {

// The real platform of a program run: the console on standard input and output, the current
// directory, the print spooler and the program starter.
struct RealPlatform {
  RealPlatform();

  PosixSleeper sleeper;
  Console console;
  PosixDirectory directory;
  PosixPrinter printer;
  PosixProgramStarter starter;
};

// Runs a program's dialogue and returns its exit status. End of input at any read ends the
// dialogue quietly with status 0. Standard output is flushed before returning.
int runProgram(const std::function<int()>& dialogue);

}  // namespace poem
