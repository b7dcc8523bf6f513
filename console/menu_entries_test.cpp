// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/menu_entries.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "console/line_reader.hpp"
#include "testing/doubles.hpp"

namespace poem {
namespace {

// Checks the lookup of an answer and the listing of options against one shared constant table,
// whose last entry is hidden and must be skipped by both.
enum class Pick { First, Second, Hidden };

const MenuEntry<Pick> kEntries[] = {
    {"Aa", "     A--First", Pick::First},
    {"Bb", "     B--Second", Pick::Second},
    {"Qq", "     Q--Hidden", Pick::Hidden, false},
};

TEST(MenuEntries, EachLetterChoosesItsEntry) {
  const std::pair<const char*, Pick> accepted[] = {
      {"A", Pick::First}, {"a", Pick::First}, {"B", Pick::Second}, {"b", Pick::Second}};
  for (const auto& [answer, pick] : accepted) {
    // Pick is spelled out because template deduction does not look through the conversion from
    // array to span.
    EXPECT_EQ(chosenAction<Pick>(kEntries, answer), pick) << "answer \"" << answer << "\"";
  }
}

TEST(MenuEntries, NearMissesAndHiddenEntriesChooseNothing) {
  // "Q" and "q" match only the hidden entry; "" and "Aa" fail the one-character check before any
  // letter is compared, though "Aa" equals a whole `letters` string.
  for (const char* answer : {"Q", "q", "", " ", "AB", "A ", " a", "Aa", "C", "1"}) {
    EXPECT_EQ(chosenAction<Pick>(kEntries, answer), std::nullopt) << "answer \"" << answer << "\"";
  }
}

TEST(MenuEntries, OnlyShownEntriesAreListedInOrder) {
  std::istringstream in;
  std::ostringstream out;
  StreamLineReader reader(in, out, true);
  testing::FakeSleeper sleeper;
  Console console(reader, out, sleeper, Console::Options{});
  printEntries<Pick>(console, kEntries);
  EXPECT_EQ(out.str(), "     A--First\n     B--Second\n");
}

}  // namespace
}  // namespace poem
