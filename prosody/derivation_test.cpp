// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's counts where people disagree and for words no dictionary holds, on the shipped
// dictionary. Every count here is established by hand, as the words are said in American
// English, or by the rule the comment names; none is taken from the checker's own output.
#include "prosody/derivation.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/data_files.hpp"
#include "prosody/checker.hpp"
#include "prosody/prosody.hpp"

namespace poem {
namespace {

// A pronouncer that must not be needed: every word here is held or derived.
class RefusingPronouncer : public Pronouncer {
 public:
  Pronunciation pronounce(std::string_view word) override {
    ADD_FAILURE() << "the speech library was asked for " << word;
    return {};
  }
};

class ShippedProsodyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dictionary = new PronouncingDictionary(
        PronouncingDictionary::load(suiteDataFile(kDictionaryTableName)));
  }
  static void TearDownTestSuite() { delete dictionary; }

  static PronouncingDictionary* dictionary;
  RefusingPronouncer pronouncer;
  Prosody prosody{*dictionary, pronouncer};

  // Whether a line of `word` alone keeps a target of `count` syllables.
  bool accepts(const std::string& word, int count) {
    return prosody.lineSyllables(word, count) == count;
  }
  std::set<int> counts(const std::string& word) {
    std::set<int> out;
    for (const Pronunciation& p : prosody.readings(word).readings) out.insert(p.syllables);
    return out;
  }
};

PronouncingDictionary* ShippedProsodyTest::dictionary = nullptr;

// Words said two ways (or three): every common reading keeps a line's target, and the counts
// one below the fewest and one above the most, which nobody says, do not.
TEST_F(ShippedProsodyTest, EveryCommonReadingOfADisputedWordIsAcceptedAndNoNearMiss) {
  const struct {
    const char* word;
    std::set<int> said;  // by hand
  } cases[] = {
      {"every", {2, 3}},       {"fire", {1, 2}},         {"hour", {1, 2}},
      {"flower", {1, 2}},      {"power", {1, 2}},        {"tired", {1, 2}},
      {"desire", {2, 3}},      {"family", {2, 3}},       {"different", {2, 3}},
      {"naturally", {3, 4}},   {"temperature", {3, 4}},  {"memory", {2, 3}},
      {"history", {2, 3}},     {"mystery", {2, 3}},      {"camera", {2, 3}},
      {"favorite", {2, 3}},    {"several", {2, 3}},      {"general", {2, 3}},
      {"interest", {2, 3}},    {"battery", {2, 3}},      {"factory", {2, 3}},
      {"violet", {2, 3}},      {"probably", {2, 3}},     {"actually", {2, 3, 4}},
      {"usually", {3, 4}},     {"especially", {3, 4}},   {"jewelry", {2, 3}},
      {"restaurant", {2, 3}},  {"separate", {2, 3}},     {"natural", {2, 3}},
      {"average", {2, 3}},     {"interesting", {3, 4}},  {"poem", {2}},
      {"orange", {2}},         {"evening", {2}},         {"quiet", {2}},
      {"lion", {2}},           {"really", {2}},          {"business", {2}},
      {"library", {3}},        {"beautiful", {3}},       {"wednesday", {2}},
      {"chocolate", {2, 3}},   {"devilish", {2, 3}},     {"decorative", {3, 4}},
  };
  for (const auto& c : cases) {
    for (int count : c.said) EXPECT_TRUE(accepts(c.word, count)) << c.word << " as " << count;
    EXPECT_FALSE(accepts(c.word, *c.said.begin() - 1)) << c.word << " as one less";
    EXPECT_FALSE(accepts(c.word, *c.said.rbegin() + 1)) << c.word << " as one more";
  }
  // The line of the complaint: five as most people say it.
  EXPECT_EQ(prosody.lineSyllables("every quiet night", 5), 5);
  EXPECT_EQ(prosody.lineSyllables("every quiet night", 6), 6);
}

// Contractions and names with apostrophes: looked up as written first ("who're" is not
// "whore"); those the dictionary lacks by the clitic's rule, counted by hand.
TEST_F(ShippedProsodyTest, ContractionsCountAsTheyAreSaid) {
  const struct {
    const char* word;
    int syllables;
    WordSource source;
  } cases[] = {
      {"who're", 2, WordSource::Dictionary},   {"there'd", 1, WordSource::Dictionary},
      {"o'hare", 2, WordSource::Dictionary},   {"couldn't", 2, WordSource::Dictionary},
      {"wouldn't", 2, WordSource::Dictionary}, {"doesn't", 2, WordSource::Dictionary},
      {"shouldn't", 2, WordSource::Dictionary}, {"wasn't", 2, WordSource::Dictionary},
      {"'tis", 1, WordSource::Dictionary},     {"o'clock", 2, WordSource::Dictionary},
      {"y'all", 1, WordSource::Dictionary},    {"ma'am", 1, WordSource::Dictionary},
      {"d'angelo", 4, WordSource::Dictionary},
      {"Who\u2019re", 2, WordSource::Dictionary},  // the typographic apostrophe
      {"moon'll", 2, WordSource::Derived},     // moon-'ll: after a consonant, a syllable
      {"wind'll", 2, WordSource::Derived},
      {"tree'd", 1, WordSource::Derived},      // after a vowel, 'd is a D
      {"snow'd", 1, WordSource::Derived},
      {"rain've", 2, WordSource::Derived},     // rain-'ve
      {"O'Rowan", 3, WordSource::Derived},     // O-ROW-an
      {"ev'ry", 2, WordSource::Derived},       // a vowel left out: the shorter reading
      {"heav'n", 1, WordSource::Derived},      // heaven less a syllable
      {"pow'r", 1, WordSource::Derived},
      {"flow'r", 1, WordSource::Derived},
      {"wand'ring", 2, WordSource::Derived},
      {"glitt'ring", 2, WordSource::Derived},
      {"o'er", 1, WordSource::Derived},
      {"e'er", 1, WordSource::Derived},
  };
  for (const auto& c : cases) {
    const std::string word = spokenWords(c.word).at(0);
    EXPECT_TRUE(accepts(word, c.syllables)) << c.word;
    EXPECT_EQ(prosody.readings(word).source, c.source) << c.word;
  }
  EXPECT_EQ(counts("sky're"), (std::set<int>{1, 2}));  // sky're and sky-er, as we're and who're
  EXPECT_EQ(prosody.readings("moon'll").note, "moon + 'll");
}

// Possessives made of dictionary words, by the rule: 's is a syllable of its own only after the
// sounds S Z SH ZH CH JH (siege, bus, garage), and a plural's s' adds nothing.
TEST_F(ShippedProsodyTest, MadePossessivesAddASyllableOnlyAfterASibilant) {
  const struct {
    const char* word;
    int syllables;
  } cases[] = {
      {"siege's", 2},     {"bus's", 2},       {"garage's", 3},  {"fox's", 2},
      {"rose's", 2},      {"bridge's", 2},    {"marsh's", 2},   {"wren's", 1},
      {"moth's", 1},      {"heron's", 2},     {"sparrow's", 2}, {"willow's", 2},
      {"meadowlark's", 3}, {"chickadee's", 3}, {"bluebird's", 2}, {"scarecrow's", 2},
      {"cats'", 1},       {"foxes'", 2},      {"snowlight's", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(counts(c.word), std::set<int>{c.syllables}) << c.word;
  }
  const WordReadings siege = prosody.readings("siege's");
  EXPECT_EQ(siege.source, WordSource::Derived);
  EXPECT_EQ(siege.note, "possessive of siege");
  EXPECT_EQ(siege.readings, (std::vector<Pronunciation>{{2, "iy jh ah z"}}));
}

// Regular inflections of dictionary words the dictionary lacks, by the rules: -ed a syllable
// only after T or D; -ing, -er, -est, -less, -ful a syllable each; e-drop, y-to-i, doubling.
TEST_F(ShippedProsodyTest, RegularInflectionsCountByTheirEndings) {
  const struct {
    const char* word;
    int syllables;
    const char* note;
  } cases[] = {
      {"puddled", 2, "past of puddle"},     {"glimmered", 2, "past of glimmer"},
      {"rustled", 2, "past of rustle"},     {"mossed", 1, "past of moss"},
      {"quailed", 1, "past of quail"},      {"mooned", 1, "past of moon"},
      {"gladed", 2, "past of glade"},        {"blizzarded", 3, "past of blizzard"},
      {"sleeted", 2, "past of sleet"},      {"rainbowed", 2, "past of rainbow"},
      {"icicled", 3, "past of icicle"},     {"acorned", 2, "past of acorn"},
      {"rainbowing", 3, "-ing form of rainbow"}, {"petalless", 3, "-less form of petal"},
      {"blossomful", 3, "-ful form of blossom"}, {"mistier", 3, "-er form of misty"},
      {"thornier", 3, "-er form of thorny"}, {"frostiest", 3, "-est form of frosty"},
  };
  for (const auto& c : cases) {
    const WordReadings found = prosody.readings(c.word);
    EXPECT_EQ(counts(c.word), std::set<int>{c.syllables}) << c.word;
    EXPECT_EQ(found.source, WordSource::Derived) << c.word;
    EXPECT_EQ(found.note, c.note) << c.word;
  }
}

// Closed compounds the dictionary lacks: the sum of their parts, by hand, and the rhyme of the
// last part.
TEST_F(ShippedProsodyTest, ClosedCompoundsAreTheSumOfTheirPartsAndRhymeAsTheLast) {
  const struct {
    const char* word;
    std::set<int> syllables;
    const char* note;
    const char* rhyme;  // of one reading
  } cases[] = {
      {"snowlight", {2}, "snow+light", "ay t"},
      {"moonwater", {3}, "moon+water", "ao t er"},
      {"rainlight", {2}, "rain+light", "ay t"},
      {"mistwood", {2}, "mist+wood", "uh d"},
      {"emberglow", {3}, "ember+glow", "ow"},
      {"thornlight", {2}, "thorn+light", "ay t"},
      {"cloudwater", {3}, "cloud+water", "ao t er"},
      {"seaglass", {2}, "sea+glass", "ae s"},
      {"leafsong", {2}, "leaf+song", "ao ng"},
      {"skyfire", {2, 3}, "sky+fire", "ay er"},  // fire as one syllable or two
      {"rainbowlight", {3}, "rainbow+light", "ay t"},
      {"stonelights", {2}, "stone+lights", "ay t s"},  // the last part a plural
  };
  for (const auto& c : cases) {
    const WordReadings found = prosody.readings(c.word);
    EXPECT_EQ(found.source, WordSource::Made) << c.word;
    EXPECT_EQ(found.note, c.note) << c.word;
    EXPECT_EQ(counts(c.word), c.syllables) << c.word;
    EXPECT_NE(std::find(found.readings.begin(), found.readings.end(),
                        Pronunciation{*c.syllables.rbegin(), c.rhyme}),
              found.readings.end())
        << c.word;
  }
}

// Rhymes, judged by ear: the same sounds from the last stressed vowel on, the reduced vowel of
// an unstressed syllable heard as one however the dictionary writes it, and a made or derived
// word rhyming as its last part or ending does.
TEST_F(ShippedProsodyTest, RhymesBetweenDictionaryWordsAndWithMadeWords) {
  const struct {
    const char* a;
    const char* b;
    bool rhyme;
  } cases[] = {
      // dictionary words
      {"hidden", "bidden", true},      {"mended", "tended", true},
      {"searches", "churches", true},  {"persuaded", "traded", true},
      {"roses", "noses", true},        {"mourner", "corner", true},
      {"email", "exhale", true},       {"backseats", "sweets", true},
      {"habit", "rabbit", true},       {"kitten", "mitten", true},
      {"fire", "higher", true},        {"every", "heavenly", false},
      {"hidden", "sudden", false},     {"night", "nine", false},
      {"mended", "mentioned", false},  {"corner", "coroner", false},
      // made and derived words with dictionary words
      {"snowlight", "night", true},    {"moonwater", "daughter", true},
      {"emberglow", "snow", true},     {"skyfire", "choir", true},
      {"rainlight", "bright", true},   {"thornlight", "delight", true},
      {"mistwood", "good", true},      {"seaglass", "class", true},
      {"stonelights", "nights", true}, {"leafsong", "along", true},
      {"puddled", "muddled", true},    {"glimmered", "shimmered", true},
      {"siege's", "besieges", true},   {"moon'll", "noon'll", true},
      {"snowlight", "snow", false},    {"moonwater", "moon", false},
      {"emberglow", "ember", false},   {"puddled", "puddle", false},
  };
  for (const auto& c : cases) EXPECT_EQ(prosody.rhymes(c.a, c.b), c.rhyme) << c.a << "/" << c.b;
}

// Words that only the speech library can say rhyme with dictionary words, both written in the
// dictionary's phones; and a line of derived words never loads the library.
TEST(InstalledProsodyTest, GuessedWordsRhymeWithDictionaryWordsAndDerivedOnesNeedNoGuess) {
  InstalledProsody installed;
  Prosody& prosody = installed.prosody();
  EXPECT_EQ(prosody.lineSyllables("snowlight's moon'll glimmered", 6), 6);
  EXPECT_EQ(prosody.lineSyllables("ev'ry moonwater sleeted", 7), 7);
  EXPECT_FALSE(installed.speechLibraryLoaded());
  const struct {
    const char* a;
    const char* b;
    bool rhyme;
  } cases[] = {
      {"flooming", "blooming", true},  {"krellish", "relish", true},
      {"tarvel", "marvel", true},      {"flooming", "booming", true},
      {"krellish", "rally", false},    {"tarvel", "travel", false},
  };
  for (const auto& c : cases) EXPECT_EQ(prosody.rhymes(c.a, c.b), c.rhyme) << c.a << "/" << c.b;
  EXPECT_TRUE(installed.speechLibraryLoaded());
}

TEST_F(ShippedProsodyTest, NamesAndChanceSplitsAreNotTakenForCompounds) {
  // A name is written with a capital; a split into rare headwords ("catt+ails") is refused.
  EXPECT_FALSE(derive(*dictionary, "Persephone"));
  EXPECT_FALSE(derive(*dictionary, "Marisol"));
  EXPECT_NE(derive(*dictionary, "cattails")->note, "catt+ails");
}

// The spelling rules on a dictionary of a few words written here.
TEST(DeriveTest, SpellingRulesFindTheStemAndTheEndingsSound) {
  const PronouncingDictionary dictionary{
      "magical M AE1 JH IH0 K AH0 L\n"
      "cool K UW1 L\n"
      "gentle JH EH1 N T AH0 L\n"
      "cite S AY1 T\n"
      "cit S IH1 T\n"
      "hop HH AA1 P\n"
      "hope HH OW1 P\n"
      "happy HH AE1 P IY0\n"
      "tumble T AH1 M B AH0 L\n"};
  const auto syllables = [&dictionary](const char* word) {
    std::set<std::size_t> out;
    const std::optional<Derivation> found = derive(dictionary, word);
    if (!found) return out;
    for (const Phones& r : found->readings) {
      out.insert(static_cast<std::size_t>(std::count_if(r.begin(), r.end(), isVowel)));
    }
    return out;
  };
  const struct {
    const char* word;
    std::set<std::size_t> syllables;
    const char* note;
  } cases[] = {
      {"magically", {3, 4}, "-ly form of magical"},  // ma-gic-ly, ma-gic-al-ly
      {"coolly", {2}, "-ly form of cool"},           // one L
      {"gently", {2}, "-ly form of gentle"},         // the -ly in place of -le
      {"citing", {2}, "-ing form of cite"},          // the e dropped, not "cit"
      {"hopping", {2}, "-ing form of hop"},          // the consonant doubled
      {"hoped", {1}, "past of hope"},
      {"happiness", {3}, "-ness form of happy"},     // y to i
      {"happier", {3}, "-er form of happy"},
      {"tumbling", {2, 3}, "-ing form of tumble"},   // tum-bling, tum-ble-ing
  };
  for (const auto& c : cases) {
    const std::optional<Derivation> found = derive(dictionary, c.word);
    ASSERT_TRUE(found) << c.word;
    EXPECT_EQ(found->note, c.note) << c.word;
    EXPECT_EQ(syllables(c.word), c.syllables) << c.word;
  }
  EXPECT_FALSE(derive(dictionary, std::string(kLongestDerived + 1, 'a') + "hop"));
}

// The phones' rules on their own, on readings written here.
TEST(SpokenVariantsTest, GiveTheCommonShorterReadingsTheDictionaryLeavesOut) {
  const struct {
    Phones reading;
    std::vector<Phones> variants;
  } cases[] = {
      // flower: F L AW1 ER0, also F L AW1 R
      {{F, L, vowel(AW, 1), vowel(ER, 0)}, {{F, L, vowel(AW, 1), R}}},
      // memory: M EH1 M ER0 IY0, also M EH1 M R IY0
      {{M, vowel(EH, 1), M, vowel(ER, 0), vowel(IY, 0)}, {{M, vowel(EH, 1), M, R, vowel(IY, 0)}}},
      // naturally: N AE1 CH R AH0 L IY0, no shorter
      {{N, vowel(AE, 1), CH, R, vowel(AH, 0), L, vowel(IY, 0)}, {}},
      // lion, quiet, water: none
      {{L, vowel(AY, 1), vowel(AH, 0), N}, {}},
      {{K, W, vowel(AY, 1), vowel(AH, 0), T}, {}},
      {{W, vowel(AO, 1), T, vowel(ER, 0)}, {}},
      // a reading without a primary stress: none
      {{DH, vowel(AH, 0)}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(spokenVariants(c.reading), c.variants);
}

TEST(SpelledVariantsTest, PutBackAVowelTheSpellingWritesAndTheReadingLeavesOut) {
  const Phones chocolate = {CH, vowel(AO, 1), K, L, vowel(AH, 0), T};
  EXPECT_EQ(spelledVariants("chocolate", {chocolate}),
            (std::vector<Phones>{{CH, vowel(AO, 1), K, vowel(AH, 0), L, vowel(AH, 0), T}}));
  // The e of "nicely" is silent, and a reading as long as the spelling needs nothing.
  EXPECT_TRUE(spelledVariants("nicely", {{N, vowel(AY, 1), S, L, vowel(IY, 0)}}).empty());
  EXPECT_TRUE(spelledVariants("chocolate", {chocolate, {CH, vowel(AO, 1), K, vowel(AH, 0), L,
                                                        vowel(AH, 0), T}})
                  .empty());
}

}  // namespace
}  // namespace poem
