#include "platform/program.hpp"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "console/posix_console.hpp"
#include "platform/posix_directory.hpp"
#include "platform/posix_printer.hpp"
#include "platform/posix_program_starter.hpp"

namespace poem {

namespace {

// The platform of a process on a POSIX system. Typed answers are echoed when standard input is
// not a terminal; the screen is cleared with escape codes when standard output is one.
class PosixPlatform final : public Platform {
 public:
  PosixPlatform()
      : input_(STDIN_FILENO),
        in_(&input_),
        reader_(in_, std::cout, ::isatty(STDIN_FILENO) != 1),
        console_(reader_, std::cout, sleeper_, {::isatty(STDOUT_FILENO) == 1}),
        starter_([this] { handOver(); }) {}

  Console& console() override { return console_; }
  Directory& directory() override { return directory_; }
  Printer& printer() override { return printer_; }
  ProgramStarter& starter() override { return starter_; }

 private:
  // Before another program takes this process over: everything written reaches standard
  // output, and what standard input read ahead goes back to it.
  void handOver() {
    std::cout.flush();
    std::fflush(stdout);
    reader_.handOver();
  }

  StandardInputBuffer input_;
  std::istream in_;
  StreamLineReader reader_;
  PosixSleeper sleeper_;
  Console console_;
  PosixDirectory directory_;
  PosixPrinter printer_;
  PosixProgramStarter starter_;
};

}  // namespace

Platform& Platform::Default() {
  static PosixPlatform platform;
  return platform;
}

int runProgram(const std::function<int()>& dialogue) {
  std::ios::sync_with_stdio(false);
  int status = 0;
  try {
    status = dialogue();
  } catch (const EndOfInput&) {
    status = 0;
  }
  std::cout.flush();
  return status;
}

}  // namespace poem
