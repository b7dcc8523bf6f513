// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/prosody.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "platform/data_files.hpp"
#include "prosody/testing/patient_speech.hpp"

namespace poem {
namespace {

using Words = std::vector<std::string>;

TEST(SpokenWordsTest, SplitsLinesIntoTheWordsTheyAreSpokenAs) {
  const struct {
    const char* text;
    Words words;
  } cases[] = {
      {"DANDELIONS BLOOM", {"DANDELIONS", "BLOOM"}},
      {"  birds--they scatter,like sparks.", {"birds", "they", "scatter", "like", "sparks"}},
      {"JACK-O'-LANTERNS GRIN", {"JACK", "O", "LANTERNS", "GRIN"}},
      {"the cricket's song, the crickets' songs",
       {"the", "cricket's", "song", "the", "crickets", "songs"}},
      {"'rain.' said the 'tis", {"rain", "said", "the", "tis"}},
      {"don\u2019t \u201cstop\u201d", {"don't", "stop"}},  // typographic marks
      {"dash\u2014and on\u2026", {"dash", "and", "on"}},
      {"caf\u00e9 na\u00efve", {"caf\u00e9", "na\u00efve"}},
      {"in 2026", {"in", "twenty", "twenty", "six"}},
      {"at 7:05", {"at", "seven", "oh", "five"}},
      {"10,000 stars, 3,4", {"ten", "thousand", "stars", "three", "four"}},
      {"the 21st day, 4TH", {"the", "twenty", "first", "day", "fourth"}},
      {"3.14", {"three", "point", "one", "four"}},
      {"3rdly 5am", {"three", "rdly", "five", "am"}},
      {"'' - -- ...", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(spokenWords(c.text), c.words) << c.text;
}

// A dictionary of a few words and a pronouncer that says every other word with the syllables
// given to it, counting how often it is asked.
const char* const kLexicon =
    "one W AH1 N\n"
    "two T UW1\n"
    "do D UW1\n"
    "blue B L UW1\n"
    "fire F AY1 ER0\n"
    "fire(2) F AY1 R\n"
    "every EH1 V ER0 IY0\n"
    "every(2) EH1 V R IY0\n"
    "twenty T W EH1 N T IY0\n"
    "six S IH1 K S\n"
    "ooh UW1\n"
    "ooh(2) UW1 UW0 UW0\n";

class FakePronouncer : public Pronouncer {
 public:
  Pronunciation pronounce(std::string_view word) override {
    ++asked[std::string(word)];
    const auto known = said.find(std::string(word));
    return known != said.end() ? known->second : Pronunciation{1, "x"};
  }
  std::map<std::string, Pronunciation> said;
  std::map<std::string, int> asked;
};

class ProsodyTest : public ::testing::Test {
 protected:
  PronouncingDictionary dictionary{kLexicon};
  FakePronouncer pronouncer;
  Prosody prosody{dictionary, pronouncer};
};

TEST_F(ProsodyTest, ALineCountsTheReadingClosestToItsTarget) {
  const struct {
    const char* line;
    int target;
    int count;
  } cases[] = {
      {"one two", 5, 2},
      {"fire", 1, 1},
      {"fire", 2, 2},
      {"fire", 7, 2},
      {"fire every fire", 4, 4},  // 1 + 2 + 1
      {"fire every fire", 6, 6},  // 2 + 2 + 2 or 1 + 3 + 2
      {"fire every fire", 7, 7},  // 2 + 3 + 2
      {"fire every fire", 9, 7},
      {"fire every fire", 3, 4},  // the fewest is 4
      {"one one one one every", 7, 7},
      {"one one one one one every", 7, 7},
      {"one one one one one one every", 7, 8},
      {"", 5, 0},
      {"2026", 5, 5},  // twen-ty twen-ty six
  };
  for (const auto& c : cases) {
    EXPECT_EQ(prosody.lineSyllables(c.line, c.target), c.count) << c.line << " for " << c.target;
  }
}

TEST_F(ProsodyTest, OfTwoReadingsAsCloseTheFewerCounts) {
  // "ooh" is one syllable or three: "ooh ooh one one" reads as 4, 6 or 8.
  EXPECT_EQ(prosody.lineSyllables("ooh ooh one one", 5), 4);
  EXPECT_EQ(prosody.lineSyllables("ooh ooh one one", 6), 6);
  EXPECT_EQ(prosody.lineSyllables("ooh ooh one one", 7), 6);
  EXPECT_EQ(prosody.lineSyllables("ooh ooh one one", 9), 8);
}

TEST_F(ProsodyTest, WordsTheDictionaryLacksGoToThePronouncerAsWritten) {
  pronouncer.said["dragonfly"] = {3, "ay"};
  pronouncer.said["DRAGONFLY"] = {3, "ay"};
  EXPECT_EQ(prosody.lineSyllables("one dragonfly dragonfly", 7), 7);
  EXPECT_EQ(prosody.lineSyllables("DRAGONFLY", 3), 3);
  EXPECT_EQ(pronouncer.asked.count("one"), 0u);
  // The possessive of a word the dictionary lacks is its base pronounced and 's added, a syllable
  // after a sibilant; it is not its plural.
  pronouncer.said["fox"] = {1, "aa k s"};
  EXPECT_EQ(prosody.lineSyllables("fox's foxs", 3), 3);
  EXPECT_EQ(prosody.readings("fox's").readings, (std::vector<Pronunciation>{{2, "aa k s ah z"}}));
  EXPECT_GT(pronouncer.asked["fox"], 0);
  EXPECT_EQ(pronouncer.asked.count("fox's"), 0u);
}

TEST_F(ProsodyTest, RhymesCompareTheLastWordsFromTheirLastStressedVowels) {
  EXPECT_TRUE(prosody.rhymes("do", "two"));
  EXPECT_TRUE(prosody.rhymes("DO,", "I am blue!"));
  EXPECT_TRUE(prosody.rhymes("do", "do"));
  EXPECT_FALSE(prosody.rhymes("do", "one"));
  EXPECT_FALSE(prosody.rhymes("do", ""));
  EXPECT_FALSE(prosody.rhymes("--", "do"));
  EXPECT_TRUE(prosody.rhymes("twenty-six", "six"));
  EXPECT_TRUE(prosody.rhymes("26", "six"));
  EXPECT_TRUE(prosody.rhymes("every", "every"));

  // A word the dictionary lacks meets a dictionary word in the dictionary's phones.
  pronouncer.said["too"] = {1, "uw"};
  EXPECT_TRUE(prosody.rhymes("do", "too"));
  EXPECT_EQ(pronouncer.asked.count("do"), 0u);
  pronouncer.said["ado"] = {2, "uw"};
  EXPECT_TRUE(prosody.rhymes("ado", "blue"));
  pronouncer.said["adore"] = {2, "ao r"};
  EXPECT_FALSE(prosody.rhymes("blue", "adore"));
  pronouncer.said["grr"] = {0, ""};
  EXPECT_FALSE(prosody.rhymes("grr", "grr"));
}

// The vowel-group rule of the common syllable counters: the runs of a, e, i, o, u and y in each
// run of letters, less one for a final e, at least one. Used only to compare it with the checker.
int vowelGroupCount(std::string_view word) {
  int total = 0;
  std::string letters;
  const auto countPart = [&total](const std::string& part) {
    if (part.empty()) return;
    int groups = 0;
    bool inGroup = false;
    for (char c : part) {
      const bool vowel = std::string_view("aeiouy").find(c) != std::string_view::npos;
      if (vowel && !inGroup) ++groups;
      inGroup = vowel;
    }
    if (part.back() == 'e') --groups;
    total += std::max(groups, 1);
  };
  for (char c : word) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (c != '\'') {
      countPart(letters);
      letters.clear();
    }
  }
  countPart(letters);
  return total;
}

// Words that the CMU dictionary does not hold, counted by hand as they are said in American
// English. Left out because their count differs from speaker to speaker: "fireflies" (fire as one
// syllable or two), "Anneliese" (three in English, four in German).
const struct {
  const char* word;
  int syllables;
  const char* reason;
} kUnheldWords[] = {
    // Compounds: the syllables of their parts.
    {"dragonfly", 3, "drag-on-fly"},
    {"dragonflies", 3, "drag-on-flies"},
    {"windowpane", 3, "win-dow-pane"},
    {"moonbeam", 2, "moon-beam"},
    {"moonbeams", 2, "moon-beams"},
    {"raindrop", 2, "rain-drop"},
    {"snowdrift", 2, "snow-drift"},
    {"snowdrifts", 2, "snow-drifts"},
    {"dewdrop", 2, "dew-drop"},
    {"dewdrops", 2, "dew-drops"},
    {"treetop", 2, "tree-top"},
    {"treetops", 2, "tree-tops"},
    {"moonrise", 2, "moon-rise: the e is silent"},
    {"starlit", 2, "star-lit"},
    {"birdsongs", 2, "bird-songs"},
    {"bluebell", 2, "blue-bell"},
    {"bluebells", 2, "blue-bells"},
    {"bumblebee", 3, "bum-ble-bee: the le is a syllable"},
    {"bumblebees", 3, "bum-ble-bees"},
    {"woodsmoke", 2, "wood-smoke"},
    {"snowmelt", 2, "snow-melt"},
    {"thunderhead", 3, "thun-der-head"},
    {"thunderheads", 3, "thun-der-heads"},
    {"cornstalk", 2, "corn-stalk"},
    {"thistledown", 3, "this-tle-down"},
    {"lamplit", 2, "lamp-lit"},
    {"lamplight", 2, "lamp-light"},
    {"hoarfrost", 2, "hoar-frost"},
    // Possessives: 's is a syllable of its own only after a hissing sound.
    {"bluebird's", 2, "blue-bird's"},
    {"autumn's", 2, "au-tumn's"},
    {"fox's", 2, "fox-'s after the x"},
    {"wren's", 1, "wren's"},
    {"tomorrow's", 3, "to-mor-row's"},
    {"scarecrow's", 2, "scare-crow's"},
    {"dragonfly's", 3, "drag-on-fly's"},
    {"meadowlark's", 3, "mead-ow-lark's"},
    {"chickadee's", 3, "chick-a-dee's"},
    {"bumblebee's", 3, "bum-ble-bee's"},
    {"Marisol's", 3, "Ma-ri-sol's"},
    {"Haruki's", 3, "Ha-ru-ki's"},
    {"Priya's", 2, "Pri-ya's"},
    {"Persephone's", 4, "Per-seph-o-ne's"},
    // Hyphenated words: each part counted on its own.
    {"forget-me-not", 4, "for-get me not"},
    {"forget-me-nots", 4, "for-get me nots"},
    {"will-o'-the-wisp", 4, "will o' the wisp"},
    {"jack-in-the-pulpit", 5, "jack in the pul-pit"},
    {"sun-warmed", 2, "sun warmed"},
    {"rain-soaked", 2, "rain soaked"},
    {"moon-white", 2, "moon white"},
    {"ice-cold", 2, "ice cold"},
    {"snow-capped", 2, "snow capped"},
    {"wind-blown", 2, "wind blown"},
    {"half-asleep", 3, "half a-sleep"},
    {"dew-wet", 2, "dew wet"},
    // Plurals and past tenses of dictionary words: -ed is a syllable only after t or d.
    {"tumbleweeds", 3, "tum-ble-weeds"},
    {"sandbars", 2, "sand-bars"},
    {"wrens", 1, "wrens"},
    {"sandpipers", 3, "sand-pi-pers"},
    {"pinecones", 2, "pine-cones"},
    {"snowbanks", 2, "snow-banks"},
    {"nightjars", 2, "night-jars"},
    {"foxgloves", 2, "fox-gloves"},
    {"cattails", 2, "cat-tails"},
    {"puddled", 2, "pud-dled"},
    {"glimmered", 2, "glim-mered"},
    {"rustled", 2, "rus-tled"},
    {"petaled", 2, "pet-aled"},
    {"mossed", 1, "mossed"},
    {"dappled", 2, "dap-pled"},
    {"quailed", 1, "quailed"},
    {"icicled", 3, "i-ci-cled"},
    {"snowshoed", 2, "snow-shoed"},
    {"gladed", 2, "glad-ed after the d"},
    {"mooned", 1, "mooned"},
    {"acorned", 2, "a-corned"},
    {"blizzarded", 3, "bliz-zard-ed after the d"},
    {"sleeted", 2, "sleet-ed after the t"},
    {"rainbowed", 2, "rain-bowed"},
    {"fogged", 1, "fogged"},
    // Names.
    {"Aoife", 2, "Ee-fa"},
    {"Saoirse", 2, "Seer-sha"},
    {"Haruki", 3, "Ha-ru-ki"},
    {"Marisol", 3, "Ma-ri-sol"},
    {"Persephone", 4, "Per-seph-o-ne"},
    {"Esperanza", 4, "Es-pe-ran-za"},
    {"Priya", 2, "Pri-ya"},
};

TEST(ProsodyQualityTest, CountsWordsTheDictionaryLacksAsTheyAreSaid) {
  const PronouncingDictionary dictionary = PronouncingDictionary::load(suiteDataFile(kDictionaryTableName));
  const std::unique_ptr<Pronouncer> espeak = openEspeak(testing::patientEspeak());
  Prosody prosody(dictionary, *espeak);
  int vowelGroupsRight = 0;
  for (const auto& w : kUnheldWords) {
    EXPECT_EQ(prosody.lineSyllables(w.word, w.syllables), w.syllables)
        << w.word << ": " << w.reason;
    if (vowelGroupCount(w.word) == w.syllables) ++vowelGroupsRight;
  }
  const int words = static_cast<int>(std::size(kUnheldWords));
  EXPECT_GE(words, 60);
  std::cout << "The vowel-group rule counts " << vowelGroupsRight << " of these " << words
            << " words right.\n";
  RecordProperty("vowel_group_rule_right", vowelGroupsRight);
}

}  // namespace
}  // namespace poem
