// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program running on a real terminal: a tmux window of 80 columns and 25 rows, typed into with
// send-keys and read back with capture-pane.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/lists.hpp"
#include "testing/program_runs.hpp"

namespace poem::e2e {

// What the window shows at one moment.
struct Screen {
  std::vector<std::string> rows;  // rows[0] is row 1; the blanks at the end of a row are dropped
  int cursorColumn = 0;           // counted from 0
  int cursorRow = 1;              // counted from 1
  bool ended = false;             // the program has ended
  int status = -1;                // its exit status, once it has ended

  // Row n, counted from 1; "" for a row outside the window.
  std::string row(int n) const;
  // The row the cursor stands on.
  std::string cursorLine() const { return row(cursorRow); }
  // The rows numbered and the cursor, for failure messages.
  std::string describe() const;

  bool operator==(const Screen&) const = default;
};

// True when the cursor stands right behind `prompt` at the start of its row and nothing follows:
// the program waits for an answer typed behind the prompt.
bool waitsBehind(const Screen& screen, const std::string& prompt);
// True when the cursor stands at the start of an empty row directly below `line`: the program
// waits for an answer typed at the start of its own row.
bool waitsBelow(const Screen& screen, const std::string& line);
// True when `text` stands on some row.
bool showsRow(const Screen& screen, const std::string& text);
// True when `text` stands on some row and the program waits at the start of an empty row.
bool waitsWith(const Screen& screen, const std::string& text);
// True when the program waits at the start of an empty row and the nearest row above it that is
// not empty reads `text`.
bool waitsAfter(const Screen& screen, const std::string& text);
// A screen that holds `expected` (row 1 first) and nothing below it.
::testing::AssertionResult showsExactly(const Screen& screen,
                                        const std::vector<std::string>& expected);
// n empty rows, to join with operator+ before the rows that follow them.
std::vector<std::string> emptyRows(int n);

class TerminalSession {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  // Starts `program` in `directory`, in the only window of a tmux server of its own, with no
  // status line; a shell runs it, notes its exit status and keeps the window as the program
  // left it. Throws std::runtime_error when tmux cannot start it.
  TerminalSession(const std::string& program, const std::string& directory);
  // Kills the tmux server and everything running in it.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // What the window shows now.
  Screen screen();
  // Looks at the window until `ready` holds on two looks in a row that show the same screen,
  // and returns that screen; nothing when that does not happen within the time limit.
  std::optional<Screen> waitFor(const std::function<bool(const Screen&)>& ready);
  // Types `text` and RETURN, then waits as waitFor does, except that a screen that still shows
  // what stood there before the typing does not count.
  std::optional<Screen> answer(const std::string& text,
                               const std::function<bool(const Screen&)>& ready);
  // Presses one key by its tmux name ("C-d", "Enter", "Left", "F1", "PPage", "M-x").
  void press(const std::string& key);
  // Types `text` as it stands, without RETURN.
  void type(const std::string& text);
  // The title that the program in the window has given it, as tmux keeps it.
  std::string paneTitle();
  // Sends `signal` to the program (not to the shell around it).
  void sendSignal(int signal);
  // True while the program's process is there, whatever the window shows: a stopped output
  // (Ctrl-S) holds back what the shell writes once it has ended.
  bool programRunning() const;
  // True while the program is held in a write to the terminal, its standard output: a stopped
  // output (Ctrl-S) holds its next write there.
  bool programWaitsInWrite() const;
  // What `stty -a` showed on the terminal right before the program started, and once it had
  // ended ("" until then).
  std::string modesBefore() const;
  std::string modesAfter() const;
  // The last screen waitFor or answer looked at, for failure messages.
  const Screen& lastSeen() const { return last_; }

 private:
  // Runs one tmux command line on this session's server; returns what it printed.
  std::string tmux(const std::vector<std::string>& args);
  // Looks until `ready` holds on two equal looks in a row that differ from `before`.
  std::optional<Screen> await(const std::optional<Screen>& before,
                              const std::function<bool(const Screen&)>& ready);

  std::string statusFile() const { return tree_ / "status"; }

  testing::TempTree tree_;
  Screen last_;
};

// A test of a program on a terminal, with a working directory of its own.
class TerminalTest : public ::testing::Test {
 protected:
  testing::TempTree work_{"poem-terminal-work"};
};

}  // namespace poem::e2e
