// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/posix_console.hpp"

#include <pthread.h>

#include <csignal>

#include "console/posix_signals.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace poem {
namespace {

// Everything left on the descriptor once the reader has handed over.
std::string restOf(int fd) {
  std::string rest;
  char chunk[256];
  ssize_t count;
  while ((count = ::read(fd, chunk, sizeof chunk)) > 0) rest.append(chunk, static_cast<std::size_t>(count));
  return rest;
}

TEST(StandardInputBuffer, APipeKeepsWhatWasNotAnswered) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string script = "first\nsecond\nthird\n";
  ASSERT_EQ(::write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  ::close(fds[1]);
  StandardInputBuffer buffer(fds[0]);
  std::istream in(&buffer);
  std::ostringstream out;
  StreamLineReader reader(in, out, false);
  EXPECT_EQ(reader.readLine(""), "first");
  reader.handOver();
  EXPECT_EQ(restOf(fds[0]), "second\nthird\n");
  ::close(fds[0]);
}

// Input written into a pipe or a socket in pieces, with a pause before each, by a thread of its
// own; the writing end closes after the last piece.
class Feeder {
 public:
  Feeder(int fd, std::vector<std::string> pieces)
      : thread_([fd, pieces = std::move(pieces)] {
          for (const std::string& piece : pieces) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (std::size_t done = 0; done < piece.size();) {
              const ssize_t count = ::write(fd, piece.data() + done, piece.size() - done);
              if (count <= 0) break;
              done += static_cast<std::size_t>(count);
            }
          }
          ::close(fd);
        }) {}
  ~Feeder() { thread_.join(); }

 private:
  std::thread thread_;
};

// A pipe is looked into in blocks and a socket read a byte at a time; either way each answer is
// read as written, and what follows the last answer read is left for the next program.
TEST(StandardInputBuffer, APipeOrASocketGivesUpOnlyWhatWasAnswered) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::optional<std::string>> answers;
    std::string rest;
  };
  const std::string huge(1 << 20, 'w');
  std::string many;
  std::vector<std::optional<std::string>> manyAnswers;
  for (int i = 0; i < 9000; ++i) {
    many += "answer " + std::to_string(i) + "\n";
    if (i < 8000) manyAnswers.push_back("answer " + std::to_string(i));
  }
  const std::vector<Case> cases = {
      {"a line split across writes", {"fir", "st\nsec", "ond", "\nthird\n"}, {"first", "second"},
       "third\n"},
      {"a last line without newline", {"one\ntw", "o"}, {"one", "two", std::nullopt}, ""},
      {"CR LF", {"yes\r\nno\r\n", "rest\r\n"}, {"yes", "no"}, "rest\r\n"},
      {"a 1 MiB line, cut at the limit", {huge.substr(0, 1000), huge.substr(1000) + "\nafter\n"},
       {huge.substr(0, kLineLimit)}, "after\n"},
      {"answers past one block", {many}, manyAnswers, many.substr(many.find("answer 8000"))},
  };
  for (const bool socket : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (socket ? ", socket" : ", pipe"));
      int fds[2];
      ASSERT_EQ(socket ? ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) : ::pipe(fds), 0);
      Feeder feeder(fds[1], c.pieces);
      StandardInputBuffer buffer(fds[0]);
      std::istream in(&buffer);
      std::ostringstream out;
      StreamLineReader reader(in, out, false);
      for (const auto& answer : c.answers) EXPECT_TRUE(reader.readLine("") == answer);
      reader.handOver();
      EXPECT_EQ(restOf(fds[0]), c.rest);
      ::close(fds[0]);
    }
  }
}

TEST(StandardInputBuffer, AFileIsReadInBlocksAndGivesBackItsOffset) {
  char name[] = "/tmp/standard-input-XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ::unlink(name);
  std::string script;
  for (int i = 0; i < 5000; ++i) script += "answer " + std::to_string(i) + "\n";
  ASSERT_EQ(::write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
  ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
  StandardInputBuffer buffer(fd);
  std::istream in(&buffer);
  std::ostringstream out;
  StreamLineReader reader(in, out, false);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(reader.readLine(""));
  EXPECT_EQ(reader.readLine(""), "answer 2");
  reader.handOver();
  EXPECT_EQ(restOf(fd), script.substr(std::string("answer 0\nanswer 1\nanswer 2\n").size()));
  ::close(fd);
}

// A descriptor from which `script` is read: a pipe whose writer has closed, or a file.
int inputOf(const std::string& script, bool fromPipe) {
  int fd = -1;
  if (fromPipe) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    fd = fds[0];
    if (::write(fds[1], script.data(), script.size()) != static_cast<ssize_t>(script.size())) {
      return -1;
    }
    ::close(fds[1]);
  } else {
    char name[] = "/tmp/standard-input-XXXXXX";
    fd = ::mkstemp(name);
    ::unlink(name);
    if (::write(fd, script.data(), script.size()) != static_cast<ssize_t>(script.size()) ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
      return -1;
    }
  }
  return fd;
}

// Reads the first of three answers, takes SIGTERM and reads on; 0 when the read after the signal
// finds the input ended and the hand-over leaves the other two answers, the step that failed
// otherwise.
int answersAfterTheSignal(bool fromPipe) {
  watchEndingSignals();
  const int fd = inputOf("first\nsecond\nthird\n", fromPipe);
  if (fd < 0) return 1;
  StandardInputBuffer buffer(fd);
  std::istream in(&buffer);
  std::ostringstream out;
  StreamLineReader reader(in, out, false);
  if (reader.readLine("") != std::optional<std::string>("first")) return 2;
  if (std::raise(SIGTERM) != 0) return 5;
  if (reader.readLine("")) return 3;
  reader.handOver();
  return restOf(fd) == "second\nthird\n" && *endingSignal() == SIGTERM ? 0 : 4;
}

// An ending signal that comes while answers read in a block wait in the buffer ends the input
// there: no line read before the signal is answered after it, and the hand-over leaves them all
// for what runs next. Each in a child of its own, since the signal's note is the whole process's.
TEST(StandardInputBuffer, AnEndingSignalLeavesTheLinesHeldUnanswered) {
  for (const bool fromPipe : {false, true}) {
    EXPECT_EXIT(::_exit(answersAfterTheSignal(fromPipe)), ::testing::ExitedWithCode(0), "")
        << (fromPipe ? "pipe" : "file");
  }
}

// A file that is gone from its directory, open for reading and writing.
int anonymousFile() {
  char name[] = "/tmp/standard-output-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd >= 0) ::unlink(name);
  return fd;
}

std::string contentsOf(int fd) {
  ::lseek(fd, 0, SEEK_SET);
  return restOf(fd);
}

TEST(StandardOutputBuffer, WritesEveryPieceInOrderOnceFlushed) {
  const std::string large(1 << 20, 'x');
  const std::string nearlyFull((1 << 16) - 3, 'y');
  const std::vector<std::vector<std::string>> cases = {
      {"a prompt ", "answer", "\n", "\f"},
      {nearlyFull, "abcdef", "g"},
      {"before ", large, " after"},
      std::vector<std::string>(20000, "some words\n"),
  };
  for (const auto& pieces : cases) {
    const int fd = anonymousFile();
    ASSERT_GE(fd, 0);
    StandardOutputBuffer buffer(fd);
    std::ostream out(&buffer);
    std::string expected;
    for (const std::string& piece : pieces) {
      if (piece.size() == 1) {
        out.put(piece[0]);
      } else {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      }
      expected += piece;
    }
    if (expected.size() < (1 << 16)) {
      EXPECT_EQ(contentsOf(fd), "") << "written before the flush";
    }
    out.flush();
    EXPECT_TRUE(out.good());
    EXPECT_EQ(contentsOf(fd), expected);
    ::close(fd);
  }
}

TEST(StandardOutputBuffer, AFailedWriteReachesTheStream) {
  const int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  StandardOutputBuffer buffer(fd);
  std::ostream out(&buffer);
  out << "lost";
  EXPECT_TRUE(out.good());
  out.flush();
  EXPECT_TRUE(out.bad());
  ::close(fd);
}

// Sends SIGTERM to the calling thread after 50 ms, from a thread of its own.
std::thread signalSoon() {
  const pthread_t waiter = ::pthread_self();
  return std::thread([waiter] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread,cert-pos44-c): an ending signal, no kill
    ::pthread_kill(waiter, SIGTERM);
  });
}

TEST(EndingSignalWaits, AWaitOnAnEmptyPipeAndASleepEndAtTheSignal) {
  // Each in a child of its own, since the signal and its note are the whole process's. A wait
  // that the signal does not end fails by the alarm rather than hanging.
  EXPECT_EXIT(
      {
        ::alarm(10);
        watchEndingSignals();
        int fds[2];
        if (::pipe(fds) != 0) ::_exit(2);
        std::thread sender = signalSoon();
        StandardInputBuffer buffer(fds[0]);  // the writer stays open: nothing ends the pipe
        const bool ended = buffer.sgetc() == std::char_traits<char>::eof();
        sender.join();
        ::_exit(ended && *endingSignal() == SIGTERM ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        ::alarm(5);
        watchEndingSignals();
        std::thread sender = signalSoon();
        PosixSleeper().sleepSeconds(30);
        sender.join();
        ::_exit(*endingSignal() == SIGTERM ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // A signal that came just before the sleep leaves none.
  EXPECT_EXIT(
      {
        ::alarm(5);
        watchEndingSignals();
        if (std::raise(SIGTERM) != 0) ::_exit(2);
        PosixSleeper().sleepSeconds(30);
        ::_exit(*endingSignal() == SIGTERM ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace poem
