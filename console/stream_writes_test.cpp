// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/stream_writes.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace poem {
namespace {

// A stream buffer with a put area of `size` bytes, which it empties into `written` when full
// and when flushed.
class SmallBuffer : public std::streambuf {
 public:
  explicit SmallBuffer(std::size_t size) : area_(size) { setp(area_.data(), area_.data() + size); }

  std::string written;

 protected:
  int_type overflow(int_type c) override {
    sync();
    if (!traits_type::eq_int_type(c, traits_type::eof())) written += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  int sync() override {
    written.append(pbase(), pptr());
    setp(area_.data(), area_.data() + area_.size());
    return 0;
  }

 private:
  std::vector<char> area_;
};

// Pieces that fit the put area, fill it exactly, or overrun it by a byte all arrive in order.
TEST(StreamWrites, EveryPieceArrivesWhereverThePutAreaEnds) {
  const std::vector<std::vector<std::string>> cases = {
      {"abc", "defgh"},          // the second piece fills the area exactly
      {"abcdefgh", "i"},         // a piece as large as the area, then one byte more
      {"abcdefghij"},            // larger than the area
      {"abcdefg", "", "h", ""},  // empty pieces anywhere
  };
  enum class Way { Pieces, Lines, LinesAtOnce };
  for (const auto& pieces : cases) {
    for (const Way way : {Way::Pieces, Way::Lines, Way::LinesAtOnce}) {
      const bool lines = way != Way::Pieces;
      SmallBuffer buffer(8);
      std::ostream out(&buffer);
      std::string expected;
      std::vector<std::string_view> all;
      for (const std::string& piece : pieces) {
        if (way == Way::Lines) putLine(out, piece);
        if (way == Way::Pieces) put(out, piece);
        all.push_back(piece);
        expected += lines ? piece + "\n" : piece;
      }
      if (way == Way::LinesAtOnce) putLines(out, all);
      flush(out);
      EXPECT_TRUE(out.good());
      EXPECT_EQ(buffer.written, expected)
          << (way == Way::Lines ? "as lines: " : way == Way::LinesAtOnce ? "all at once: " : "")
          << pieces.front();
    }
  }
}

}  // namespace
}  // namespace poem
