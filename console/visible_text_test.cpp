// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/visible_text.hpp"

#include <gtest/gtest.h>

namespace poem {
namespace {

// Holds the visible form to tables of texts that must change and texts that must not, then checks
// the lead-byte lengths the decoder starts from. Both text tables go through visibleText,
// needsVisibleForm and visibleForm, so the three must agree on each entry. Each case stands alone,
// with a fresh scratch string.
TEST(VisibleText, ControlsAndBrokenBytesBecomeVisible) {
  struct Case {
    std::string_view text;
    std::string_view shown;
  };
  // The NUL case gives its length, since a view made from the bare literal would end at the NUL.
  // "31m" is a literal of its own because \x9b would otherwise take 3 and 1 as further hex digits.
  const Case cases[] = {
      {"\x1b]0;title\x07", "^[]0;title^G"},
      {"\x1b[2J", "^[[2J"},
      {std::string_view("a\0b", 3), "a^@b"},
      {"\x01\x1f", "^A^_"},
      {"\r", "^M"},
      {"\x7f", "^?"},
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},  // C1 CSI
      {"\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},
      {"\xff", "\\xff"},
      {"caf\xe9", "caf\\xe9"},               // Latin-1, not UTF-8
      {"\xc3", "\\xc3"},                     // cut short at the end
      {"\xc3z", "\\xc3z"},                   // cut short by a byte
      {"\xc0\xaf", "\\xc0\\xaf"},            // overlong
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},   // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},   // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\x80x", "\\x80x"},                   // a continuation byte alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(visibleText(c.text), c.shown) << ::testing::PrintToString(std::string(c.text));
    EXPECT_TRUE(needsVisibleForm(c.text)) << ::testing::PrintToString(std::string(c.text));
    std::string scratch;
    EXPECT_EQ(visibleForm(c.text, scratch), c.shown);
  }
}

TEST(VisibleText, PrintableTextStandsAsItIs) {
  // A caret or backslash already in the text is not escaped, so a typed "^[" and a shown ESC look
  // alike.
  const std::string_view plain[] = {
      "",
      "Birds in sunlight do",
      "tab\there",
      "caf\xc3\xa9 \xc3\xbc\xc3\x9f",          // é ü ß
      "\xc2\xa0\xc2\xbf",                      // U+00A0 and ¿, the first after the C1 controls
      "\xe2\x82\xac \xe6\xb0\xb4",             // € 水
      "\xf0\x9f\x8c\xb8",                      // U+1F338
      "\xf4\x8f\xbf\xbf",                      // U+10FFFF
      "back\\slash ^caret",
  };
  for (std::string_view text : plain) {
    EXPECT_EQ(visibleText(text), text) << ::testing::PrintToString(std::string(text));
    EXPECT_FALSE(needsVisibleForm(text)) << ::testing::PrintToString(std::string(text));
    std::string scratch;
    // Equal contents would hold for a copy too; equal pointers show that scratch was not used.
    EXPECT_EQ(visibleForm(text, scratch).data(), text.data()) << "copied";
  }
}

TEST(Utf8, TheLeadByteGivesTheLength) {
  // Values on both sides of each limit: 0xc1 could only start an overlong form (0xc1 0xbf would be
  // 0x7f), and 0xf5 starts at 0x140000, past U+10FFFF.
  const std::pair<unsigned char, std::size_t> cases[] = {
      {0x00, 1}, {'a', 1}, {0x7f, 1}, {0x80, 0}, {0xbf, 0}, {0xc0, 0}, {0xc1, 0}, {0xc2, 2},
      {0xdf, 2}, {0xe0, 3}, {0xef, 3}, {0xf0, 4}, {0xf4, 4}, {0xf5, 0}, {0xff, 0},
  };
  // As an int the byte prints as a number, not as a raw character.
  for (const auto& [lead, length] : cases) EXPECT_EQ(utf8Length(lead), length) << int{lead};
}

}  // namespace
}  // namespace poem
