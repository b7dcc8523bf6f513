// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "testing/doubles.hpp"
#include "workbench/workbench.hpp"

namespace poem::testing {

// A console over a script of typed answers, writing a transcript: a form feed where the screen
// is cleared, and each answer echoed with its newline, as a piped run of the real programs shows.
// With `outputIsTerminal`, the transcript is what a terminal would be sent (see StreamConsole).
class ScriptedConsole {
 public:
  // `inputIsTerminal`: the end of the script counts as the end of a terminal's input.
  explicit ScriptedConsole(const std::string& script = "", bool outputIsTerminal = false,
                           bool inputIsTerminal = false)
      : in(script),
        streams(in, out, sleeper, &signal, outputIsTerminal, inputIsTerminal),
        console(streams.console) {}

  std::string transcript() const { return out.str(); }

  // An ending signal that has come by the time the script is used up: the console's read there
  // throws Interrupted in place of EndOfInput. 0: none.
  volatile std::sig_atomic_t signal = 0;
  std::istringstream in;
  std::ostringstream out;
  FakeSleeper sleeper;
  StreamConsole streams;
  Console& console;
};

// A scripted console with every platform double, for whole-dialogue tests.
struct FakePlatform {
  explicit FakePlatform(const std::string& script = "", bool outputIsTerminal = false,
                        bool inputIsTerminal = false)
      : io(script, outputIsTerminal, inputIsTerminal) {}

  WorkbenchServices services() { return {io.console, directory, printer, starter}; }
  std::string transcript() const { return io.transcript(); }

  ScriptedConsole io;
  MemoryDirectory directory;
  FakePrinter printer;
  FakeStarter starter;
};

// Joins lines, each followed by "\n": the transcript of printLine calls.
std::string lines(std::initializer_list<std::string> texts);
// n empty lines.
std::string blank(int n);
// A transcript written for a terminal without its clears (ESC [ H ESC [ 2 J): what is left holds
// no escape code the program wrote itself.
std::string withoutClears(std::string transcript);
// `text` n times over.
std::string repeat(const std::string& text, int n);
// The bytes of the checked-in transcript testing/transcripts/`name`: a stretch of a scripted
// run, compared once against the program's texts. Throws std::runtime_error when it is missing.
std::string transcriptFile(const std::string& name);
// The screens of a transcript: the text after each form feed (the first entry is what stands
// before the first clear).
std::vector<std::string> screens(const std::string& transcript);
// The rows of one screen, counted from 1: rows[0] is row 1.
std::vector<std::string> rows(const std::string& screen);

}  // namespace poem::testing
