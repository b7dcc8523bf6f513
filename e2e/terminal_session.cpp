// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/terminal_session.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "testing/process_waits.hpp"

// Handed to posix_spawnp below, so that tmux gets this process's environment.
extern char** environ;

namespace poem::e2e {

using testing::readFile;

namespace {

// The limit bounds a single wait, not the whole session. A successful wait takes at least two
// looks, so at least one interval.
constexpr auto kTimeLimit = std::chrono::seconds(30);
constexpr auto kLookInterval = std::chrono::milliseconds(15);

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The program as a command for the shell tmux starts it with.
std::string quotedForShell(const std::string& text) {
  // Within single quotes the shell treats nothing as special but the quote itself, which has to be
  // written as close, escaped quote, reopen: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

std::string Screen::row(int n) const {
  // Rows count from 1. One outside the screen reads as empty, so callers may ask for the row above
  // the cursor even when it is at the top.
  if (n < 1 || n > static_cast<int>(rows.size())) return "";
  return rows[static_cast<std::size_t>(n - 1)];
}

std::string Screen::describe() const {
  std::ostringstream text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text << (i + 1 < 10 ? " " : "") << i + 1 << "|" << rows[i] << "\n";
  }
  text << "cursor at row " << cursorRow << ", column " << cursorColumn;
  if (ended) text << "; the program has ended with status " << status;
  return text.str();
}

bool waitsBehind(const Screen& screen, const std::string& prompt) {
  // The column counts the prompt's trailing blanks, but the row has lost them: behind "NAME? " the
  // cursor must be at column 6 of a row reading "NAME?". The prompt must take one column per byte.
  return !screen.ended && screen.cursorColumn == static_cast<int>(prompt.size()) &&
         screen.cursorLine() == withoutTrailingBlanks(prompt);
}

bool waitsBelow(const Screen& screen, const std::string& line) {
  return !screen.ended && screen.cursorColumn == 0 && screen.cursorLine().empty() &&
         screen.row(screen.cursorRow - 1) == withoutTrailingBlanks(line);
}

bool showsRow(const Screen& screen, const std::string& text) {
  // The text is compared as given, while rows from screen() are already trimmed, so pass it
  // without trailing blanks.
  for (int n = 1; n <= TerminalSession::kRows; ++n) {
    if (screen.row(n) == text) return true;
  }
  return false;
}

bool waitsWith(const Screen& screen, const std::string& text) {
  return !screen.ended && screen.cursorColumn == 0 && screen.cursorLine().empty() &&
         showsRow(screen, text);
}

bool waitsAfter(const Screen& screen, const std::string& text) {
  if (screen.ended || screen.cursorColumn != 0 || !screen.cursorLine().empty()) return false;
  // Empty rows between the text and the cursor are skipped: with the cursor in row 8 and rows 7
  // and 6 empty, row 5 is the one compared.
  int above = screen.cursorRow - 1;
  while (above >= 1 && screen.row(above).empty()) --above;
  return above >= 1 && screen.row(above) == withoutTrailingBlanks(text);
}

std::vector<std::string> emptyRows(int n) { return std::vector<std::string>(n); }

::testing::AssertionResult showsExactly(const Screen& screen,
                                        const std::vector<std::string>& expected) {
  for (int n = 1; n <= TerminalSession::kRows; ++n) {
    // Rows beyond the end of the expected list must be empty, so a list may stop at its last row
    // with text.
    const std::string want =
        n <= static_cast<int>(expected.size()) ? expected[static_cast<std::size_t>(n - 1)] : "";
    if (screen.row(n) != want) {
      return ::testing::AssertionFailure() << "row " << n << " should read \"" << want << "\"\n"
                                           << screen.describe();
    }
  }
  return ::testing::AssertionSuccess();
}

// The path reaches the inner sh as $0, so it needs quoting for the outer shell alone. exec keeps
// the process number, so the noted pid is the program's own. The status line is turned off because
// it would take up a row.
TerminalSession::TerminalSession(const std::string& program, const std::string& directory)
    : tree_("poem-tmux") {
  // The shell keeps the pane open after the program, so that its last screen stays as the
  // program left it; the server is killed at the end.
  // The terminal's modes are noted on either side of the program, which an inner shell starts in
  // its own place after noting its process number.
  tmux({"new-session", "-d", "-x", std::to_string(kColumns), "-y", std::to_string(kRows), "-c",
        directory,
        "stty -a > " + quotedForShell(tree_ / "modes-before") + "; sh -c 'echo $$ > " +
            tree_ / "pid" + "; exec \"$0\"' " + quotedForShell(program) + "; echo $? > " +
            quotedForShell(statusFile()) + "; stty -a > " + quotedForShell(tree_ / "modes-after") +
            "; exec sleep 86400",
        ";", "set-option", "-g", "status", "off"});
}

TerminalSession::~TerminalSession() {
  // tmux() throws when the client fails, for instance because the server is already gone, and an
  // exception leaving a destructor would end the test process. tree_ is destroyed after this body,
  // so the socket is still there for kill-server.
  try {
    tmux({"kill-server"});
  } catch (...) {
  }
}

// Runs one tmux client to its end and returns what it printed. The empty configuration file keeps
// a user's own settings from changing the session.
std::string TerminalSession::tmux(const std::vector<std::string>& args) {
  // The server's socket lives in this session's own directory, apart from any other tmux.
  std::vector<std::string> words = {"tmux", "-S", tree_ / "socket", "-f", "/dev/null"};
  words.insert(words.end(), args.begin(), args.end());
  // The pointers lead into the strings of words, which must not change from here until the spawn.
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The client's output goes to a file, not a pipe: the server that the first client starts
  // keeps the client's descriptors open for as long as it lives.
  const std::string outFile = tree_ / "client-output";
  const std::string errFile = tree_ / "client-errors";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t child = -1;
  const int error = ::posix_spawnp(&child, "tmux", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start tmux: is it installed?");
  int status = 0;
  // A signal may interrupt the wait, which is then taken up again so that the client is reaped.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("tmux " + args.front() + " failed: " + readFile(errFile));
  }
  // The next call truncates the same file, so the output is read before returning.
  std::string output = readFile(outFile);
  return output;
}

Screen TerminalSession::screen() {
  // One command line, so that the cursor and the rows are read at the same moment.
  const std::string output =
      tmux({"display-message", "-p", "#{cursor_x} #{cursor_y}", ";", "capture-pane", "-p"});
  // The first line is the cursor's position, the rest are the pane's rows. tmux counts both
  // coordinates from 0 and only the row is shifted: "6 4" becomes column 6, row 5.
  std::istringstream lines(output);
  std::string header;
  std::getline(lines, header);
  std::istringstream fields(header);
  Screen shown;
  fields >> shown.cursorColumn >> shown.cursorRow;
  shown.cursorRow += 1;
  // The shell that ran the program has written its status once the program has ended.
  std::istringstream status(readFile(statusFile()));
  // The shell creates the status file before echo fills it; while it is empty the extraction fails
  // and the program counts as still running.
  shown.ended = static_cast<bool>(status >> shown.status);
  if (!shown.ended) shown.status = -1;
  std::string row;
  while (static_cast<int>(shown.rows.size()) < kRows && std::getline(lines, row)) {
    shown.rows.push_back(withoutTrailingBlanks(row));
  }
  while (static_cast<int>(shown.rows.size()) < kRows) shown.rows.emplace_back();
  return shown;
}

std::optional<Screen> TerminalSession::waitFor(const std::function<bool(const Screen&)>& ready) {
  // With no earlier screen to differ from, the one already showing may satisfy the condition.
  return await(std::nullopt, ready);
}

std::optional<Screen> TerminalSession::answer(const std::string& text,
                                              const std::function<bool(const Screen&)>& ready) {
  // Taken before any key is sent, so that await can tell the response from a screen that met the
  // condition beforehand.
  const Screen before = screen();
  // With -l the text is typed letter by letter, even if it spells a key's name; Enter below is
  // sent as a key.
  if (!text.empty()) tmux({"send-keys", "-l", text});
  tmux({"send-keys", "Enter"});
  return await(before, ready);
}

std::optional<Screen> TerminalSession::await(const std::optional<Screen>& before,
                                             const std::function<bool(const Screen&)>& ready) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  std::optional<Screen> previous;
  while (std::chrono::steady_clock::now() < deadline) {
    last_ = screen();
    // After an answer the screen must differ from the earlier one in some way, so an answer that
    // changes nothing runs into the time limit and gives nullopt.
    const bool fresh = !before || last_ != *before;
    if (fresh && ready(last_)) {
      // Two equal looks in a row are required, so that a screen still being drawn is not taken for
      // the final one.
      if (previous && *previous == last_) return last_;
      previous = last_;
    } else {
      // A look that doesn't qualify breaks the pair, and the count starts again.
      previous.reset();
    }
    std::this_thread::sleep_for(kLookInterval);
  }
  return std::nullopt;
}

void TerminalSession::press(const std::string& key) { tmux({"send-keys", key}); }

void TerminalSession::type(const std::string& text) { tmux({"send-keys", "-l", text}); }

std::string TerminalSession::paneTitle() {
  return tmux({"display-message", "-p", "#{pane_title}"});
}

void TerminalSession::sendSignal(int signal) {
  // The pid file must have been written by now, since stol throws on empty text; wait for a first
  // screen before calling this.
  const pid_t pid = static_cast<pid_t>(std::stol(readFile(tree_ / "pid")));
  if (::kill(pid, signal) != 0) throw std::runtime_error("cannot signal the program");
}

bool TerminalSession::programRunning() const {
  const pid_t pid = static_cast<pid_t>(std::stol(readFile(tree_ / "pid")));
  // Signal 0 delivers nothing and merely tests for the process. An error other than ESRCH, such as
  // a lack of permission, still means that it exists.
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool TerminalSession::programWaitsInWrite() const {
  return testing::waitsInWrite(static_cast<pid_t>(std::stol(readFile(tree_ / "pid"))),
                               STDOUT_FILENO);
}

std::string TerminalSession::modesBefore() const { return readFile(tree_ / "modes-before"); }

// The shell writes this after the status file, so a screen marked as ended may come slightly
// before the text is complete.
std::string TerminalSession::modesAfter() const { return readFile(tree_ / "modes-after"); }

}  // namespace poem::e2e
