// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "console/editline_reader.hpp"
#include "console/posix_console.hpp"
#include "console/posix_signals.hpp"
#include "console/terminal_clear.hpp"
#include "console/terminal_stops.hpp"
#include "platform/posix_directory.hpp"
#include "platform/posix_printer.hpp"
#include "platform/posix_program_starter.hpp"

namespace poem {

namespace {

// The platform of a process on a POSIX system. When standard input and standard output are
// both terminals, a person types the answers: they are read through the line editor, where its
// library can be loaded. Otherwise they are read from the stream as they come, and echoed when
// standard input is not a terminal. When standard output is a terminal, the screen is cleared
// as its terminfo description for TERM says (a form feed where it cannot clear), and outside text
// is made visible. std::cout writes through a buffer of the
// platform's own for its lifetime, so that whatever flushes std::cout (the hand-over, the end of
// the run, std::cerr, which is tied to it) writes out what the console holds. Making it notes
// the terminal's modes and starts watching the ending signals.
class PosixPlatform final : public Platform {
 public:
  PosixPlatform()
      : output_(STDOUT_FILENO),
        previousOutput_(std::cout.rdbuf(&output_)),
        input_(STDIN_FILENO),
        in_(&input_),
        reader_(makeReader()),
        console_(*reader_, std::cout, sleeper_,
                 {.outputIsTerminal = outputIsTerminal_,
                  .endingSignal = endingSignal(),
                  .terminalClear = outputIsTerminal_
                                       ? terminalClear(std::getenv("TERM"), STDOUT_FILENO)
                                       : "",
                  .inputIsTerminal = inputIsTerminal_}),
        starter_([this] { handOver(); }) {
    watchEndingSignals();
  }

  ~PosixPlatform() override {
    std::cout.flush();
    std::cout.rdbuf(previousOutput_);
  }

  Console& console() override { return console_; }
  Directory& directory() override { return directory_; }
  Printer& printer() override { return printer_; }
  ProgramStarter& starter() override { return starter_; }

 private:
  // Before another program takes this process over: everything written reaches standard
  // output, and what standard input read ahead goes back to it.
  void handOver() {
    std::cout.flush();
    static_cast<void>(std::fflush(stdout));  // nothing of the console's goes through stdout
    reader_->handOver();
  }

  std::unique_ptr<LineReader> makeReader() {
    // The modes to leave the terminal in, as they were before any reader touched them.
    keepTerminalModes(STDIN_FILENO);
    if (inputIsTerminal_ && outputIsTerminal_ && EditlineReader::available()) {
      EditlineReader::useLocaleCharacters();
      keepTerminalModesAcrossStopAndQuit();
      return std::make_unique<EditlineReader>("poem", stdin, stdout, stderr);
    }
    return std::make_unique<StreamLineReader>(in_, std::cout, !inputIsTerminal_,
                                              outputIsTerminal_, endingSignal());
  }

  const bool inputIsTerminal_ = ::isatty(STDIN_FILENO) == 1;
  const bool outputIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;
  StandardOutputBuffer output_;
  std::streambuf* previousOutput_;
  StandardInputBuffer input_;
  std::istream in_;
  std::unique_ptr<LineReader> reader_;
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
  int signal = 0;
  std::string note;
  try {
    status = dialogue();
  } catch (const EndOfInput& end) {
    status = 0;
    note = end.note;
  } catch (const Interrupted& interrupted) {
    signal = interrupted.signal;
    note = interrupted.note;
  }
  std::cout.flush();
  // A signal that came while the dialogue was ending on its own still ends the process.
  if (signal == 0) signal = *endingSignal();
  if (signal != 0) {
    restoreTerminalModes();
    // Standard error may be as blocked as standard output: the note waits half a second at most.
    if (!note.empty()) writeWithin(STDERR_FILENO, note + "\n", 500);
    restoreOutputFlags();
    endBySignal(signal);
  }
  if (!note.empty()) std::cerr << note << std::endl;
  return status;
}

}  // namespace poem
