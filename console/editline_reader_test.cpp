// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/editline_reader.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "console/posix_signals.hpp"
#include "testing/process_waits.hpp"

namespace poem {
namespace {

// A pseudo-terminal with an EditlineReader on its terminal side. Keys are typed on the other
// side once the reader has put the terminal in its editing mode, as a person's keys arrive.
class EditlineReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TERM", "xterm", 1);
    EditlineReader::useLocaleCharacters();
    openTerminal();
  }

  void TearDown() override { closeTerminal(); }

  // A pseudo-terminal and a reader of its own, for a death test's child: the child shares the
  // parent's terminal otherwise, which stays open in the parent whatever the child closes.
  void reopenTerminal() {
    closeTerminal();
    openTerminal();
  }

  void openTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ::ioctl(terminal_, TIOCSWINSZ, &size);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    in_ = ::fdopen(::dup(terminal_), "r");
    out_ = ::fdopen(::dup(terminal_), "w");
    reader_.emplace("poem-test", in_, out_, stderr);
  }

  void closeTerminal() {
    reader_.reset();
    if (in_ != nullptr) static_cast<void>(std::fclose(in_));
    if (out_ != nullptr) static_cast<void>(std::fclose(out_));
    in_ = out_ = nullptr;
    ::close(terminal_);
    ::close(master_);
  }

  // Reads one line while `keys` are typed; what the editor wrote is kept in shown_.
  std::optional<std::string> type(const std::string& keys, const std::string& prompt = "") {
    shown_.clear();
    std::thread typist([&] {
      waitForEditingMode();
      ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    });
    auto line = reader_->readLine(prompt);
    typist.join();
    shown_ += drain();
    return line;
  }

  void waitForEditingMode() {
    const bool editing = testing::waitUntil(
        [&] {
          shown_ += drain();
          termios modes{};
          return ::tcgetattr(terminal_, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
        },
        std::chrono::seconds(10));
    if (!editing) ADD_FAILURE() << "the reader never entered its editing mode";
  }

  // Keeps what the editor writes in shown_ until it holds `text`; false when that does not happen
  // within 10 seconds.
  bool waitForShown(const std::string& text) {
    return testing::waitUntil(
        [&] {
          shown_ += drain();
          return shown_.find(text) != std::string::npos;
        },
        std::chrono::seconds(10));
  }

  std::string drain() {
    std::string text;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(master_, buffer, sizeof buffer)) > 0) text.append(buffer, count);
    return text;
  }

  int master_ = -1;
  int terminal_ = -1;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  std::optional<EditlineReader> reader_;
  std::string shown_;
};

const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";

TEST_F(EditlineReaderTest, EditingKeysShapeTheAnswer) {
  struct Case {
    std::string keys;
    std::string answer;
  };
  const Case cases[] = {
      {"abc" + kLeft + kLeft + "X\r", "aXbc"},
      {"abc\x1bOD\x1bODX\r", "aXbc"},
      {"abc" + kLeft + kLeft + kRight + "X\r", "abXc"},
      {"abc\x1b[HX\r", "Xabc"},
      {"abc\x01X\x1b[FY\r", "XabcY"},
      {"abc\x01\x1b[3~\r", "bc"},
      {"abc\x01\x04\r", "bc"},
      {"abc\x04\r", "abc"},
      {"abc\x7f\r", "ab"},
      {"abc\x08\r", "ab"},
      {"one two\x01\x06\x0b\r", "o"},
      {"one two" + kLeft + kLeft + "\x15\r", "wo"},
      {"one two\x17\r", "one "},
      {"one two\x1b\x7f\r", "one "},
      {"one two\x1b" "b\x1b" "d\r", "one "},
      {"caf\xc3\xa9\x7f\r", "caf"},
      {"\xe6\xb0\xb4\xe2\x82\xac" + kLeft + "\x7f\r", "\xe2\x82\xac"},
      {"a\x1bOPb\x1b[5~c\x1b[6~\x1b[2~\x1b[15~\r", "abc"},  // F1, Page Up/Down, Insert, F5
      {"a\x1bxb\x1b.c\r", "abc"},                             // unbound Alt keys
      {"a\x16\x1b[Db\r", "ba"},                               // Ctrl-V gives no raw ESC
      {"a\tb\x0c\x07\x1d\x1e\r", "ab"},
      {"a\xc2\x9b" "b\xff\r", "ab"},
      {"\r", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(type(c.keys), c.answer) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(EditlineReaderTest, CtrlDOnAnEmptyLineIsEndOfInputAndTheModesComeBack) {
  termios before{};
  ASSERT_EQ(::tcgetattr(terminal_, &before), 0);
  EXPECT_EQ(type("\x04"), std::nullopt);
  termios after{};
  ASSERT_EQ(::tcgetattr(terminal_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  // Nothing of the key is shown.
  EXPECT_EQ(shown_.find("^D"), std::string::npos) << ::testing::PrintToString(shown_);
}

TEST_F(EditlineReaderTest, UpAndDownWalkTheAnswersOfThisRun) {
  ASSERT_EQ(type("first\r"), "first");
  ASSERT_EQ(type("\r"), "");
  ASSERT_EQ(type("second\r"), "second");
  EXPECT_EQ(type(kUp + kUp + kDown + "!\r"), "second!");
  EXPECT_EQ(type(kUp + kUp + kUp + "\r"), "first");
  EXPECT_EQ(type("draft" + kUp + kDown + "\r"), "draft");
}

TEST_F(EditlineReaderTest, AnOfferedEntryIsTheNewestForOneReadOnly) {
  ASSERT_EQ(type("Y\r"), "Y");
  reader_->offerHistory("The old line");
  EXPECT_EQ(type(kUp + " again\r"), "The old line again");
  EXPECT_EQ(type(kUp + kUp + kUp + "\r"), "Y");  // the offered entry is gone

  // Nothing is filled in: RETURN alone still gives the empty answer.
  reader_->offerHistory("Another line");
  EXPECT_EQ(type("\r"), "");
  EXPECT_EQ(shown_.find("Another line"), std::string::npos);
  EXPECT_EQ(type(kUp + kUp + "\r"), "The old line again");
}

TEST_F(EditlineReaderTest, RecalledControlCharactersNeverReachTheAnswer) {
  reader_->offerHistory("a\x1b[2Jb\x07\xff");
  EXPECT_EQ(type(kUp + "\r"), "a[2Jb\xef\xbf\xbd");
}

TEST(AnswerText, KeepsNoCharacterPastTheLineLimit) {
  const std::wstring over(kLineLimit + 5, L'a');
  EXPECT_EQ(answerText(over.c_str(), over.size()), std::string(kLineLimit, 'a'));
  std::wstring split(kLineLimit - 1, L'a');
  split += L'\u00e9';  // two bytes
  EXPECT_EQ(answerText(split.c_str(), split.size()), std::string(kLineLimit - 1, 'a'));
}

TEST_F(EditlineReaderTest, ThePromptIsDrawnFromTheFirstColumn) {
  EXPECT_EQ(type("x\r", "Which line--1,2, or 3"), "x");
  EXPECT_EQ(shown_.rfind("\rWhich line--1,2, or 3", 0), 0u) << ::testing::PrintToString(shown_);
}

// In a child process of its own, since the hang-up is noted for the whole process.
TEST_F(EditlineReaderTest, AHangUpIsEndOfInputNotedAsSIGHUP) {
  EXPECT_EXIT(
      {
        reopenTerminal();
        std::thread closer([&] {
          waitForEditingMode();
          ::close(master_);
        });
        const bool ended = reader_->readLine("") == std::nullopt;
        closer.join();
        ::_exit(ended && *endingSignal() == SIGHUP ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(EditlineReaderTest, AnEndingSignalEndsTheReadOnARowOfItsOwn) {
  EXPECT_EXIT(
      {
        reopenTerminal();
        watchEndingSignals();
        const pthread_t waiter = ::pthread_self();
        std::thread sender([&] {
          waitForEditingMode();
          if (::write(master_, "half", 4) != 4) ::_exit(2);
          // The signal comes once the reader has taken the keys and shown them on the row.
          if (!waitForShown("half")) ::_exit(3);
          // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread,cert-pos44-c): an ending signal, no kill
          ::pthread_kill(waiter, SIGTERM);
        });
        const bool ended = reader_->readLine("") == std::nullopt;
        sender.join();
        shown_ += drain();
        const bool ownRow = shown_.size() >= 6 && shown_.compare(shown_.size() - 6, 6, "half\r\n") == 0;
        termios modes{};
        ::tcgetattr(terminal_, &modes);
        ::_exit(ended && ownRow && *endingSignal() == SIGTERM && (modes.c_lflag & ICANON) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace poem
