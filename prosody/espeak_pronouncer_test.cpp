// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/espeak_pronouncer.hpp"

#include <gtest/gtest.h>

namespace poem {
namespace {

TEST(EspeakPronouncerTest, CountsVowelPhonemesAndRhymesFromTheLastStressedVowel) {
  const struct {
    const char* phonemes;
    int syllables;
    const char* rhyme;
  } cases[] = {
      {"d_r_'a_g_@_n_f_l_,aI", 3, "aI"},         // dragonfly: the secondary stress is the last
      {"k_r_'I_k_I2_t_s", 2, "I k I2 t s"},      // cricket's
      {"b_'V_?_n-", 2, "V ? n-"},                // button: a syllabic n
      {"l_'I_t#_@L", 2, "I t# @L"},              // little: a syllabic l
      {"m_'V_D_3_r-_I_n", 3, "V D 3 r- I n"},    // a linking r is no vowel
      {"f_'aI3", 1, "aI3"},                      // fire
      {"h_@_m", 1, "@ m"},                       // no stress: from the last vowel
      {"t_'u: T_'aU_z_@_n_d", 3, "aU z @ n d"},  // two words
      {"%aI_'E_s", 2, "E s"},
      {"s_t", 0, "s t"},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pronunciationOfPhonemes(c.phonemes), (Pronunciation{c.syllables, c.rhyme}))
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

TEST(EspeakPronouncerTest, AMissingLibraryNamesItsDebianPackage) {
  try {
    openEspeak("libespeak-ng-not-installed.so.1");
    FAIL() << "opened";
  } catch (const MissingPackage& missing) {
    EXPECT_EQ(missing.package(), "libespeak-ng1");
    EXPECT_NE(std::string(missing.what()).find("libespeak-ng-not-installed.so.1"),
              std::string::npos);
  }
}

TEST(EspeakPronouncerTest, PronouncesWordsOfAnyCaseThroughTheInstalledLibrary) {
  const std::unique_ptr<Pronouncer> espeak = openEspeak();
  EXPECT_EQ(espeak->pronounce("dragonfly"), (Pronunciation{3, "aI"}));
  // In capitals a word would be spelled letter by letter.
  EXPECT_EQ(espeak->pronounce("DRAGONFLY"), (Pronunciation{3, "aI"}));
  EXPECT_EQ(openEspeak()->pronounce("windowpane").syllables, 3);
  // Text on which espeak-ng read freed memory is said without what it could not take.
  EXPECT_EQ(espeak->pronounce("tiny\u058c\x97"), espeak->pronounce("tiny"));
  EXPECT_EQ(espeak->pronounce("THE\u0df6"), espeak->pronounce("the"));
}

}  // namespace
}  // namespace poem
