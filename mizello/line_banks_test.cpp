// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/line_banks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "prosody/checker.hpp"
#include "prosody/testing/patient_speech.hpp"

namespace poem {
namespace {

// Checks the line banks as data: the characters and length of the text, repeats across banks,
// syllable counts and the positions that exist. Three of the four tests that read lines fetch
// banks through lineBank, two of them walking kSeasons by positions 1 to 3. The names given here
// appear in failure messages alone, so a failing line can be traced to its season and position.
const char* seasonName(Season season) {
  switch (season) {
    case Season::Spring: return "spring";
    case Season::Summer: return "summer";
    case Season::Fall: return "fall";
    case Season::Winter: return "winter";
  }
  // Reached only by a value outside the four enumerators, since each case returns.
  return "?";
}

bool allowedCharacter(char c) { return (c >= 'A' && c <= 'Z') || c == ' ' || c == '\'' || c == '-'; }

TEST(LineBanks, EveryLineIsCapitalsBlanksApostrophesAndHyphensOf13To33Characters) {
  // Declared outside the loops, so a line repeated in another season or position is caught as well
  // as one repeated within its own bank.
  std::set<std::string> seen;
  for (Season season : kSeasons) {
    for (int position = 1; position <= 3; ++position) {
      const LineBank& bank = lineBank(season, position);
      for (std::size_t k = 0; k < bank.size(); ++k) {
        const std::string line(bank[k]);
        SCOPED_TRACE(std::string(seasonName(season)) + " position " + std::to_string(position) +
                     " line " + std::to_string(k + 1) + ": \"" + line + "\"");
        EXPECT_GE(line.size(), 13u);
        EXPECT_LE(line.size(), 33u);
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), allowedCharacter));
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        EXPECT_EQ(line.find("  "), std::string::npos);
        // The second member of insert's result is false when the text was already in the set.
        EXPECT_TRUE(seen.insert(line).second) << "the line stands in two places";
      }
    }
  }
  // 4 seasons times 3 positions times 6 lines make 72; one repeated line would leave 71.
  EXPECT_EQ(seen.size(), 72u);
}

TEST(LineBanks, TheFourExamplesStandInThePositionOneBanks) {
  struct Example {
    Season season;
    const char* line;
  };
  const Example examples[] = {
      {Season::Spring, "DANDELIONS BLOOM"},
      {Season::Summer, "SITTING IN THE SUN"},
      {Season::Fall, "ABANDONED GARDENS"},
      {Season::Winter, "SAFE AND WARM INSIDE"},
  };
  for (const Example& example : examples) {
    const LineBank& bank = lineBank(example.season, 1);
    EXPECT_NE(std::find(bank.begin(), bank.end(), example.line), bank.end())
        << example.line << " in the " << seasonName(example.season) << " bank of position 1";
  }
}

TEST(LineBanks, EveryLineHasTheSyllablesOfItsPosition) {
  // Set up once before the loops, so the same prosody counts every bank.
  InstalledProsody installed{testing::patientSources()};
  for (Season season : kSeasons) {
    for (int position = 1; position <= 3; ++position) {
      const int syllables = position == 2 ? 7 : 5;
      for (std::string_view line : lineBank(season, position)) {
        EXPECT_EQ(installed.prosody().lineSyllables(line, syllables), syllables)
            << seasonName(season) << " position " << position << ": " << line;
      }
    }
  }
}

TEST(LineBanks, OnlyPositionsOneToThreeHaveBanks) {
  // 0 and 4 are the direct neighbours of the valid range; -1 covers a negative position.
  for (int position : {0, 4, -1}) {
    EXPECT_THROW(lineBank(Season::Spring, position), std::out_of_range) << position;
  }
}

}  // namespace
}  // namespace poem
