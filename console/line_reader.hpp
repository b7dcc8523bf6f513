// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace poem {

// The most bytes of a line, far more than any poem line needs: a reader keeps no more of a typed
// line (the rest is read and dropped, so that no line, however long, fills the memory), and a
// poem file with a longer line cannot be read.
inline constexpr std::size_t kLineLimit = std::size_t{64} << 10;

// Reads one line of `in` into `line`: without its newline, or a carriage return right before it,
// and cut after kLineLimit bytes. A last line without a newline counts; `ended`, when given, is
// set when the line ended with its newline. False when the input ended before the line began.
// What the stream buffer throws goes on as it was thrown.
bool readAnswerLine(std::istream& in, std::string& line, bool* ended = nullptr);

// Where the console's answers come from: one line for each prompt. The prompt is the reader's to
// show, since a line editor on a terminal draws it itself.
class LineReader {
 public:
  virtual ~LineReader() = default;
  // Shows `prompt` and reads one line into `line`, over what it held: without its line end, at
  // most kLineLimit bytes of it. False once the input has ended.
  virtual bool readLine(std::string_view prompt, std::string& line) = 0;
  // As readLine above, the line returned; nothing once the input has ended.
  std::optional<std::string> readLine(std::string_view prompt) {
    std::string line;
    if (!readLine(prompt, line)) return std::nullopt;
    return line;
  }
  // Gives back what was read beyond the last line returned, where that can be done, so that a
  // program started in this one's place reads it. Called right before such a start.
  virtual void handOver() = 0;
  // True when the reader draws the whole row the answer is typed on, from its first column: the
  // console then passes as the prompt everything that stands on that row, and writes nothing
  // of it again.
  virtual bool drawsWholeRow() const { return false; }
  // For the next readLine only, `text` is offered as the newest of the earlier answers, for a
  // reader that lets the user recall them; other readers ignore it.
  virtual void offerHistory(std::string_view text) { static_cast<void>(text); }
  // When the last readLine returned false for an ending signal: what stood typed on the row,
  // not ended by RETURN. Empty where the reader cannot tell.
  virtual std::string typedRow() const { return {}; }
};

// Reads lines from a stream with readAnswerLine: a carriage return right before the newline is
// dropped, so CR LF ends a line as LF does. When `echo` is set (the input is not a terminal, so nobody's
// typing shows) each line read is written to `out` after the prompt, with a newline; a scripted
// run's transcript then reads as the screen would. With `visibleEcho` the line is echoed in its
// visible form (visibleText), for an `out` that is a terminal. Once an ending signal has been
// noted at `endingSignal` (when given), a last line without its newline is one the signal cut
// short: it is no line read, but the typed row.
class StreamLineReader : public LineReader {
 public:
  StreamLineReader(std::istream& in, std::ostream& out, bool echo, bool visibleEcho = false,
                   const volatile std::sig_atomic_t* endingSignal = nullptr);

  using LineReader::readLine;
  bool readLine(std::string_view prompt, std::string& line) override;
  // Syncs the input's stream buffer: a buffer that can give back what it read ahead does so
  // there (see StandardInputBuffer).
  void handOver() override;
  std::string typedRow() const override { return typed_; }

 private:
  std::istream& in_;
  std::ostream& out_;
  bool echo_;
  bool visibleEcho_;
  const volatile std::sig_atomic_t* endingSignal_;
  std::string typed_;
};

}  // namespace poem
