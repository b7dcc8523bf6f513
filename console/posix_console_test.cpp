#include "console/posix_console.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <string>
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

}  // namespace
}  // namespace poem
