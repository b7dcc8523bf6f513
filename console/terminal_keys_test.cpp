// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/terminal_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace poem {
namespace {

std::vector<KeyPress> keysOf(const std::string& bytes) {
  TerminalKeys keys;
  std::vector<KeyPress> presses;
  for (char c : bytes) {
    KeyPress press;
    if (keys.feed(static_cast<unsigned char>(c), press)) presses.push_back(press);
  }
  EXPECT_FALSE(keys.midway()) << "bytes left half read";
  return presses;
}

KeyPress key(EditKey k) { return {k, 0}; }
KeyPress text(char32_t c) { return {EditKey::Insert, c}; }

TEST(TerminalKeys, KnownSequencesAndControlKeys) {
  struct Case {
    const char* bytes;
    EditKey key;
  };
  const Case cases[] = {
      {"\x1b[D", EditKey::Left},         {"\x1bOD", EditKey::Left},
      {"\x1b[C", EditKey::Right},        {"\x1bOC", EditKey::Right},
      {"\x1b[A", EditKey::HistoryUp},    {"\x1bOA", EditKey::HistoryUp},
      {"\x1b[B", EditKey::HistoryDown},  {"\x1bOB", EditKey::HistoryDown},
      {"\x1b[H", EditKey::Home},         {"\x1bOH", EditKey::Home},
      {"\x1b[1~", EditKey::Home},        {"\x1b[7~", EditKey::Home},
      {"\x1b[F", EditKey::End},          {"\x1bOF", EditKey::End},
      {"\x1b[4~", EditKey::End},         {"\x1b[8~", EditKey::End},
      {"\x1b[3~", EditKey::Delete},      {"\x1b[1;5D", EditKey::WordLeft},
      {"\x1b[1;3C", EditKey::WordRight}, {"\x1b" "b", EditKey::WordLeft},
      {"\x1b" "f", EditKey::WordRight},  {"\x1b" "d", EditKey::DeleteWordForward},
      {"\x1b\x7f", EditKey::DeleteWordBack},
      {"\x01", EditKey::Home},           {"\x05", EditKey::End},
      {"\x02", EditKey::Left},           {"\x06", EditKey::Right},
      {"\x0b", EditKey::KillToEnd},      {"\x15", EditKey::KillToStart},
      {"\x17", EditKey::DeleteWordBack}, {"\x04", EditKey::DeleteOrEnd},
      {"\x7f", EditKey::Backspace},      {"\x08", EditKey::Backspace},
      {"\r", EditKey::Enter},            {"\n", EditKey::Enter},
      {"\x10", EditKey::HistoryUp},      {"\x0e", EditKey::HistoryDown},
      {"\x19", EditKey::Yank},           {"\x14", EditKey::Transpose},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keysOf(c.bytes), std::vector<KeyPress>{key(c.key)}) << ::testing::PrintToString(c.bytes);
  }
}

TEST(TerminalKeys, SequencesThatEditNothingLeaveNoTrace) {
  const char* nearMisses[] = {
      "\x1bOP",      // F1
      "\x1b[11~",    // F1, another form
      "\x1b[24~",    // F12
      "\x1b[5~",     // Page Up
      "\x1b[6~",     // Page Down
      "\x1b[2~",     // Insert
      "\x1b[1;2A",   // Shift-Up
      "\x1b[1;5H",   // Ctrl-Home
      "\x1b[200~",   // start of a bracketed paste
      "\x1b[?1;2c",  // a device attributes report
      "\x1b[ q",     // a sequence with an intermediate byte
      "\x1bx",       // unbound Alt keys
      "\x1b" "a",  // NOLINT(bugprone-suspicious-missing-comma): ESC and a, apart from \x1ba
      "\x1b.",
      "\x1b\xc3\xa9",  // Alt-é
      "\x1b[1;2;3;4;5;6;7;8;9;10;11;12D",
  };
  for (const char* bytes : nearMisses) {
    EXPECT_EQ(keysOf(bytes), std::vector<KeyPress>{key(EditKey::Nothing)})
        << ::testing::PrintToString(bytes);
  }
}

TEST(TerminalKeys, ControlCharactersWithoutAKeyEditNothing) {
  for (int c = 0; c < 0x20; ++c) {
    if (c == 0x1b) continue;
    const std::vector<KeyPress> presses = keysOf(std::string(1, static_cast<char>(c)));
    ASSERT_EQ(presses.size(), 1u) << c;
    EXPECT_NE(presses[0].key, EditKey::Insert) << c;
  }
  // TAB, Ctrl-V (which would insert the next byte as it stands), Ctrl-L, Ctrl-C.
  for (const char* bytes : {"\t", "\x16", "\x0c", "\x03"}) {
    EXPECT_EQ(keysOf(bytes), std::vector<KeyPress>{key(EditKey::Nothing)})
        << ::testing::PrintToString(bytes);
  }
}

TEST(TerminalKeys, Utf8TextWholeAndInvalidBytesDropped) {
  EXPECT_EQ(keysOf("caf\xc3\xa9"), (std::vector<KeyPress>{text('c'), text('a'), text('f'),
                                                          text(0xe9)}));
  EXPECT_EQ(keysOf("\xe2\x82\xac\xf0\x9f\x8c\xb8"),
            (std::vector<KeyPress>{text(0x20ac), text(0x1f338)}));
  const char* invalid[] = {
      "\x80",              // a continuation byte alone
      "\xc0\xaf",          // overlong
      "\xe0\x80\xaf",      // overlong
      "\xed\xa0\x80",      // a surrogate
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
      "\xff",
      "\xc2\x9b",          // C1 CSI
      "\xc2\x85",          // C1 NEL
  };
  for (const char* bytes : invalid) {
    EXPECT_TRUE(keysOf(bytes).empty()) << ::testing::PrintToString(bytes);
  }
  // A character cut short gives way to the byte that interrupts it.
  EXPECT_EQ(keysOf("\xc3z"), std::vector<KeyPress>{text('z')});
}

TEST(TerminalKeys, InterruptedSequencesGiveWayToTheNextKey) {
  // ESC, then RETURN: the RETURN counts.
  EXPECT_EQ(keysOf("\x1b\r"), std::vector<KeyPress>{key(EditKey::Enter)});
  // ESC ESC [ D: the first ESC is dropped, the arrow counts.
  EXPECT_EQ(keysOf("\x1b\x1b[D"), std::vector<KeyPress>{key(EditKey::Left)});
  // A CSI broken by a control character.
  EXPECT_EQ(keysOf("\x1b[5\r"), std::vector<KeyPress>{key(EditKey::Enter)});
  // Text after a sequence is text again.
  EXPECT_EQ(keysOf("\x1b[5~x"), (std::vector<KeyPress>{key(EditKey::Nothing), text('x')}));
}

}  // namespace
}  // namespace poem
