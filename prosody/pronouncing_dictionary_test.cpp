// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/pronouncing_dictionary.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

// Entries in the shape of the installed file, with its header, a word held twice, a headword in
// capitals and lines that are not entries.
const char* const kLexicon =
    "MNCL\n"
    "(\"do\" nil (((d uw) 1)))\n"
    "(\"sunlight\" nil (((s ah n) 1) ((l ay t) 1)))\n"
    "(\"cicadas\" nil (((s ih) 0) ((k ey) 1) ((d ax z) 0)))\n"
    "(\"live\" j (((l ay v) 1)))\n"
    "(\"live\" v (((l ih v) 1)))\n"
    "(\"the\" nil (((dh ax) 0)))\n"
    "(\"Chaim\" n (((ch ey m) 1)))\n"
    "(\"dont\" v (((d ow n t) 1)))\n"
    "(\"broken\" nil (((b r ow) 1) ((k ax n)))\n"
    "(\"unclosed\" nil (((ax n) 0) ((k l ow z d) 1)\n"
    "; a comment\n"
    "(\"crlf\" nil (((k er l f) 1)))\r\n";

TEST(PronouncingDictionaryTest, ReadsSyllablesAndTheSoundsFromTheLastStressedVowel) {
  const PronouncingDictionary dictionary{kLexicon};
  const struct {
    const char* word;
    std::vector<Pronunciation> expected;
  } cases[] = {
      {"do", {{1, "uw"}}},
      {"sunlight", {{2, "ay t"}}},
      {"cicadas", {{3, "ey d ax z"}}},
      {"live", {{1, "ay v"}, {1, "ih v"}}},  // both entries, in the file's order
      {"the", {{1, "ax"}}},                  // no stressed syllable: from the last vowel
      {"chaim", {{1, "ey m"}}},
      {"crlf", {{1, "er l f"}}},
      {"broken", {}},  // a syllable without its stress
      {"unclosed", {}},
      {"comment", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(dictionary.lookup(c.word), c.expected) << c.word;
  EXPECT_EQ(dictionary.size(), 10u);
}

TEST(PronouncingDictionaryTest, LooksWordsUpWithoutCaseOrApostrophes) {
  const PronouncingDictionary dictionary{kLexicon};
  for (const char* word : {"SUNLIGHT", "Sunlight", "CHAIM", "don't", "DON'T", "'do'"}) {
    EXPECT_EQ(dictionary.lookup(word).size(), 1u) << word;
  }
  EXPECT_TRUE(dictionary.lookup("sun light").empty());
  EXPECT_TRUE(dictionary.lookup("sunlights").empty());
}

TEST(PronouncingDictionaryTest, LoadNamesThePathAndTheReasonWhenTheFileCannotBeRead) {
  const testing::TempTree tree;
  for (const std::string& path : {tree / "missing.out", tree.path()}) {
    try {
      PronouncingDictionary::load(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  testing::writeFile(tree / "small.out", kLexicon);
  EXPECT_EQ(PronouncingDictionary::load(tree / "small.out").lookup("do"),
            (std::vector<Pronunciation>{{1, "uw"}}));
}

// The file that festlex-cmu installs: read as this module reads it, it gives the CMU
// dictionary's syllables and rhymes.
TEST(PronouncingDictionaryTest, ReadsTheInstalledCmuDictionary) {
  const PronouncingDictionary dictionary = PronouncingDictionary::load(kCmuDictionaryPath);
  EXPECT_GT(dictionary.size(), 100000u);
  const struct {
    const char* word;
    int syllables;
    const char* rhyme;
  } cases[] = {
      {"sunlight", 2, "ay t"},
      {"do", 1, "uw"},
      {"too", 1, "uw"},
      {"birds", 1, "er d z"},
      {"dandelions", 4, "ay ax n z"},
      {"o'clock", 2, "aa k"},
      {"every", 3, "eh v er iy"},
  };
  for (const auto& c : cases) {
    const std::vector<Pronunciation> found = dictionary.lookup(c.word);
    ASSERT_FALSE(found.empty()) << c.word;
    EXPECT_EQ(found.front(), (Pronunciation{c.syllables, c.rhyme})) << c.word;
  }
}

}  // namespace
}  // namespace poem
