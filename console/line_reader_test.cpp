// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/line_reader.hpp"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "testing/doubles.hpp"

namespace poem {
namespace {

// Checks how readAnswerLine splits input into lines, and that an exception from the stream buffer
// passes out through the console. One table of inputs and expected answers runs through a string
// stream, whose bytes are taken a run at a time, and through a source that yields single bytes, so
// both paths of the reader must agree.
struct LineCase {
  std::string what;
  std::string bytes;
  std::vector<std::string> answers;
};

std::vector<LineCase> limitCases() {
  const std::string full(kLineLimit, 'a');
  // The reader holds kLineLimit + 1 bytes, so the CR of `full` + CR LF is still seen and dropped
  // as part of the line end. In `full` + CR + "b" the b marks the line as cut, and the CR goes
  // with the trim to kLineLimit instead.
  return {
      {"a line at the limit", full + "\nnext\n", {full, "next"}},
      {"a line at the limit, CR LF", full + "\r\nnext", {full, "next"}},
      {"a byte more", full + "b\nnext\n", {full, "next"}},
      {"a byte more, CR LF", full + "b\r\nnext\n", {full, "next"}},
      {"a carriage return past the limit", full + "\rb\n", {full}},
      {"three times the limit", full + full + full + "\nnext\n", {full, "next"}},
      {"more than the limit, then the input ends", full + full, {full}},
  };
}

std::vector<std::string> answersOf(std::istream& in) {
  std::vector<std::string> answers;
  // An empty line still returns true and is kept as an answer; only input that ends before a line
  // begins stops the loop.
  for (std::string line; readAnswerLine(in, line);) answers.push_back(line);
  return answers;
}

TEST(ReadAnswerLine, KeepsAtMostTheLimitOfALineAndDropsTheRest) {
  for (const auto& c : limitCases()) {
    std::istringstream in(c.bytes);
    EXPECT_EQ(answersOf(in), c.answers) << c.what;
  }
}

// A stream buffer that keeps no get area: every byte comes through underflow and uflow.
class UnbufferedSource : public std::streambuf {
 public:
  explicit UnbufferedSource(std::string bytes) : bytes_(std::move(bytes)) {}

 protected:
  // Must not advance: the reader peeks with sgetc, then consumes the same byte with sbumpc, which
  // comes to uflow.
  int_type underflow() override {
    return next_ < bytes_.size() ? traits_type::to_int_type(bytes_[next_]) : traits_type::eof();
  }
  int_type uflow() override {
    const int_type c = underflow();
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++next_;
    return c;
  }

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

TEST(ReadAnswerLine, AStreamBufferWithoutAGetAreaGivesTheSameLines) {
  std::vector<LineCase> cases = limitCases();
  cases.push_back({"short lines, CR LF and a last line without newline", "one\r\n\ntwo\nthree",
                   {"one", "", "two", "three"}});
  for (const auto& c : cases) {
    UnbufferedSource source(c.bytes);
    std::istream in(&source);
    EXPECT_EQ(answersOf(in), c.answers) << c.what;
  }
}

// A stream buffer whose reads fail for want of memory.
class ExhaustedBuffer : public std::streambuf {
 protected:
  int_type underflow() override { throw std::bad_alloc(); }
};

// The reader calls the stream buffer directly; the istream's own extraction would catch the
// exception and set badbit.
TEST(StreamLineReader, AFailedAllocationIsNoEndOfInput) {
  ExhaustedBuffer buffer;
  std::istream in(&buffer);
  std::ostringstream out;
  testing::FakeSleeper sleeper;
  StreamConsole streams(in, out, sleeper);
  EXPECT_THROW(streams.console.ask("? "), std::bad_alloc);
}

}  // namespace
}  // namespace poem
