// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <utility>

#include "console/stream_writes.hpp"
#include "console/visible_text.hpp"

namespace poem {

// Runs the text side of a dialogue: output goes to a stream, answers come from a line reader, and
// a read that fails becomes an exception. For a reader that draws the whole row, text printed
// since the last line end gathers in row_, is joined to the next prompt and is dropped after the
// read. The free functions match answers and turn typed text into numbers and back.
bool answerIn(std::string_view answer, std::initializer_list<std::string_view> answers) {
  for (std::string_view accepted : answers) {
    if (answer == accepted) return true;
  }
  return false;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when `s` is a decimal number without a leading sign: digits with an optional fraction,
// or a fraction alone, then an optional exponent.
bool isUnsignedDecimal(std::string_view s) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  // A digit on either side of the point is enough: "5." and ".5" pass, "." and "e5" do not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

double parseNumber(std::string_view line) {
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  bool negative = false;
  if (!line.empty() && (line.front() == '+' || line.front() == '-')) {
    negative = line.front() == '-';
    line.remove_prefix(1);
  }
  // The sign is gone by now, so "--1" fails here on its second sign. The check also keeps out
  // "inf" and "nan", which from_chars would read.
  if (!isUnsignedDecimal(line)) return 0;
  double value = 0;
  auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  // "1e999" is well formed but out of range, so from_chars reports an error and it reads as 0.
  if (error != std::errc() || end != line.data() + line.size() || !std::isfinite(value)) return 0;
  return negative ? -value : value;
}

std::string formatNumber(double value) {
  // Negative zero compares equal to 0 as well, and so loses its sign.
  if (value == 0) return "0";
  char buffer[512];
  // Whole values are forced to fixed, as the general form may pick an exponent, such as 1e+20; the
  // longest, 309 digits and a sign, fits the buffer.
  auto format = (std::trunc(value) == value) ? std::chars_format::fixed : std::chars_format::general;
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

Console::Console(LineReader& reader, std::ostream& out, Sleeper& sleeper, Options options)
    : reader_(reader),
      out_(out),
      sleeper_(sleeper),
      options_(std::move(options)),
      keepsRow_(reader.drawsWholeRow()) {}

StreamConsole::StreamConsole(std::istream& in, std::ostream& out, Sleeper& sleeper,
                             const volatile std::sig_atomic_t* endingSignal,
                             bool outputIsTerminal, bool inputIsTerminal)
    : reader(in, out, true, outputIsTerminal, endingSignal),
      console(reader, out, sleeper,
              Console::Options{.outputIsTerminal = outputIsTerminal,
                               .endingSignal = endingSignal,
                               .inputIsTerminal = inputIsTerminal}) {}

void Console::clearScreen() {
  row_.clear();
  if (options_.outputIsTerminal && !options_.terminalClear.empty()) {
    put(out_, options_.terminalClear);
  } else {
    put(out_, '\f');
  }
}

void Console::printLine(std::string_view text) {
  putLine(out_, text);
  row_.clear();
}

void Console::printText(std::string_view text) {
  put(out_, text);
  if (keepsRow_) row_ += text;
}

void Console::printOutsideLine(std::string_view text) {
  if (!options_.outputIsTerminal) return printLine(text);
  std::string scratch;
  printLine(visibleForm(text, scratch));
}

void Console::printOutsideLines(std::span<const std::string_view> lines) {
  if (options_.outputIsTerminal) {
    for (std::string_view line : lines) printOutsideLine(line);
    return;
  }
  row_.clear();
  putLines(out_, lines);
}

void Console::printOutsideText(std::string_view text) {
  if (!options_.outputIsTerminal) return printText(text);
  std::string scratch;
  printText(visibleForm(text, scratch));
}

void Console::printNumber(double value) { printText(formatNumber(value)); }

std::string Console::ask(std::string_view prompt) {
  std::string line;
  ask(prompt, line);
  return line;
}

const std::string& Console::ask(std::string_view prompt, std::string& line) {
  bool read = false;
  if (keepsRow_) {
    // The reader is about to draw the row itself, so what was printed earlier has to leave the
    // stream first.
    out_.flush();
    // After printText("Name") a prompt of "? " makes the reader draw "Name? ".
    row_ += prompt;
    read = reader_.readLine(row_, line);
    row_.clear();
  } else {
    read = reader_.readLine(prompt, line);
  }
  if (read) return line;
  // Checked before the plain end of input, since a signal that cut the read short also makes it
  // fail.
  if (options_.endingSignal != nullptr && *options_.endingSignal != 0) {
    throw Interrupted{*options_.endingSignal, "", reader_.typedRow()};
  }
  throw EndOfInput{options_.inputIsTerminal, ""};
}

void Console::offerHistory(std::string_view text) { reader_.offerHistory(text); }

double Console::askNumber(std::string_view prompt) { return parseNumber(ask(prompt)); }

void Console::pause(std::string_view text) {
  printLine(text);
  ask("");
}

void Console::waitSeconds(int seconds) {
  // Without the flush, text still buffered could appear only after the wait.
  out_.flush();
  sleeper_.sleepSeconds(seconds);
}

void Console::emptyLines(int n) {
  // Stops a negative count before the cast to an unsigned size, where it would become huge.
  if (n <= 0) return;
  row_.clear();
  // The newlines go out as runs of a few, one put each.
  constexpr std::string_view newlines = "\n\n\n\n\n\n\n\n";
  for (auto left = static_cast<std::size_t>(n); left > 0;) {
    // For n = 11 this puts 8 newlines, then 3.
    const std::size_t run = std::min(left, newlines.size());
    put(out_, newlines.substr(0, run));
    left -= run;
  }
}

}  // namespace poem
