// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/poem_lines.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

using Lines = std::vector<std::string>;

// The tests lay out poem files in a temporary tree and compare what readPoemLines returns, or the
// reason it throws, with tables of expected results. failure() turns the exception into a string,
// so a file that reads when it should not gives "" and fails the comparison. An exception of
// another type is not caught there and fails the test.
class PoemLinesTest : public ::testing::Test {
 protected:
  // The reason readPoemLines gives for `path`, or "" when it reads.
  static std::string failure(const std::string& path, std::size_t count) {
    try {
      readPoemLines(path, count);
      return "";
    } catch (const UnreadablePoem& error) {
      return error.what();
    }
  }

  const testing::TempTree tree;
};

TEST_F(PoemLinesTest, ReadsLinesAsTheLineEditorDoes) {
  const struct {
    const char* bytes;
    Lines lines;
  } cases[] = {
      {"one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
      {"one\ntwo\nthree\n", {"one", "two", "three"}},
      {"one\r\ntwo\nthree", {"one", "two", "three"}},  // the last line without its end
      {"one\r\n\r\nthree\r\nfour\r\n", {"one", "", "three"}},
      {"a\rb\r\r\nc\r\n\r\n", {"a\rb\r", "c", ""}},  // only the CR before LF ends a line
      {"one\ntwo\nthree\r", {"one", "two", "three\r"}},
  };
  // Three lines are asked for in each case, so the input with a fourth line also shows that the
  // surplus is left out.
  for (const auto& c : cases) {
    testing::writeFile(tree / "poem.POM", c.bytes);
    EXPECT_EQ(readPoemLines(tree / "poem.POM", 3), c.lines) << c.bytes;
  }
}

TEST_F(PoemLinesTest, FewerLinesThanTheFormCannotBeRead) {
  const struct {
    const char* bytes;
    const char* reason;
  } cases[] = {
      {"", "it ends after 0 lines, the form has 3"},
      {"one\r\ntwo\r\n", "it ends after 2 lines, the form has 3"},
      {"one\ntwo", "it ends after 2 lines, the form has 3"},
  };
  for (const auto& c : cases) {
    testing::writeFile(tree / "short.POM", c.bytes);
    EXPECT_EQ(failure(tree / "short.POM", 3), c.reason) << c.bytes;
  }
}

TEST_F(PoemLinesTest, ALineOverSixtyFourKibibytesCannotBeRead) {
  // Exactly at the limit: the three lines end in CR LF, in LF and at the end of the file, so the
  // bytes of a line's end must not count towards its length.
  const std::string longest(kLongestPoemLine, 'a');
  testing::writeFile(tree / "edge.POM", longest + "\r\n" + longest + "\n" + longest);
  EXPECT_EQ(readPoemLines(tree / "edge.POM", 3), (Lines{longest, longest, longest}));

  // The second line is too long by one byte before CR LF, by two bytes at the end of the file, and
  // by one byte there.
  for (const std::string& bytes : {"one\r\n" + longest + "a\r\nthree\r\n",
                                   "one\r\n" + longest + "aa", "one\r\n" + longest + "a"}) {
    testing::writeFile(tree / "long.POM", bytes);
    EXPECT_EQ(failure(tree / "long.POM", 3), "line 2 is longer than 65536 bytes");
  }
  // Lines after the form's are never read.
  testing::writeFile(tree / "tail.POM", "one\ntwo\n" + std::string(1 << 20, 'x'));
  EXPECT_EQ(readPoemLines(tree / "tail.POM", 2), (Lines{"one", "two"}));
}

TEST_F(PoemLinesTest, OnlyARegularFileIsRead) {
  // This pipe has no writer, so a plain blocking open for reading would hang the test here.
  ASSERT_EQ(::mkfifo((tree / "pipe.POM").c_str(), 0600), 0);
  EXPECT_EQ(failure(tree / "pipe.POM", 3), "it is not a regular file");  // without waiting
  EXPECT_EQ(failure(tree.path(), 3), "it is a directory");
  EXPECT_EQ(failure(tree / "missing.POM", 3), "No such file or directory");
  EXPECT_EQ(failure(tree / "missing/poem.POM", 3), "No such file or directory");
  EXPECT_EQ(failure("/dev/null", 3), "it is not a regular file");
}

}  // namespace
}  // namespace poem
