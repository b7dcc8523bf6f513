// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/line_reader.hpp"

namespace poem {

// Thrown by every read of the console when the input has ended. The program's entry catches it
// and ends quietly with exit status 0. Input from a terminal ends by a key (Ctrl-D), often
// pressed by mistake: the dialogue then rescues its poem and fills in `note`, the line for
// standard error; input from a file or a pipe ends as its script does.
struct EndOfInput {
  bool fromTerminal = false;
  std::string note;
};

// Thrown by a read of the console that finds no more input once a signal that ends the run
// (hang-up, terminate, interrupt) has arrived. `typed`: what stood typed on the row, not yet
// ended by RETURN. The dialogue fills in `note`, the line for standard error, and lets it pass;
// the program's entry ends the process by `signal`.
struct Interrupted {
  int signal = 0;
  std::string note;
  std::string typed;
};

// Holds the dialogue for a number of seconds.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void sleepSeconds(int seconds) = 0;
};

// True when `answer` equals one of `answers` exactly: same length, characters and case.
bool answerIn(std::string_view answer, std::initializer_list<std::string_view> answers);

// Reads a typed line as a number: blanks at its ends are ignored, the rest must be a decimal
// number (sign, digits, fraction, exponent). Anything else, and any value that is not finite,
// reads as 0.
double parseNumber(std::string_view line);

// Formats a number for printNumber: whole values as plain integers ("3", "-2", "0" for -0),
// others in their shortest exact form ("2.5").
std::string formatNumber(double value);

// The operations every screen is made of: writes to an output stream, answers from a line reader.
// clearScreen writes the terminal's clear; when the output is not a terminal, or a terminal that
// cannot clear, it writes a form feed instead.
class Console {
 public:
  struct Options {
    bool outputIsTerminal = false;
    // Where the handlers note an ending signal (console/posix_signals.hpp); none watched: null.
    const volatile std::sig_atomic_t* endingSignal = nullptr;
    // What clears the terminal (terminalClear); empty for a terminal that cannot clear.
    std::string terminalClear = "\x1b[H\x1b[2J";
    bool inputIsTerminal = false;  // the answers are typed on a terminal (see EndOfInput)
  };

  // `reader` writes its prompts and echoes to `out` too (or to the terminal `out` writes to).
  Console(LineReader& reader, std::ostream& out, Sleeper& sleeper, Options options);

  void clearScreen();
  void printLine(std::string_view text);
  void printText(std::string_view text);
  // As printLine and printText, for text that comes from outside the program: a poem file's
  // lines, file names, the user's answers shown back. On a terminal it is written in its visible
  // form (visibleText), so that none of its bytes can act on the terminal; elsewhere as it is.
  void printOutsideLine(std::string_view text);
  void printOutsideText(std::string_view text);
  // printOutsideLine for each of `lines` in turn.
  void printOutsideLines(std::span<const std::string_view> lines);
  void printNumber(double value);
  // Shows the prompt and returns the line the reader reads for it. Throws EndOfInput when the
  // input has ended, or Interrupted when an ending signal made it end: a line the signal cut
  // short is no answer, but Interrupted's `typed`.
  std::string ask(std::string_view prompt);
  // As ask, the line read into `answer`, whose storage is kept; returns `answer`.
  const std::string& ask(std::string_view prompt, std::string& answer);
  // Offers `text` to the reader as the newest earlier answer for the next ask (see
  // LineReader::offerHistory).
  void offerHistory(std::string_view text);
  // As ask, read as a number by parseNumber.
  double askNumber(std::string_view prompt);
  // printLine(text), then ask with the empty prompt; the answer is thrown away.
  void pause(std::string_view text);
  void waitSeconds(int seconds);
  // n calls of printLine with the empty text.
  void emptyLines(int n);

 private:
  LineReader& reader_;
  std::ostream& out_;
  Sleeper& sleeper_;
  Options options_;
  // What printText and its kind have written since the last line ended, kept only for a reader
  // that draws the whole row.
  bool keepsRow_;
  std::string row_;
};

// A console over an input stream that is not a terminal, as in a scripted run: every answer is
// echoed after its prompt. The output is no terminal either (a clear is a form feed) unless
// `outputIsTerminal`: then clears are escape codes, and outside text and the echoed answers are
// written in their visible form. `endingSignal` as in Console::Options; `inputIsTerminal` makes
// the end of the stream count as the end of a terminal's input.
struct StreamConsole {
  StreamConsole(std::istream& in, std::ostream& out, Sleeper& sleeper,
                const volatile std::sig_atomic_t* endingSignal = nullptr,
                bool outputIsTerminal = false, bool inputIsTerminal = false);

  StreamLineReader reader;
  Console console;
};

// Asks as Console::ask does, for an answer that becomes a poem line through `take`. When an
// ending signal cuts the read short with text typed on the row, `take` gets that text before
// Interrupted goes on, so that the poem rescued holds it.
template <typename Take>
void askPoemLine(Console& console, std::string_view prompt, std::string& answer, Take take) {
  try {
    take(console.ask(prompt, answer));
  } catch (Interrupted& interrupted) {
    if (!interrupted.typed.empty()) take(std::as_const(interrupted.typed));
    throw;
  }
}

}  // namespace poem
