// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's clear from the terminfo descriptions Debian's ncurses-base installs.
#include "console/terminal_clear.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace poem {
namespace {

TEST(TerminalClear, ComesFromTheDescriptionOfTerm) {
  struct Case {
    const char* term;
    const char* clear;
  };
  const Case cases[] = {
      {"xterm", "\x1b[H\x1b[2J"},
      {"linux", "\x1b[H\x1b[J"},
      {"vt100", "\x1b[H\x1b[J"},  // described with a delay of 50 ms, which is left out
      {"dumb", ""},
      {"", ""},
      {nullptr, ""},
      {"no-such-terminal", ""},
      {"../../etc/passwd", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalClear(c.term, STDOUT_FILENO), c.clear) << (c.term ? c.term : "(null)");
  }
}

TEST(TerminalClear, DelaysAreLeftOut) {
  const std::pair<const char*, const char*> cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"$<2*/>\x1b[2J$<5>x", "\x1b[2Jx"},
      {"\x1b[2J", "\x1b[2J"},
      {"$<unended", "$<unended"},
      {"", ""},
  };
  for (const auto& [capability, sent] : cases) EXPECT_EQ(withoutDelays(capability), sent);
}

}  // namespace
}  // namespace poem
