// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/checker.hpp"

#include <gtest/gtest.h>


namespace poem {
namespace {


// A dictionary of a few words, two of them with two readings, and a pronouncer that says every
// other word in one syllable.
const char* const kLexicon =
    "one W AH1 N\n"
    "fire F AY1 ER0\n"
    "fire(2) F AY1 R\n"
    "every EH1 V ER0 IY0\n"
    "every(2) EH1 V R IY0\n"
    "ooh UW1\n"
    "ooh(2) UW1 UW0 UW0\n"
    "twenty T W EH1 N T IY0\n"
    "six S IH1 K S\n";

class OneSyllable : public Pronouncer {
 public:
  // The braces fill the syllable count, 1, and the rhyme. A word missing from kLexicon, such as
  // "in", therefore counts as 1 and shows as "[guessed]".
  Pronunciation pronounce(std::string_view) override { return {1, "x"}; }
};

// Targets within reach are met exactly: for 6, "fire every fire" is 2 + 3 + 1, the earlier words
// taking their longer readings. Targets out of reach get the nearest total: 9 gets the most there
// is, 2 + 3 + 2 = 7, and seven words with a target of 7 get the fewest, 6 + 2 = 8.
TEST(CountLineTest, EachWordTakesTheReadingThatGivesTheLinesCount) {
  const PronouncingDictionary dictionary{kLexicon};
  OneSyllable pronouncer;
  Prosody prosody{dictionary, pronouncer};
  const struct {
    const char* line;
    int target;
    // The reading counted comes first and the other after "or", so "fire 2 or 1" means that 2 went
    // into the total.
    const char* working;
  } cases[] = {
      {"fire every fire", 4, "line 1, 4 of 4: fire 1 or 2, every 2 or 3, fire 1 or 2"},
      {"fire every fire", 6, "line 1, 6 of 6: fire 2 or 1, every 3 or 2, fire 1 or 2"},
      {"fire every fire", 9, "line 1, 7 of 9: fire 2 or 1, every 3 or 2, fire 2 or 1"},
      {"one one one one one one every", 7,
       "line 1, 8 of 7: one 1, one 1, one 1, one 1, one 1, one 1, every 2 or 3"},
      {"ooh", 2, "line 1, 1 of 2: ooh 1 or 3"},  // 1 and 3 as close: the fewer
      {"ooh", 3, "line 1, 3 of 3: ooh 3 or 1"},
      {"ooh fire", 4, "line 1, 4 of 4: ooh 3 or 1, fire 1 or 2"},
      {"in 2026, one", 7, "line 1, 7 of 7: in 1 [guessed], 2026 5 [twenty twenty-six], one 1"},
      {"", 5, "line 1, 0 of 5:"},
  };
  for (const auto& c : cases) {
    const CountedLine line = countLine(c.line, c.target, prosody);
    EXPECT_EQ(workingLine(1, line), c.working) << c.line << " for " << c.target;
    // The total worked out word by word must agree with the one lineSyllables gives for the same
    // text and target.
    EXPECT_EQ(line.syllables, prosody.lineSyllables(c.line, c.target)) << c.line;
    int sum = 0;
    for (const CountedWord& word : line.words) sum += word.counted;
    EXPECT_EQ(sum, line.syllables) << c.line;
  }
}

TEST(CountLineTest, AWordTheDictionaryLacksSaysHowItWasCounted) {
  // Built by hand, so only the wording is tested: the total of 4 is printed as stored, though the
  // words add up to 7, and the target of 0 leaves out the "of" part. An empty note falls back to
  // the name of the source, as in "[made]".
  const CountedLine line{"", 4, 0,
                         {{"snowlight", {2}, 2, WordSource::Made, "snow+light"},
                          {"cats", {1}, 1, WordSource::Derived, "plural of cat"},
                          {"sunfire", {2, 3}, 2, WordSource::Made, ""},
                          {"Aoife", {2}, 2, WordSource::Guessed, ""}}};
  EXPECT_EQ(workingLine(2, line),
            "line 2, 4: snowlight 2 [snow+light], cats 1 [plural of cat], sunfire 2 or 3 [made], "
            "Aoife 2 [guessed]");
}

}  // namespace
}  // namespace poem
