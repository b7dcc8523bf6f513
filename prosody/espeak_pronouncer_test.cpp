// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/espeak_pronouncer.hpp"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/fork_pause.hpp"
#include "prosody/checker.hpp"
#include "prosody/testing/patient_speech.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

TEST(EspeakPronouncerTest, PutsThePhonemesInTheDictionarysPhonesAndRhymesFromTheLastStress) {
  // Each expectation is the word's reading in the CMU Pronouncing Dictionary, by hand.
  const struct {
    const char* phonemes;
    bool possessive;
    int syllables;
    const char* rhyme;
  } cases[] = {
      {"d_r_'a_g_@_n_f_l_,aI", false, 3, "ay"},                 // dragonfly: the last stress
      {"k_r_'I_k_I2_t_s", false, 2, "ih k ah t s"},             // cricket's: reduced, ah
      {"b_'V_?_n-", false, 2, "ah t ah n"},                     // button: a syllabic n
      {"l_'I_t#_@L", false, 2, "ih t ah l"},                    // little: a syllabic l
      {"m_'V_D_3_r-_I_N", false, 3, "ah dh er ah ng"},          // a linking r adds nothing
      {"s_t_'A@_r_i", false, 2, "aa r iy"},                      // starry
      {"s_'V_b_b_I_N", false, 2, "ah b ah ng"},                 // subbing: b said once
      {"h_'O@_s_d", false, 1, "ao r s t"},                      // horsed: D after S is T
      {"m_'0_n_3_k_z", false, 2, "aa n er k s"},                // monarchs: Z after K is S
      {"b_'E_s_t_s", false, 1, "eh s t s"},
      {"g_r_'eI_d_i@_n_t", false, 3, "ey d iy ah n t"},         // gradient: i@ is two
      {"s_@_s_'aI@_t#_i_z", false, 4, "ay ah t iy z"},          // society's: aI@ is two
      {"f_'aI3_f_l_aI_z", false, 3, "ay z"},                    // fireflies
      {"'aU_3", false, 2, "aw er"},                              // hour
      {"aI_d_'i@", false, 3, "iy ah"},                           // idea
      {"s_n_'oU_f_l_eI_k_s", false, 2, "ey k s"},               // snowflakes: a later part's
      {"b_'E_d_t_aI_m", false, 2, "ay m"},                      // long vowel is stressed
      {"s_'3:_n_eI_m_z", false, 2, "ey m z"},                   // surnames
      {"w_'I_n_d_oU", false, 2, "ih n d ow"},                   // window: not at the end
      {"m_'I_n_oU_z", false, 2, "ih n ow z"},                   // minnows
      {"k_'0_f_i:", false, 2, "aa f iy"},                       // coffee
      {"b_'0_n_s_aI", false, 2, "ay"},                           // bonsai: but aI there is
      {"p_@_t_'eI_t_oU", false, 3, "ey t ow"},                  // potato
      {"m_'i:_d_i:_;_@_n", false, 3, "iy d iy ah n"},            // median: i: before a vowel
      {"p_@_t_r_'oU_l_i:_;_@_m", false, 4, "ow l iy ah m"},     // petroleum
      {"n_'i@3", false, 1, "ih r"},                              // near
      {"h_'a_p_I_;_3", false, 3, "ae p iy er"},                 // happier: I before ; is IY
      {"i:_T_'i@_r_I2_;_@L", false, 4, "ih r iy ah l"},         // ethereal: i@ before r
      {"t2_E_k_n_'0_l_@_dZ_,I_s_t", false, 4, "aa l ah jh ah s t"},  // technologist: -ist
      {"k_'0_n_s_t_@_n_t_,I_v", false, 3, "aa n s t ah n t ah v"},   // -ive
      {"a#_d_r_'E_n_a#_l_,I_n", false, 4, "eh n ah l ah n"},      // adrenalin: -in
      {"s_'I_n_T_@_s_,I_s", false, 3, "ih n th ah s ah s"},      // synthesis: -is
      {"I_n_'I_S_@L_,I_N", false, 4, "ih sh ah l ah ng"},        // initialling: -ing
      {"b_'3:_d_@_n_s_,V_m", false, 3, "er d ah n s ah m"},      // burdensome: -some
      {"h_'I_p_@_k_r_,I_t", false, 3, "ih t"},                  // hypocrite keeps it
      {"h_,O:_r_I2_z_'O2_n_t_@L", false, 4, "aa n t ah l"},      // horizontal: O2 before n is AA
      {"f_'O2_n_t", false, 1, "aa n t"},                        // font
      {"k_'O2_f_I_n", false, 2, "ao f ah n"},                   // coffin keeps AO
      {"m_'o@_n_3", false, 2, "ao r n er"},                     // mourner and corner: one vowel
      {"k_'O@_n_3", false, 2, "ao r n er"},
      {"k_'e@ k_'A@", false, 2, "aa r"},                         // two words: care car
      {"tS_'3:_tS_I#_z", false, 2, "er ch ah z"},               // churches
      {"s_'i:_dZ_z", true, 2, "iy jh ah z"},                    // siege's
      {"s_'i:_dZ_z", false, 1, "iy jh z"},
      {"d_'0_g_z", true, 1, "aa g z"},                           // dog's: no sibilant before
      {"h_@_m", false, 1, "ah m"},                               // no stress: the last vowel
      {"%aI_'E_s", false, 2, "eh s"},
      {"b_'E5_Q_||", false, 1, "ah"},                            // unknown phonemes, a pause
      {"s_t", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pronunciationOfPhonemes(c.phonemes, c.possessive),
              (Pronunciation{c.syllables, c.rhyme}))
        << c.phonemes;
  }
}

TEST(EspeakPronouncerTest, GivesEspeakOnlyLatinLettersInWellFormedUtf8) {
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"caf\u00e9 Dvo\u0159\u00e1k \u1ea1", "caf\u00e9 Dvo\u0159\u00e1k \u1ea1"},
      {"a\u00bfb", "ab"},                           // Latin-1 but no letter
      {"tiny\u058c\x97", "tiny"},                  // a stray continuation byte
      {"the\u0df6", "the"},                         // the scripts that espeak-ng mishandles
      {"\u0915\u1000\u1100x\u03b1\u4e2d", "x"},  // and every other one
      {"a\xC3", "a"},                               // a character cut short
      {"a\xC3z", "az"},
      {"\xC0\xAFq\xF0\x9F\x98\x80", "q"},      // an overlong form, a four-byte character
      {"\xE0\x80\xAFq\xE1\xB8", "q"},           // an overlong "/", a character cut short
      {std::string("a\0b", 3), "ab"},
      {"\xFF\xFE", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(latinText(c.text), c.kept) << c.text;
}

TEST(EspeakPronouncerTest, KeepsShortWordsInCapitalsSoThatInitialismsAreSpelled) {
  const struct {
    const char* word;
    const char* text;
  } cases[] = {
      {"Dragonfly", "dragonfly"}, {"DRAGONFLY", "dragonfly"}, {"SUV", "SUV"},
      {"SUVs", "SUVs"},           {"BBC's", "BBC's"},         {"NASA", "NASA"},
      {"ABCDEF", "abcdef"},       {"I", "i"},                 {"Os", "os"},
      {"a\tb\x7F", "ab"},         {"caf\u00c9", "caf\u00c9"},
  };
  for (const auto& c : cases) EXPECT_EQ(espeakText(c.word), c.text) << c.word;
}

TEST(EspeakPronouncerTest, SaysAWordByItsSpellingAsRunsOfVowelLetters) {
  const struct {
    const char* word;
    int syllables;
  } cases[] = {
      {"banana", 3}, {"make", 1}, {"the", 1},   {"queueing", 1}, {"rhythm", 1},
      {"bcd", 1},    {"tree", 1}, {"AbOdE", 2}, {"", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spelledPronunciation(c.word), (Pronunciation{c.syllables, ""})) << c.word;
  }
}

class CountingPronouncer : public Pronouncer {
 public:
  explicit CountingPronouncer(std::map<std::string, int>& asked) : asked_(asked) {}
  Pronunciation pronounce(std::string_view word) override {
    ++asked_[std::string(word)];
    return {static_cast<int>(word.size()), "ah"};
  }

 private:
  std::map<std::string, int>& asked_;
};

TEST(LazyPronouncerTest, OpensAtTheFirstWordThatNeedsItAndAsksForEachWordOnce) {
  std::map<std::string, int> asked;
  int opened = 0;
  LazyPronouncer lazy([&] {
    ++opened;
    return std::make_unique<CountingPronouncer>(asked);
  });
  // A word longer than the library can usefully say is said by its spelling, without it.
  const std::string longWord(kLongestSpokenWord + 1, 'a');
  EXPECT_EQ(lazy.pronounce(longWord), (Pronunciation{1, ""}));
  EXPECT_EQ(lazy.pronounce("\u00e9" + std::string(kLongestSpokenWord - 1, 'b')),
            (Pronunciation{static_cast<int>(kLongestSpokenWord + 1), "ah"}));  // 64 letters
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(lazy.opened());
  EXPECT_EQ(lazy.pronounce("dragonfly"), (Pronunciation{9, "ah"}));
  EXPECT_EQ(lazy.pronounce("dragonfly"), (Pronunciation{9, "ah"}));
  EXPECT_EQ(lazy.pronounce("DRAGONFLY"), (Pronunciation{9, "ah"}));
  EXPECT_EQ(asked["dragonfly"], 1);
  EXPECT_EQ(asked["DRAGONFLY"], 1);
  EXPECT_EQ(opened, 1);

  // The kept answers start afresh before they pass their bytes: distinct words of 64 letters,
  // more than fit, and the first is asked for again.
  const auto word = [](int n) { return std::to_string(n) + std::string(60, 'x'); };
  const int words = static_cast<int>(LazyPronouncer::kKeptBytes / 64);
  for (int n = 0; n < words; ++n) lazy.pronounce(word(n));
  lazy.pronounce(word(0));
  EXPECT_EQ(asked[word(0)], 2);
}

TEST(LazyPronouncerTest, NeverOpensForNoWordAndKeepsAFailureToOpen) {
  int opened = 0;
  {
    LazyPronouncer unused([&]() -> std::unique_ptr<Pronouncer> { throw std::logic_error("x"); });
    EXPECT_FALSE(unused.opened());
  }
  LazyPronouncer failing([&]() -> std::unique_ptr<Pronouncer> {
    ++opened;
    throw SpeechLibraryFailure("espeak-ng crashed");
  });
  EXPECT_THROW(failing.pronounce("zorb"), SpeechLibraryFailure);
  EXPECT_THROW(failing.pronounce("zorb"), SpeechLibraryFailure);
  EXPECT_EQ(opened, 1);
}

// ---- The library in its own process ----

std::size_t openDescriptors() { return testing::entriesIn("/proc/self/fd"); }

// Whether a child process of this one is left, running or not yet waited for.
bool childLeft() { return ::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD; }

TEST(FencedEspeakTest, PronouncesWordsThroughTheInstalledLibrary) {
  const std::size_t before = openDescriptors();
  {
    const std::unique_ptr<Pronouncer> espeak = openEspeak(testing::patientEspeak());
    EXPECT_EQ(espeak->pronounce("dragonfly"), (Pronunciation{3, "ay"}));
    EXPECT_EQ(espeak->pronounce("DRAGONFLY"), (Pronunciation{3, "ay"}));
    EXPECT_EQ(espeak->pronounce("gradient"), (Pronunciation{3, "ey d iy ah n t"}));
    EXPECT_EQ(espeak->pronounce("siege's"), (Pronunciation{2, "iy jh ah z"}));
    EXPECT_EQ(espeak->pronounce("SUVs").syllables, 3);
    // Text on which espeak-ng read freed memory is said without what it could not take.
    EXPECT_EQ(espeak->pronounce("tiny\u058c\x97"), espeak->pronounce("tiny"));
    EXPECT_EQ(espeak->pronounce("THE\u0df6"), espeak->pronounce("the"));
    EXPECT_EQ(espeak->pronounce("line\nbreak"), espeak->pronounce("linebreak"));
    EXPECT_EQ(openEspeak(testing::patientEspeak())->pronounce("windowpane").syllables, 3);
  }
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_FALSE(childLeft());
}

// Words no dictionary holds, their syllables counted by hand as they are said: names, coinages,
// initialisms spelled letter by letter, possessives after a sibilant.
TEST(FencedEspeakTest, CountsWordsNoDictionaryHoldsAsTheyAreSaid) {
  const std::unique_ptr<Pronouncer> espeak = openEspeak(testing::patientEspeak());
  const struct {
    const char* word;
    int syllables;
  } cases[] = {
      // Two vowels that espeak-ng writes as one phoneme.
      {"Ziaville", 3}, {"bioluminous", 5}, {"Kiana", 3}, {"briarwood", 3}, {"towerish", 3},
      {"Liora", 3}, {"triaxial", 4}, {"Dioretta", 4},
      // Initialisms in capitals, spelled.
      {"XKCD", 4}, {"NTSB", 4}, {"QVC", 3}, {"SFWA", 6}, {"ZORBA", 2},
      // 's after a sibilant is a syllable; after anything else it is none.
      {"Haddix's", 3}, {"Zorbox's", 3}, {"Lutz's", 2}, {"Blaise's", 2}, {"Ruiz's", 3},
      {"Haruki's", 3},
      // Names and coinages.
      {"Saoirse", 2}, {"Aoife", 2}, {"Priya", 2}, {"Haruki", 3}, {"Esperanza", 4},
      {"frumious", 3}, {"galumphing", 3}, {"brillig", 2}, {"vorpal", 2}, {"tulgey", 2},
      {"mimsy", 2}, {"borogoves", 3}, {"uffish", 2}, {"skronkle", 2}, {"wugs", 1},
      {"flinterbay", 3},
      // A poet's coinages.
      {"glimmerous", 3}, {"shadowish", 3}, {"shimmerly", 3}, {"quillowy", 3},
      {"lumenous", 3}, {"sorrowling", 3}, {"wanderous", 3}, {"glisterous", 3},
      {"velvetine", 3}, {"emberlit", 3}, {"drizzlesome", 3}, {"bramblish", 2}, {"fernish", 2},
      {"gloamy", 2}, {"hushful", 2}, {"starlorn", 2}, {"thistly", 2}, {"duskling", 2},
      {"wistling", 2}, {"frostling", 2}, {"moonwane", 2}, {"amberlie", 3}, {"Lillowen", 3},
      // Names that say every vowel letter, and a vowel, h and r as one syllable.
      {"Caredo", 3}, {"Morelina", 4}, {"Ravelina", 4}, {"Tomelli", 3}, {"Vanetti", 3},
      {"Varena", 3}, {"Orsenigo", 4}, {"Delamora", 4}, {"Benedetta", 4}, {"Fierenza", 3},
      {"Brohr", 1}, {"Zehrlin", 2}, {"Kuhrman", 2},
      // The i of -lion and -nion is a glide; an yr before a consonant is the vowel of "her".
      {"Zellion", 2}, {"Trevallion", 3}, {"Dunnion", 2}, {"Ombrellion", 3}, {"Myrtelle", 2},
      // The e of a name in -tke, -dke or -tzke is said, and of one in -onte after a syllable.
      {"Voltke", 2}, {"Brandke", 2}, {"Kelnitzke", 3}, {"Sorvamonte", 4}, {"Dellaponte", 4},
      // Names beginning with two consonants that begin no English word.
      {"Dzelvik", 2}, {"Pflanzer", 2}, {"Shmolten", 2}, {"Hlavanek", 3}, {"Mrovin", 2},
      {"Czolbrin", 2}, {"Brzolka", 2}, {"Przybelik", 3}, {"Svolbeck", 2}, {"Hwarton", 2},
      // A silent e after tz, a said e of -erle, ue as one vowel.
      {"Lintze", 1}, {"Tamberle", 3}, {"Muelner", 2}, {"Huetler", 2}, {"Suelmann", 2},
      {"Bietz", 1}, {"Rietsler", 2}, {"Pietrano", 3}, {"Sravek", 2}, {"Tjorven", 2},
      {"Kotya", 2}, {"Banyu", 2}, {"Valyov", 2}, {"Telyani", 3},
      // An l or n that can only be said as a syllable.
      {"Vogelstrand", 3}, {"Sibelmann", 3}, {"Hagelton", 3}, {"Prettin", 2}, {"Muschl", 2},
      {"Marvente", 3}, {"Belvente", 3}, {"Byrnley", 2}, {"Smyrnello", 3},
      // Italian and German spellings: -ccia, gio-, -none, oe before r, -eman.
      {"Zoccia", 2}, {"Giovanzo", 3}, {"Vescannone", 4}, {"Foerlicht", 2}, {"Kreideman", 2},
      {"theorish", 3}, {"Tovarek", 3}, {"Selmaier", 3}, {"Zaguanto", 3}, {"Gorhilde", 2},
      {"Valesne", 2}, {"Huaming", 2},
      // A silent e of -cke, -owle and after a prefix; gi before ar; the r of grz; ng and -ling.
      {"Varnacke", 2}, {"Strowle", 1}, {"Brenowles", 2}, {"Relpe", 1}, {"Forske", 1},
      {"Rembre", 2}, {"Giarvelli", 3}, {"Giardelo", 3}, {"Grzelin", 3}, {"Przomek", 2},
      {"Grzabek", 3}, {"zangling", 2}, {"frangling", 2},
      // The ei of a name in rei-.
      {"Reidolf", 2}, {"Reimara", 3}, {"Reifanger", 3}, {"Reitsmann", 2}, {"Reinolt", 2},
      // -es after a sibilant; an Italian -nale, -cale, -bale.
      {"Varjes", 2}, {"Torcale", 3}, {"Belnale", 3}, {"Rombale", 3}, {"moonscale", 2},
      {"Drante", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(espeak->pronounce(c.word).syllables, c.syllables) << c.word;
}

// A word that the speech library says, a word of the dictionary and whether they rhyme.
struct GuessedRhyme {
  const char* guessed;
  const char* held;
  bool rhymes;
};

// Whether some reading of `a` and some of `b` have the same rhyme.
bool sameRhyme(const std::vector<Pronunciation>& a, const std::vector<Pronunciation>& b) {
  for (const Pronunciation& x : a) {
    for (const Pronunciation& y : b) {
      if (!x.rhyme.empty() && x.rhyme == y.rhyme) return true;
    }
  }
  return false;
}

// The spelling tells of an ending what espeak-ng's rules say otherwise than the dictionary: -ary
// a syllable or more after the stress keeps its full vowel, -ies and -ied end in the vowel of
// "happy"; and of vowels: the i of -lion and -nion is a Y, an ie before a consonant the vowel of
// "bee", a consonant's syllabic l before -ing an l. Each expectation is the dictionary's reading,
// by hand; without the spelling the phonemes are read as they stand.
TEST(EspeakPronouncerTest, ASpelledEndingIsSaidAsTheDictionarySaysIt) {
  const struct {
    const char* phonemes;
    const char* word;
    int syllables;
    const char* rhyme;
  } cases[] = {
      {"s_'E_d_@_n_t_3_r_i", "sedentary", 4, "eh r iy"},
      {"s_'E_k_@_n_d_3_r_i_z", "secondaries", 4, "eh r iy z"},
      {"s_'a_l_3_r_i", "salary", 3, "ae l er iy"},          // only a syllable after the stress
      {"s_'E_d_@_n_t_3_r_i", "", 4, "eh d ah n t er iy"},   // no spelling given
      {"'a_l_I2_g_3_r_i", "allegory", 4, "ao r iy"},        // -ory a syllable after the stress
      {"k_'a_t#_I2_g_3_r_i_z", "categories", 4, "ao r iy z"},
      {"a#_k_s_'E_s_3_r_i", "accessory", 4, "eh s er iy"},  // right after it
      {"s_'E_r_I#_m_@_n_i", "ceremony", 4, "ow n iy"},      // -mony likewise
      {"t_'E_s_t_I#_m_@_n_i_z", "testimonies", 4, "ow n iy z"},
      {"h_'A@_m_@_n_i", "harmony", 3, "aa r m ah n iy"},
      {"b_'V_n_I_z", "bunnies", 2, "ah n iy z"},
      {"dZ_'E_l_I_d", "JELLIED", 2, "eh l iy d"},
      {"b_'V_n_I_z", "bunnis", 2, "ah n ah z"},
      {"s_'a_l_3_r_i h_'a_t", "salary hat", 4, "ae t"},     // two words: as said
      {"k_'I_n_S_I_p", "kinship", 2, "ih p"},               // a last part's own stress
      {"d_r_'I_f_t_w_U_d", "driftwood", 2, "uh d"},
      {"s_'I_n_I_s_I_z_@_m", "cynicism", 4, "ih z ah m"},  // -ism
      {"s_'I_n_I_s_I_z_@_m", "", 4, "ih n ah s ah z ah m"},
      {"m_'I_l_i@_n", "million", 2, "ih l y ah n"},
      {"m_'I_l_i@_n", "", 3, "ih l iy ah n"},
      {"k_@_m_p_'a_n_i@_n_z", "companions", 3, "ae n y ah n z"},
      {"'V_n_i@_n", "Onion", 2, "ah n y ah n"},
      {"g_r_'eI_d_i@_n_t", "gradient", 3, "ey d iy ah n t"},  // no -ion: i@ stays two
      {"b_i_;_'E_d_@", "bieda", 2, "iy d ah"},
      {"m_,3:_r_i_;_'E_t#_@", "murrieta", 3, "iy t ah"},
      {"b_i_;_'E_d_@", "", 3, "eh d ah"},
      {"s_t_'A@_t#_@L_I2_N", "startling", 2, "aa r t l ah ng"},
      {"w_'I_s_@L_I2_N", "whistling", 2, "ih s l ah ng"},
      {"w_'I_s_@L_I2_N", "", 3, "ih s ah l ah ng"},
      {"b_'aI@_t_s", "Bietz", 1, "iy t s"},             // ie before tz, ts, tr
      {"k_w_'aI@_t_s_V_m", "quietsome", 3, "ah m"},  // -some keeps its stress
      {"d_'I_z_I_n_@_s", "dizziness", 3, "ih z iy n ah s"},     // the happY vowel of -iness
      {"s_'eI_l_z_m_E_n", "salesmen", 2, "ey l z m ah n"},      // -men reduced
      {"s_'eI_l_z_m_E_n", "", 2, "eh n"},
      {"r_'E_p_j_u:_t#_@_b_@L", "", 4, "eh p y uw t ah b ah l"},  // -you- before a syllable
      {"r_'E_f_j_u:_z", "", 2, "eh f y uw z"},
      {"k_'a_n_d_o@", "candor", 2, "ae n d er"},                 // -or after the stress
      {"'I_n_d_o@", "indoor", 2, "ao r"},                        // -oor is not
      {"s_'aI_b_l_m_@_n", "", 3, "ay b ah l m ah n"},   // l between consonants: a syllable
      {"z_'0_k_s_i_;_@", "Zoccia", 2, "aa ch ah"},       // the c and s of -ccia and -scia
      {"'a_l_g_3_r_,I_T_@_m", "algorithm", 4, "ih dh ah m"},     // the th of -thm
      {"l_,0_g_3_r_'I_T_m_I_k", "logarithmic", 4, "ih dh m ah k"},
      {"h_'i:_T_m_@_n", "Heathman", 2, "iy th m ah n"},         // a name's two parts
      {"k_w_'O2_l_I#_t#_i", "quality", 3, "aa l ah t iy"},       // the O of qual
      {"w_'O2_l_t_s", "waltz", 1, "ao l t s"},
      {"s_k_'0_l_d", "scald", 1, "ao l d"},                      // -ald, -alt, -alk
      {"E_g_z_'0_l_t_I#_d", "exalted", 3, "ao l t ah d"},
      {"k_'a_l_k", "calk", 1, "ao k"},
      {"t_'a_l_k", "talc", 1, "ae l k"},
      {"t_r_'E_l_i_z", "trellis", 2, "eh l ah s"},               // -is after a consonant
      {"t_r_'E_l_i_z", "", 2, "eh l iy z"},
      {"t_r_'E_s_i_;_@", "Trescia", 2, "eh sh ah"},
      {"s_t_r_'oU_@L", "Strowle", 1, "ow l"},               // -owle is one vowel and an l
      {"r_I#_l_p_'E", "Relpe", 1, "eh l p"},                // the final e silent, the stress back
      {"r_,i:_;_I_m_'A@_r_@", "Reimara", 3, "aa r ah"},     // rei-, the stress where it was
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pronunciationOfPhonemes(c.phonemes, false, c.word),
              (Pronunciation{c.syllables, c.rhyme}))
        << c.word;
  }
}

// The spelling tells syllables that espeak-ng's English rules miss: a word ending in a, i or o
// has a syllable for each run of vowel letters at least; a vowel, h and r before a consonant or
// at the end is one syllable. The counts are the dictionary's, by hand; the phonemes espeak-ng's.
TEST(EspeakPronouncerTest, TheSpellingTellsSyllablesThatTheRulesMiss) {
  const struct {
    const char* phonemes;
    const char* word;
    int syllables;
  } cases[] = {
      {"k_'aa_s_t_eI_n_d_@", "castaneda", 4}, {"k_'aa_s_t_eI_n_d_@", "", 3},
      {"k_'e@_l_i", "Carelli", 3},            {"m_'o@_n_oU", "moreno", 3},
      {"s_'oU_f_@", "sofa", 2},               // as many as the letters: nothing changes
      {"m_'oU_3", "mohr", 1},                 {"'eI_@_l_,I_x", "Ehrlich", 2},
      {"l_'eI_@_m_@_n", "lehrman", 2},       {"m_'oU_3", "", 2},
      // the e of -tke, -dke and -tzke is said: zart-kee, vad-kee, mat-skee
      {"z_'A@_t_k", "Zartke", 2},             {"v_'a_d_k", "vadke", 2},
      {"z_@_m_'a_t_s_k", "Zamatzke", 3},         {"z_'A@_t_k", "", 1},
      {"z_'A@_k", "Zarke", 1},                  // after r the e stays silent
      {"d_'E_l_v_O2_n_t", "Delvonte", 3},       {"z_'O2_n_t", "Zonte", 1},
      {"m_'A@_v_E_n_t", "Marvente", 3},         {"m_'A@_v_E_n_t", "", 2},
      {"z_'E_n_t", "Zente", 1},                 {"d_r_'aa_n_t", "Drante", 2},
      {"d_r_'aa_n_t", "", 1},
      {"b_'aI_@_n_l_i", "Byrnley", 2},           {"b_'aI_@_n_l_i", "", 3},  // yr, the vowel of her
      // a name's first letters spelled before a foreign onset are their consonants alone
      {"p_'i:_f_l_'a_n_z_3", "Pflanzer", 2},     {"'E_m_r_'0_v_I_n", "mrovin", 2},
      {",E_s_'eI_tS_m_'oU_l_t_@_n", "Shmolten", 2}, {"'eI_tS_l_'a_v_eI_n_@_k", "Hlavanek", 3},
      {"s_'i:_z_'0_l_b_r_I_n", "Czolbrin", 2},   {"'eI_tS_w_'O@_t_@_n", "Hwarton", 2},
      {"k_,eI_'A@_z_'E_m_@L", "Krzemal", 2},     // k and r spelled
      {"p_'i:_f_l_'a_n_z_3", "", 3},             {",E_s_'eI_tS_t_'I_k", "SHTIK", 3},
      // the e after tz is silent; the e of -erle after a syllable is said
      {"l_'I_n_t_s_i", "Lintze", 1},             {"l_'I_n_t_s_i", "", 2},
      {"t_'a_m_b_3_l", "Tamberle", 3},           {"t_'a_m_b_3_l", "", 2},
      {"z_'eI_3_l", "Zeyerle", 2},               {"z_'3:_l", "Zerle", 1},
      // a ue before a consonant is one vowel, but for English -uent, -uest and -uella
      {"m_j_'u:_@_l_n_3", "Muelner", 2},        {"k_r_'u:_@_l_s_@_n", "Kruelson", 2},
      {"m_j_'u:_@_l_n_3", "", 3},               {"f_l_'u:_@_n_t", "fluent", 2},
      {"t_r_'u:_@_s_t", "truest", 2},           {"r_j_'u:_@_l_@", "Ruella", 3},
      {"p_aI@_t_r_'A:_n_oU", "Pietrano", 3},     {"'E_s_r_'eI_v_@_k", "Sravek", 2},
      {"t_'i:_s_k_'o@_v_a_n", "Tschorvan", 2},
      // y between a consonant and a vowel is a glide, but for -ying, -yist and poly-
      {"k_'0_t#_I_;_@", "Kotya", 2},             {"k_'0_t#_I_;_@", "", 3},
      {"v_'a_l_I2_;_,0_v", "Valyov", 2},         {"b_'U_l_I_;_I_N", "bullying", 3},
      {"h_'0_b_I2_;_,I_s_t", "hobbyist", 3},     {"p_'0_l_I2_;_,a_n_d_3", "polyander", 4},
      // an l or n between consonants or after one at the end is a syllable
      {"v_'oU_dZ_l_s_t_r_a_n_d", "", 3},         {"p_r_'E_?_n", "", 2},
      {"m_'V_S_l", "", 2},                       {"k_'3:_l", "", 1},
      {"z_'oU_h_l", "", 1},                      {"k_w_'eI_l", "", 1},
      // the i of -ccia, -scia and -gia after a consonant softens the c or g; gio- and giu-
      // begin with the sound of "gem" alone
      {"z_'0_k_s_i_;_@", "Zoccia", 2},           {"t_r_'E_s_i_;_@", "Trescia", 2},
      {"z_'0_k_s_i_;_@", "", 3},                 {"dZ_I2_;_@_v_'a_n_z_oU", "Giovanzo", 3},
      {"dZ_,I_;_@_s_t_r_'E_l_@", "Giustrella", 3}, {"dZ_I2_;_@_v_'a_n_z_oU", "", 4},
      // oe before r and a consonant is one vowel, but not in a plural of -oer
      {"f_'oU_3_l_,I_x_t", "Foerlicht", 2},      {"s_t_'oU_3_m_@_n", "Stoerman", 2},
      {"b_l_'oU_3_z", "bloers", 2},              {"f_'oU_3_l_,I_x_t", "", 3},
      // the e of -eman after a consonant is silent, but for a syllabic le before it; the e of
      // -none after a consonant is said
      {"k_r_'eI_d_I#_m_@_n", "Kreideman", 2},   {"v_'0_l_d_I#_m_@_n", "Voldeman", 2},
      {"r_'aI_f_l_E_m_@_n", "rifleman", 3},      {"k_r_'eI_d_I#_m_@_n", "", 3},
      {"v_'E_s_k_a#_n_,0_n", "Vescannone", 4},      {"t_'E_l_v_a#_n_,0_n", "Telvannone", 4},
      {"v_'E_s_k_a#_n_,0_n", "", 3},
      // the eo of theor- is two vowels; the ie of -nient a glide and a vowel
      {"T_'i@_r_I_S", "theorish", 3},            {"T_'i@_r_I_S", "", 2},
      {"m_'A@_v_i:_n_,I_;_@_n_t", "Marvenient", 3}, {"m_'A@_v_i:_n_,I_;_@_n_t", "", 4},
      // -rriers says its ie as two vowels, -rek after a vowel is a syllable, the ai of -aier
      // one vowel before the er, the u of gua a w, but for argu-
      {"v_'O2_r_i@3_z", "Vorriers", 3},          {"v_'O2_r_i@3_z", "", 2},
      {"t_'0_v_e@_k", "Tovarek", 3},             {"t_'0_v_e@_k", "", 2},
      {"s_'E_l_m_eI_@_3", "Selmaier", 3},        {"s_'E_l_m_eI_@_3", "", 4},
      {"z_,a_g_j_u:_'a_n_t_oU", "Zaguanto", 3},  {"b_'E_l_g_j_u:_@", "Belgua", 2},
      {",A@_g_j_u:_'a_n_t_oU", "arguanto", 4},   {"z_,a_g_j_u:_'a_n_t_oU", "", 4},
      // the last e of -ilde is silent, and so are the s and e of -esne; the u of hua- is a w
      {"g_'o@_h_I_l_d_@", "Gorhilde", 2},        {"g_'o@_h_I_l_d_@", "", 3},
      {"v_'eI_l_@_s_n_i", "Valesne", 2},         {"v_'eI_l_@_s_n_i", "", 3},
      {"h_j_'u:_eI_m_I_N", "Huaming", 2},        {"h_j_'u:_eI_m_I_N", "", 3},
      // the e of -cke and of -owle is silent, and so is a final e stressed after a prefix, but
      // for one after a consonant and r or l
      {"v_'A@_n_a_k_i", "Varnacke", 2},          {"v_'A@_n_a_k_i", "", 3},
      {"b_r_'E_n_oU_@L_z", "Brenowles", 2},      {"b_r_'E_n_oU_@L_z", "", 3},
      {"f_O@_s_k_'E", "Forske", 1},              {"f_O@_s_k_'E", "", 2},
      {"r_I#_m_b_r_'E", "Rembre", 2},
      // gi before ar is the sound of "gem"; the r of grz and trz has a vowel, but not that of
      // prz or krz
      {"dZ_a#_@_v_'E_l_i", "Giarvelli", 3},       {"dZ_a#_@_v_'E_l_i", "", 4},
      {"dZ_,i:_;_'A@_z_'E_l_I_n", "Grzelin", 3},  {"t_,i:_;_'A@_z_'oU_m_@_k", "Trzomek", 3},
      {"dZ_,i:_;_'A@_z_'E_l_I_n", "", 4},        {"p_,i:_;_'A@_z_'oU_m_@_k", "Przomek", 2},
      // a syllabic l after ng before -ing is an l
      {"z_'a_N_g_@-_l_I2_N", "zangling", 2},     {"z_'a_N_g_@-_l_I2_N", "", 3},
      // the ei of a name in rei- is one vowel, but not in the English prefix re- before a word
      {"r_,i:_;_'aI_d_@L_f", "Reidolf", 2},      {"r_,i:_;_'aI_d_@L_f", "", 3},
      {"r_,i:_;_I_m_'A@_r_@", "Reimara", 3},     {"r_i:_;_'I_S_u:", "reissue", 3},
      {"r_,i:_;_I_n_v_'oU_l_t", "reinvolt", 3},
      // -es after a sibilant is a syllable; the e of an Italian -nale, -cale, -pale is said,
      // but not in -scale or -sale
      {"v_'A@_dZ_z", "Varjes", 2},                {"v_'A@_dZ_z", "", 1},
      {"t_'o@_k_eI_l", "Torcale", 3},             {"v_'E_s_p_eI_l", "Vespale", 3},
      {"t_'o@_k_eI_l", "", 2},                    {"m_'u:_n_s_k_eI_l", "moonscale", 2},
      {"d_'o@_m_s_eI_l", "dormsale", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pronunciationOfPhonemes(c.phonemes, false, c.word).syllables, c.syllables)
        << c.word << ' ' << c.phonemes;
  }
}

// The speech library's word against the dictionary's: a guess is in the dictionary's phones and
// stresses as it does, so the two rhyme exactly when the dictionary's readings of both words
// rhyme (each row's answer is the dictionary's, looked up by hand).
TEST(FencedEspeakTest, AGuessRhymesWithTheDictionarysWordsAsTheDictionarySays) {
  InstalledProsody installed{testing::patientSources()};
  const std::unique_ptr<Pronouncer> espeak = openEspeak(testing::patientEspeak());
  const GuessedRhyme cases[] = {
      {"email", "exhale", true},        {"backseats", "sweets", true},
      {"mourner", "corner", true},      {"mended", "tended", true},
      {"searches", "churches", true},   {"persuaded", "traded", true},
      {"snowflakes", "lakes", true},    {"bedtime", "rhyme", true},
      {"surnames", "games", true},      {"warlords", "lords", true},
      {"daughter", "water", true},      {"dragonfly", "sky", true},
      {"fire", "liar", true},           {"hour", "flower", true},
      {"idea", "panacea", true},        {"society", "variety", true},
      {"window", "below", false},       {"happy", "sea", false},
      {"minnows", "goes", false},       {"coffee", "free", false},
      {"corner", "owner", false},       {"email", "mail", true},
      {"bedtime", "time", true},        {"snowflakes", "snakes", true},
      {"mishap", "trap", true},         {"earthworm", "firm", true},
      {"backlash", "dash", true},       {"roadblocks", "clocks", true},
  };
  int right = 0;
  for (const auto& c : cases) {
    const std::vector<Pronunciation> held = installed.prosody().pronunciations(c.held);
    ASSERT_FALSE(held.empty()) << c.held;
    const bool rhymes = sameRhyme({espeak->pronounce(c.guessed)}, held);
    EXPECT_EQ(rhymes, c.rhymes) << c.guessed << " and " << c.held << ": "
                                << espeak->pronounce(c.guessed).rhyme;
    right += rhymes == c.rhymes ? 1 : 0;
  }
  RecordProperty("guessed_rhymes_right", right);
}

// Rhymes judged by ear between a word that the speech library says and a word of the dictionary,
// as the checker compares them: the sounds that American English does not tell apart before R or
// after AY are one, the I of "-ist" and "-ive" bears no stress, a later part's full vowel does.
TEST(FencedEspeakTest, AGuessRhymesWithTheDictionarysWordsAsTheyAreHeard) {
  InstalledProsody installed{testing::patientSources()};
  const std::unique_ptr<Pronouncer> espeak = openEspeak(testing::patientEspeak());
  const GuessedRhyme cases[] = {
      {"convivial", "trivial", true},       {"happier", "nappier", true},
      {"ethereal", "material", true},       {"venereal", "imperial", true},
      {"overhears", "musketeers", true},    {"tour", "poor", true},
      {"expire", "liar", true},             {"marry", "very", true},
      {"technologist", "zoologist", true},  {"medallions", "stallions", true},
      {"handbooks", "cookbooks", true},     {"cobalt", "salt", true},
      {"nightingale", "snail", true},       {"amour", "moor", true},
      {"sedentary", "dignitary", true},     {"legendary", "secondary", true},
      {"salary", "gallery", true},          {"jellied", "bellied", true},
      {"monologue", "bulldog", true},       {"salary", "dignitary", false},
      {"kinship", "hip", true},             {"driftwood", "good", true},
      {"subbing", "scrubbing", true},       {"kinship", "sheep", false},
      {"horsed", "endorsed", true},
      {"statistics", "sticks", false},      {"technologist", "list", false},
      {"happier", "her", false},            {"tour", "tore", false},
      {"expire", "spar", false},            {"medallions", "lions", false},
  };
  for (const auto& c : cases) {
    const Pronunciation guess = espeak->pronounce(c.guessed);
    bool rhymes = false;
    for (const Pronunciation& held : installed.prosody().pronunciations(c.held)) {
      rhymes = rhymes || soundsRhyme(guess.rhyme, held.rhyme);
    }
    EXPECT_EQ(rhymes, c.rhymes) << c.guessed << " (" << guess.rhyme << ") and " << c.held;
  }
}

// A copy of the installed data folder at `folder`: a link to each of its files but en_dict, which
// `dictionary` writes (nothing when it writes none).
using WriteDictionary = std::function<void(const std::string& from, const std::string& to)>;

void copyData(const std::string& folder, const WriteDictionary& dictionary) {
  namespace fs = std::filesystem;
  fs::create_directory(folder);
  for (const auto& entry : fs::directory_iterator(kEspeakDataPath)) {
    if (entry.path().filename() == "en_dict") continue;
    fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  dictionary(std::string(kEspeakDataPath) + "/en_dict", folder + "/en_dict");
}

void truncatedCopy(const std::string& from, const std::string& to, double part) {
  std::ifstream in(from, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * part));
  testing::writeFile(to, bytes);
}

TEST(FencedEspeakTest, ADamagedOrPartialDataFolderIsAFailureNamingItsCause) {
  const testing::TempTree tree("poem-espeak-data");
  const struct {
    const char* name;
    WriteDictionary dictionary;
    const char* said;  // in the message
  } cases[] = {
      {"no-dictionary", [](const std::string&, const std::string&) {}, "en_dict"},
      {"empty-dictionary",
       [](const std::string&, const std::string& to) { testing::writeFile(to, ""); }, "en_dict"},
      {"half-dictionary",
       [](const std::string& from, const std::string& to) { truncatedCopy(from, to, 0.5); }, ""},
      {"header-only",
       [](const std::string& from, const std::string& to) { truncatedCopy(from, to, 0.01); }, ""},
      {"noise", [](const std::string&, const std::string& to) {
         testing::writeFile(to, std::string(65536, '\xFF'));
       }, "en_dict"},
  };
  for (const auto& c : cases) {
    const std::string folder = tree / c.name;
    copyData(folder, c.dictionary);
    try {
      const std::unique_ptr<Pronouncer> espeak = openEspeak(testing::patientEspeak({.data = folder}));
      const Pronunciation said = espeak->pronounce("windowpane");
      ADD_FAILURE() << c.name << " said " << said.syllables << " " << said.rhyme;
    } catch (const SpeechLibraryFailure& failure) {
      const std::string message = failure.what();
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }
    EXPECT_FALSE(childLeft()) << c.name;
  }

  // An intact copy is read, and nothing else.
  copyData(tree / "intact", [](const std::string& from, const std::string& to) {
    std::filesystem::create_symlink(from, to);
  });
  EXPECT_EQ(openEspeak(testing::patientEspeak({.data = tree / "intact"}))->pronounce("dragonfly"),
            (Pronunciation{3, "ay"}));
}

TEST(FencedEspeakTest, AMissingLibraryOrDataFolderNamesItsDebianPackage) {
  const struct {
    EspeakSource source;
    const char* package;
    const char* said;
  } cases[] = {
      {{.library = "libespeak-ng-not-installed.so.1"}, "libespeak-ng1",
       "cannot load libespeak-ng-not-installed.so.1: "},
      {{.data = "/nonexistent/espeak-ng-data"}, "espeak-ng-data",
       "espeak-ng's data folder /nonexistent/espeak-ng-data: No such file or directory"},
      {{.data = "/dev/null"}, "espeak-ng-data", "espeak-ng's data folder /dev/null: not a folder"},
  };
  for (const auto& c : cases) {
    try {
      openEspeak(c.source);
      ADD_FAILURE() << c.said;
    } catch (const MissingPackage& missing) {
      EXPECT_EQ(missing.package(), c.package);
      EXPECT_NE(std::string(missing.what()).find(c.said), std::string::npos) << missing.what();
    }
  }
  EXPECT_FALSE(childLeft());
}

// The stand-in library: crashes, hangs or complains as its data folder's name or the word says.
// It is waited for as long as a loaded machine needs, but for a hang, which is waited for up to
// `startLimit` or `wordLimit`.
EspeakSource standIn(const std::string& data,
                     std::chrono::milliseconds startLimit = testing::kPatientSpeechLimit,
                     std::chrono::milliseconds wordLimit = testing::kPatientSpeechLimit) {
  return {.library = POEM_ESPEAK_DOUBLE,
          .data = data,
          .startLimit = startLimit,
          .wordLimit = wordLimit};
}

TEST(FencedEspeakTest, ACrashOrAHangOfTheLibraryIsAFailureAndEndsItsProcess) {
  const testing::TempTree tree("poem-espeak-double");
  for (const char* name : {"crash-at-start", "hang-at-start", "complain-at-start", "fine"}) {
    std::filesystem::create_directory(tree / name);
  }
  using std::chrono::milliseconds;
  constexpr milliseconds kPatient = testing::kPatientSpeechLimit;
  const struct {
    const char* folder;
    const char* word;  // nothing: the failure is at the start
    milliseconds startLimit;
    milliseconds wordLimit;
    const char* message;
  } cases[] = {
      {"crash-at-start", nullptr, kPatient, kPatient,
       "espeak-ng crashed (Segmentation fault) while loading its English voice"},
      {"hang-at-start", nullptr, milliseconds(500), kPatient,
       "espeak-ng did not answer within 500 ms while loading its English voice"},
      {"complain-at-start", nullptr, kPatient, kPatient,
       "espeak-ng cannot read its data: Can't read dictionary file: '"},
      {"fine", "zzcrash", kPatient, kPatient,
       "espeak-ng crashed (Segmentation fault) while saying \"zzcrash\""},
      {"fine", "zzhang", kPatient, milliseconds(300),
       "espeak-ng did not answer within 300 ms while saying \"zzhang\""},
  };
  const std::size_t before = openDescriptors();
  for (const auto& c : cases) {
    try {
      const std::unique_ptr<Pronouncer> espeak =
          openEspeak(standIn(tree / c.folder, c.startLimit, c.wordLimit));
      ASSERT_NE(c.word, nullptr) << c.folder;
      EXPECT_EQ(espeak->pronounce("zorb"), (Pronunciation{1, "eh s t"}));
      try {
        espeak->pronounce(c.word);
        ADD_FAILURE() << c.word;
      } catch (const SpeechLibraryFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), c.message);
      }
      // The pronouncer stays failed.
      EXPECT_THROW(espeak->pronounce("zorb"), SpeechLibraryFailure);
    } catch (const SpeechLibraryFailure& failure) {
      EXPECT_EQ(std::string(failure.what()).rfind(c.message, 0), 0u) << failure.what();
    }
    EXPECT_FALSE(childLeft()) << c.message;
    EXPECT_EQ(openDescriptors(), before) << c.message;
  }
  // What it prints beyond a pipe's worth holds nothing up.
  EXPECT_EQ(openEspeak(standIn(tree / "fine"))->pronounce("zznoisy").syllables, 1);
}

// The library's process is forked with every group of the process's threads paused: a thread
// in the middle of malloc, or holding a lock of ours, at the fork would leave it held in the
// child for ever.
TEST(FencedEspeakTest, ForksWithTheProcessesOtherThreadsPaused) {
  struct Group : ForkPausable {
    int pauses = 0;
    bool paused = false;
    void pause() override {
      ++pauses;
      paused = true;
    }
    void resume() override { paused = false; }
  };
  static Group group;
  static bool pausedAtFork = false;
  const testing::TempTree tree("poem-espeak-double");
  std::filesystem::create_directory(tree / "fine");
  SpeechProcessCalls calls = systemSpeechProcessCalls();
  calls.fork = [] {
    pausedAtFork = group.paused && forkPaused();
    return ::fork();
  };
  addForkPausable(group);
  EXPECT_EQ(openEspeak(standIn(tree / "fine"), calls)->pronounce("zorb").syllables, 1);
  removeForkPausable(group);
  EXPECT_TRUE(pausedAtFork);
  EXPECT_EQ(group.pauses, 1);
  EXPECT_FALSE(group.paused);
  EXPECT_FALSE(forkPaused());
}

// Which step of talking to the library's process fails, at its how-manieth call, with what.
struct Injected {
  std::string step;
  int error = 0;
  bool armed = false;
};
Injected injected;

bool failsNow(const char* step) {
  if (!injected.armed || injected.step != step) return false;
  errno = injected.error;
  return true;
}

const SpeechProcessCalls kFailingCalls = {
    [](int d, int t, int p, int fds[2]) {
      return failsNow("socketpair") ? -1 : ::socketpair(d, t, p, fds);
    },
    [](int fds[2], int flags) { return failsNow("pipe2") ? -1 : ::pipe2(fds, flags); },
    []() { return failsNow("fork") ? pid_t{-1} : ::fork(); },
    [](pollfd* fds, nfds_t n, int timeout) {
      return failsNow("poll") ? -1 : ::poll(fds, n, timeout);
    },
    [](int fd, void* b, size_t n) { return failsNow("read") ? ssize_t{-1} : ::read(fd, b, n); },
    [](int fd, const void* b, size_t n, int flags) {
      return failsNow("send") ? ssize_t{-1} : ::send(fd, b, n, flags);
    },
    ::kill,
    ::waitpid,
};

TEST(FencedEspeakTest, EachFailingStepOfTheChannelIsAFailureNamingTheSystemsReason) {
  const testing::TempTree tree("poem-espeak-double");
  const struct {
    const char* step;
    int error;
    bool atStart;
    const char* message;
  } cases[] = {
      {"socketpair", EMFILE, true, "cannot start espeak-ng: Too many open files"},
      {"pipe2", EMFILE, true, "cannot start espeak-ng: Too many open files"},
      {"fork", EAGAIN, true, "cannot start espeak-ng: Resource temporarily unavailable"},
      {"poll", ENOMEM, true, "cannot talk to espeak-ng: Cannot allocate memory"},
      {"read", EIO, true, "cannot talk to espeak-ng: Input/output error"},
      {"send", EPIPE, false, "cannot talk to espeak-ng: Broken pipe"},
      {"poll", ENOMEM, false, "cannot talk to espeak-ng: Cannot allocate memory"},
      {"read", EIO, false, "cannot talk to espeak-ng: Input/output error"},
  };
  const std::size_t before = openDescriptors();
  for (const auto& c : cases) {
    injected = {c.step, c.error, c.atStart};
    try {
      const std::unique_ptr<Pronouncer> espeak = openEspeak(standIn(tree.path()), kFailingCalls);
      ASSERT_FALSE(c.atStart) << c.step;
      injected.armed = true;
      espeak->pronounce("zorb");
      ADD_FAILURE() << c.step;
    } catch (const SpeechLibraryFailure& failure) {
      EXPECT_EQ(std::string(failure.what()), c.message);
    }
    injected = {};
    EXPECT_FALSE(childLeft()) << c.step;
    EXPECT_EQ(openDescriptors(), before) << c.step;
  }
}

}  // namespace
}  // namespace poem
