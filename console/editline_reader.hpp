// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/line_reader.hpp"
#include "console/terminal_keys.hpp"

struct editline;
struct historyW;

namespace poem {

// Reads answers typed on a terminal through libedit, with the editing keys a shell user
// expects: Left/Right, Home/End, Backspace, Delete, Ctrl-A/E/K/U/W and word moves; Up and Down
// walk the answers of this run (nothing is written to a file). Keys are decoded by
// TerminalKeys, so that no key the editor does not know, and no control character at all,
// reaches the answer. The terminal is in libedit's mode only while a line is read. Nothing is
// read ahead of the line returned, so a program started in this one's place finds the rest.
// A wait for a key ends early when an ending signal arrives (see awaitInput); a hang-up of the
// terminal is noted as SIGHUP.
class EditlineReader : public LineReader {
 public:
  // True when libedit can be loaded, which it is only once a reader is wanted (see
  // EditlineLibrary); a reader can be made only then.
  static bool available();

  // `in` and `out` must be the same terminal; they must outlive the reader.
  EditlineReader(const char* programName, std::FILE* in, std::FILE* out, std::FILE* errors);
  ~EditlineReader();
  EditlineReader(const EditlineReader&) = delete;
  EditlineReader& operator=(const EditlineReader&) = delete;

  // Returns to the start of the cursor's row, draws `prompt` there and reads one line, which
  // the editor ends with a newline. `prompt` must hold all that already stands on that row, so
  // that the editor knows every column. Returns nothing at end of input: Ctrl-D on an empty line,
  // end of file, a read error or an ending signal.
  using LineReader::readLine;
  bool readLine(std::string_view prompt, std::string& line) override;
  void handOver() override {}
  bool drawsWholeRow() const override { return true; }
  // Makes `text` the newest history entry for the next readLine only.
  void offerHistory(std::string_view text) override;
  std::string typedRow() const override { return typed_; }

  // Sets LC_CTYPE from the environment, so that the editor reads and shows the characters of
  // the user's locale; where that is the plain C locale, UTF-8 is taken instead.
  static void useLocaleCharacters();

 private:
  static int readCharacter(editline* el, wchar_t* character);
  static wchar_t* promptOf(editline* el);
  static unsigned char deleteOrEnd(editline* el, int);
  static unsigned char deleteNext(editline* el, int);
  static EditlineReader& of(editline* el);

  void bindKeys();
  void loadHistory();

  std::FILE* in_;
  std::FILE* out_;
  editline* el_ = nullptr;
  historyW* history_ = nullptr;
  TerminalKeys keys_;
  std::wstring prompt_;
  std::deque<std::wstring> answers_;  // oldest first
  std::optional<std::wstring> offered_;
  bool interrupted_ = false;  // the last read ended for an ending signal
  std::string typed_;         // what stood on the row then
};

// The text of a line as the editor returns it, in UTF-8, with every control character (C0 but
// TAB, DEL, C1) left out, and no character past the first kLineLimit bytes.
std::string answerText(const wchar_t* line, std::size_t length);

// UTF-8 text as wide characters; a byte that is not part of a valid character reads as U+FFFD.
std::wstring wideText(std::string_view text);

}  // namespace poem
