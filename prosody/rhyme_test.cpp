// SPDX-License-Identifier: GPL-3.0-or-later
// Rhymes of made words and of the dictionary's light stresses, on the shipped dictionary. Every
// pair here is judged by ear, as the words are said in American English; none is taken from the
// checker's own output.
#include <gtest/gtest.h>

#include <span>

#include "prosody/checker.hpp"
#include "prosody/prosody.hpp"
#include "prosody/testing/patient_speech.hpp"
#include "prosody/testing/shipped_prosody.hpp"

namespace poem {
namespace {

using RhymeTest = ShippedProsodyTest;

// Two words, and whether they rhyme by ear.
struct RhymePair {
  const char* a;
  const char* b;
  bool rhyme;
};

void expectRhymes(Prosody& prosody, std::span<const RhymePair> cases) {
  for (const RhymePair& c : cases) {
    EXPECT_EQ(prosody.rhymes(c.a, c.b), c.rhyme) << c.a << "/" << c.b;
  }
}

struct MadeRhyme {
  const char* made;
  const char* rhyme;     // a dictionary word that rhymes with its last part
  const char* nearMiss;  // one a sound away, which does not
};

// Compounds of two or three common words that no dictionary holds rhyme as their last part
// does, with a plural, possessive or inflection on top as well; the word a sound away does not.
TEST_F(RhymeTest, AMadeCompoundRhymesAsItsLastPartAndNotWithANearMiss) {
  const MadeRhyme cases[] = {
      {"snowlight", "night", "nine"},         {"moonwater", "daughter", "doctor"},
      {"starfield", "shield", "feel"},        {"frostbloom", "groom", "moon"},
      {"rainwhisper", "crisper", "whisker"},  {"dawnriver", "giver", "rivet"},
      {"seafrost", "lost", "last"},           {"mistlake", "cake", "cape"},
      {"firefeather", "weather", "wither"},   {"moonpetal", "metal", "mental"},
      {"goldthread", "bread", "breath"},      {"riverstone", "alone", "along"},
      {"sunharbor", "arbor", "armor"},        {"birdhollow", "follow", "fellow"},
      {"frostcandle", "handle", "channel"},   {"icegarden", "pardon", "partner"},
      {"shadowfire", "wire", "fight"},        {"mossgarden", "harden", "guardian"},
      {"ashgarden", "pardon", "warden"},      {"mistwater", "daughter", "quarter"},
      {"mossberry", "cherry", "cheery"},      {"windharp", "sharp", "shark"},
      {"frostflower", "tower", "towel"},      {"winterbloom", "plume", "plum"},
      {"cloudwinter", "splinter", "cinder"},  {"stormcloud", "proud", "prowl"},
      {"frostwillow", "pillow", "pill"},      {"seawillow", "armadillo", "window"},
      // three parts
      {"sunfirestone", "phone", "foam"},      {"icebirdsong", "long", "lung"},
      {"snowfirelight", "fight", "file"},     {"moonrainwater", "daughter", "doughnut"},
      // a plural, a possessive or an inflection on top
      {"snowlights", "nights", "knives"},     {"moonwater's", "daughter's", "doctor's"},
      {"frostblooms", "rooms", "roots"},      {"icegardens", "pardons", "partners"},
      {"shadowfires", "wires", "whites"},     {"frostkissed", "missed", "must"},
      {"sunbleached", "reached", "reach"},    {"stormtossed", "lost", "lust"},
      {"snowdusted", "rusted", "rested"},     {"starglimmering", "shimmering", "shivering"},
  };
  for (const MadeRhyme& c : cases) {
    EXPECT_FALSE(dictionary->holds(c.made)) << c.made;
    EXPECT_TRUE(prosody.rhymes(c.made, c.rhyme)) << c.made << "/" << c.rhyme;
    EXPECT_FALSE(prosody.rhymes(c.made, c.nearMiss)) << c.made << "/" << c.nearMiss;
  }
}

// The dictionary marks a secondary stress on some open last syllables ("willow" W IH1 L OW2,
// "mythology" IY2) and not on others ("pillow" OW0): such a word rhymes from its primary stress
// as well, and still with what its secondary stress rhymes with.
TEST_F(RhymeTest, ASecondaryStressOnAnOpenLastSyllableRhymesFromThePrimaryToo) {
  const RhymePair cases[] = {
      {"willow", "pillow", true},          {"willows", "pillows", true},
      {"mythology", "biology", true},      {"sensuality", "finality", true},
      {"machete", "spaghetti", true},      {"willow", "throw", true},
      {"willow", "window", false},         {"mythology", "analogy", false},
      {"sensuality", "reality", true},     {"willow", "hollow", false},
  };
  expectRhymes(prosody, cases);
}

// Rhymes through the installed dictionary and speech library.
class GuessedRhymeTest : public ::testing::Test {
 protected:
  InstalledProsody installed{testing::patientSources()};
  Prosody& prosody = installed.prosody();
};

// The dictionary writes the sound after N in "-ntion" both ways ("mention" N SH, "abstention"
// N CH), as English says it: after N the two are one; elsewhere they stay apart.
TEST_F(RhymeTest, ShAndChAfterNAreOneSound) {
  const RhymePair cases[] = {
      {"mention", "abstention", true},  {"tension", "contravention", true},
      {"wishing", "witching", false},   {"mention", "session", false},
      {"lunch", "lush", false},
  };
  expectRhymes(prosody, cases);
}

// Sounds after the stress that the dictionary writes two ways, or that English runs together,
// are heard as one: Y UW and Y AH before a consonant ("contributed", "attributed"), IY and a
// reduced vowel before L ("ideal" as "ideel"), the i of -ily. D, S or Z before Y stay apart
// ("hideous" D Y AH S is no rhyme of "prestigious").
TEST_F(RhymeTest, SoundsWrittenTwoWaysAfterTheStressAreOne) {
  const RhymePair cases[] = {
      {"attributed", "contributed", true}, {"invaluable", "valuable", true},
      {"ideal", "feel", true},             {"ideals", "appeals", true},
      {"ideally", "freely", true},         {"zappily", "happily", true},
      {"ideal", "fill", false},            {"hideous", "prestigious", false},
      {"idiot", "midget", false},          {"juicier", "fisher", false},
      {"contributed", "booted", true},     {"zappily", "happy", false},
  };
  expectRhymes(prosody, cases);
}

// Unstressed endings that the speech library says otherwise than the dictionary writes them
// rhyme as the dictionary's: -ily and -iness, -men, -or, a -you- before a syllable, T and Y,
// a Y after SH, an unstressed "your"; a word a sound away still does not.
TEST_F(GuessedRhymeTest, AGuessedWordsUnstressedEndingRhymesAsTheDictionaryWritesIt) {
  const RhymePair cases[] = {
      {"zleepily", "sleepily", true},         {"glizziness", "dizziness", true},
      {"grenchmen", "henchmen", true},        {"grenchmen", "henchman", true},
      {"zeputable", "reputable", true},       {"zelestial", "celestial", true},
      {"vornentiary", "penitentiary", true},  {"flaccuracy", "accuracy", true},
      {"glizziness", "business", false},      {"grenchmen", "men", false},
      {"zeputable", "acceptable", false},     {"zelestial", "special", false},
      {"vornentiary", "sentry", false},       {"flaccuracy", "lunacy", false},
      {"zerjure", "perjure", true},           {"zerjure", "jury", false},
      {"zandor", "gander", true},             {"zandor", "door", false},
  };
  expectRhymes(prosody, cases);
}

// The speech library says a long vowel before a last L with a reduced vowel between, which the
// dictionary writes both ways ("trial" AY AH L and AY L): such a word rhymes with the one
// syllable's words too, but not with another vowel's.
TEST_F(GuessedRhymeTest, AGuessedLongVowelAndLIsOneSyllableToo) {
  const RhymePair cases[] = {
      {"zisle", "smile", true},   {"skrial", "style", true},  {"drowel", "owl", true},
      {"zisle", "sizzle", false}, {"skrial", "steel", false}, {"drowel", "bowl", false},
  };
  expectRhymes(prosody, cases);
}

// The speech library says the unstressed vowel of "-cular" and "-culous" as the vowel of
// "book", which the dictionary writes as a reduced one: a made word so ending rhymes with the
// dictionary's words, and not with a word of another stressed vowel.
TEST_F(GuessedRhymeTest, AGuessedCularRhymesWithTheDictionarysCular) {
  const RhymePair cases[] = {
      {"zorticulous", "ridiculous", true},   {"vornicular", "particular", true},
      {"zorticulous", "particular", false},  {"vornicular", "vernacular", false},
  };
  expectRhymes(prosody, cases);
}

// A word that only the speech library can say, made of a part the dictionary lacks (or a name)
// and a word of one closed syllable that the library says unstressed, rhymes as that word does
// too ("anthills" as "fills"); a last syllable that is a suffix, the happY vowel or an open
// vowel does not ("zantic", "snarkey", "flimloo"), nor one whose first letter doubles the one
// before it ("zabbit").
TEST_F(GuessedRhymeTest, AGuessedCompoundRhymesAsItsLastPartToo) {
  const RhymePair cases[] = {
      {"Ashmill", "still", true},     {"Thornwick", "stick", true},
      {"Redcliff", "sniff", true},    {"briskwind", "pinned", true},
      {"zorbhills", "fills", true},   {"glimpick", "brick", true},
      {"Blackpit", "sit", true},      {"Frostmill", "fill", true},
      {"Frostmill", "feel", false},   {"Thornwick", "thorn", false},
      {"zabbit", "sit", false},       {"zantic", "stick", false},
      {"glorting", "sing", false},    {"zomkin", "skin", false},
      {"snarkey", "key", false},      {"flimloo", "shoe", false},
  };
  expectRhymes(prosody, cases);
}

// A made-up word ending in a lone o or u, which the speech library says unstressed, rhymes from
// that vowel as well ("zando" with "go"), as the dictionary's "potato" does, and still with what
// ends as it does; it does not rhyme with another vowel, another ending, or another unstressed
// o ("window").
TEST_F(GuessedRhymeTest, AGuessedWordsLastLoneOOrURhymesAsIfStressedToo) {
  const RhymePair cases[] = {
      {"zando", "go", true},        {"zando", "commando", true},  {"zandos", "goes", true},
      {"kestro", "throw", true},    {"zuru", "true", true},       {"plindu", "shoe", true},
      {"zando", "goat", false},     {"zando", "window", false},   {"zandos", "go", false},
      {"zuru", "tooth", false},     {"kestro", "true", false},    {"plindu", "go", false},
  };
  expectRhymes(prosody, cases);
}

// Sounds that the speech library says otherwise than the dictionary's words have them: the th
// of -thm is the one of "this", the o of qual- the vowel of "doll", a stressed -ald and -alk
// the vowel of "talk" (with the l of -alk silent), a last -is after a consonant the reduced
// vowel and s of "trellis", -iary after a consonant but t the -ary of "sanitary", and an ee
// before a vowel, as in "linoleum", has no stress of its own. A made word so said rhymes with the
// dictionary's words, and not with a word a sound away.
TEST_F(GuessedRhymeTest, AGuessedWordRhymesOnTheSoundsOfItsSpelling) {
  const RhymePair cases[] = {
      {"biorithm", "rhythm", true},     {"biorithm", "prism", false},
      {"quallity", "polity", true},     {"quallity", "totality", false},
      {"zalk", "talk", true},           {"zalk", "talc", false},
      {"rescald", "bald", true},        {"rescald", "bold", false},
      {"amoleum", "linoleum", true},    {"amoleum", "museum", false},
      {"brellis", "jealous", true},     {"brellis", "bellies", false},
      {"krennis", "menace", true},      {"krennis", "pennies", false},
      {"plubsidiary", "subsidiary", true},  {"zopiary", "topiary", true},
  };
  expectRhymes(prosody, cases);
}

}  // namespace
}  // namespace poem
