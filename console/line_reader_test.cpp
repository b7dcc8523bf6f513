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

TEST(ReadAnswerLine, KeepsAtMostTheLimitOfALineAndDropsTheRest) {
  const std::string full(kLineLimit, 'a');
  const struct {
    std::string what;
    std::string bytes;
    std::vector<std::string> answers;
  } cases[] = {
      {"a line at the limit", full + "\nnext\n", {full, "next"}},
      {"a line at the limit, CR LF", full + "\r\nnext", {full, "next"}},
      {"a byte more", full + "b\nnext\n", {full, "next"}},
      {"a byte more, CR LF", full + "b\r\nnext\n", {full, "next"}},
      {"a carriage return past the limit", full + "\rb\n", {full}},
      {"three times the limit", full + full + full + "\nnext\n", {full, "next"}},
      {"more than the limit, then the input ends", full + full, {full}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.bytes);
    std::vector<std::string> answers;
    for (std::string line; readAnswerLine(in, line);) answers.push_back(line);
    EXPECT_EQ(answers, c.answers) << c.what;
  }
}

// A stream buffer whose reads fail for want of memory.
class ExhaustedBuffer : public std::streambuf {
 protected:
  int_type underflow() override { throw std::bad_alloc(); }
};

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
