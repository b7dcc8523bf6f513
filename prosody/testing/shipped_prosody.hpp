// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the tests that count and rhyme words with the shipped dictionary alone, loaded
// once for all the tests of a suite, and a pronouncer that must never be needed.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/data_files.hpp"
#include "prosody/prosody.hpp"

namespace poem {

// A pronouncer that must not be needed: every word is held or derived.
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

  static inline PronouncingDictionary* dictionary = nullptr;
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

}  // namespace poem
