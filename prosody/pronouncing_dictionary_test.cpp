// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/pronouncing_dictionary.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/data_files.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

// Entries in the dictionary's plain form: a word with two readings, comments, a headword with an
// apostrophe, a word without a stressed vowel, a word in capitals and a line ending in CR LF.
const char* const kText =
    ";;; a comment line\n"
    "do D UW1\n"
    "sunlight S AH1 N L AY2 T\n"
    "\n"
    "live L AY1 V\n"
    "live(2) L IH1 V  # a comment after the phones\n"
    "hidden HH IH1 D AH0 N\n"
    "bidden B IH1 D IH0 N\n"
    "the DH AH0\n"
    "who're HH UW1 ER0\n"
    "whore HH AO1 R\n"
    "CHAIM CH EY1 M\n"
    "crlf K ER1 L F\r\n";

TEST(PronouncingDictionaryTest, ReadsSyllablesAndTheSoundsFromTheLastStressedVowel) {
  const PronouncingDictionary dictionary{kText};
  const struct {
    const char* word;
    std::vector<Pronunciation> expected;
  } cases[] = {
      {"do", {{1, "uw"}}},
      {"sunlight", {{2, "ay t"}}},                 // a secondary stress counts
      {"live", {{1, "ay v"}, {1, "ih v"}}},        // both readings, in the text's order
      {"hidden", {{2, "ih d ah n"}}},              // the reduced vowel written one way
      {"bidden", {{2, "ih d ah n"}}},
      {"the", {{1, "ah"}}},                        // no stressed vowel: from the last vowel
      {"who're", {{2, "uw er"}}},
      {"chaim", {{1, "ey m"}}},
      {"crlf", {{1, "er l f"}}},
      {"comment", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(dictionary.lookup(c.word), c.expected) << c.word;
  EXPECT_EQ(dictionary.size(), 10u);
}

TEST(PronouncingDictionaryTest, LooksWordsUpAsWrittenWithoutRegardToCase) {
  const PronouncingDictionary dictionary{kText};
  for (const char* word : {"SUNLIGHT", "Sunlight", "Chaim", "WHO'RE"}) {
    EXPECT_EQ(dictionary.lookup(word).size(), 1u) << word;
  }
  EXPECT_EQ(dictionary.lookup("who're"), (std::vector<Pronunciation>{{2, "uw er"}}));
  EXPECT_EQ(dictionary.lookup("whore"), (std::vector<Pronunciation>{{1, "ao r"}}));
  for (const char* word : {"whor'e", "sun light", "sunlights", "do'"}) {
    EXPECT_FALSE(dictionary.holds(word)) << word;
  }
  EXPECT_EQ(dictionary.phones("do"), (std::vector<Phones>{{D, vowel(UW, 1)}}));
}

TEST(PronouncingDictionaryTest, RefusesTextOfAnotherShapeNamingTheLine) {
  for (const char* text : {"do D UW1\nbroken B R OW1 K AX0 N\n", "do D UW1\nnophones\n",
                           "do D UW1\nstressless D UW\n", "do D UW1\nstressed D1 UW1\n",
                           "do D UW1\nbad(x) D UW1\n", "do D UW1\nloud UW3\n"}) {
    try {
      const PronouncingDictionary dictionary{text};
      ADD_FAILURE() << text << " was taken";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()).substr(0, 7), "line 2:") << error.what();
    }
  }
}

// The table as the build writes it, and copies of it damaged in the ways a disk or a hand does.
class DictionaryTableTest : public ::testing::Test {
 protected:
  std::string table = compileDictionaryTable(kText);
  const testing::TempTree tree;

  // The reason load() gives for the table `bytes`, or "" when it loads.
  std::string refusal(const std::string& bytes) {
    testing::writeFile(tree / "cmudict.table", bytes);
    return refusalOf(tree / "cmudict.table");
  }
  static std::string refusalOf(const std::string& path) {
    try {
      PronouncingDictionary::load(path);
      return "";
    } catch (const std::runtime_error& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      return what.substr(what.rfind(": ") + 2);
    }
  }
};

TEST_F(DictionaryTableTest, LoadsTheTableItWroteAndGivesTheSameReadings) {
  EXPECT_EQ(refusal(table), "");
  PronouncingDictionary dictionary = PronouncingDictionary::load(tree / "cmudict.table");
  EXPECT_EQ(dictionary.size(), 10u);
  EXPECT_EQ(dictionary.lookup("live"), (std::vector<Pronunciation>{{1, "ay v"}, {1, "ih v"}}));
  const PronouncingDictionary moved = std::move(dictionary);
  EXPECT_EQ(moved.lookup("do"), (std::vector<Pronunciation>{{1, "uw"}}));
  // The same checks on a table in memory.
  EXPECT_EQ(PronouncingDictionary::fromTable(table).lookup("do"), moved.lookup("do"));
  EXPECT_THROW(PronouncingDictionary::fromTable(table.substr(1)), std::invalid_argument);
}

TEST_F(DictionaryTableTest, RefusesATableThatIsDamagedTruncatedOrNoTable) {
  std::string flipped = table;
  flipped[flipped.size() / 2] ^= 0x10;
  std::string magic = table;
  magic[0] = 'X';
  std::string longer = table + "more";
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "it is truncated"},
      {table.substr(0, 20), "it is truncated"},
      {table.substr(0, table.size() - 1), "it is truncated"},
      {longer, "its sizes do not match its length"},
      {flipped, "it is damaged"},
      {magic, "it is not a dictionary table"},
      {std::string(table.size(), '\0'), "it is not a dictionary table"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.bytes), c.reason) << c.bytes.size();
}

TEST_F(DictionaryTableTest, RefusesWhatIsNoRegularFileOrTooLargeToBeATableWithoutReadingIt) {
  EXPECT_EQ(refusalOf("/dev/zero"), "it is not a regular file");  // endless
  EXPECT_EQ(refusalOf(tree.path()), "it is not a regular file");
  EXPECT_EQ(refusalOf(tree / "missing.table"), "No such file or directory");
  const std::string fifo = tree / "fifo.table";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(refusalOf(fifo), "it is not a regular file");  // no writer: open must not wait
  const std::string sparse = tree / "sparse.table";
  testing::writeFile(sparse, table);
  ASSERT_EQ(::truncate(sparse.c_str(), 1LL << 40), 0);  // a terabyte, all holes
  EXPECT_EQ(refusalOf(sparse), "it is larger than any dictionary table");
}

// The table the build compiled from the shipped dictionary, where the programs find it.
TEST(ShippedDictionaryTest, HoldsTheCurrentCmuDictionaryWithItsReadingsAndApostrophes) {
  const PronouncingDictionary dictionary =
      PronouncingDictionary::load(suiteDataFile(kDictionaryTableName));
  EXPECT_GT(dictionary.size(), 125000u);
  const struct {
    const char* word;
    std::vector<Pronunciation> readings;
  } cases[] = {
      {"sunlight", {{2, "ay t"}}},
      {"every", {{3, "eh v er iy"}, {2, "eh v r iy"}}},
      {"fire", {{2, "ay er"}, {1, "ay r"}}},
      {"couldn't", {{2, "uh d ah n t"}, {2, "uh d ah n"}}},
      {"who're", {{2, "uw er"}}},
      {"o'hare", {{2, "eh r"}}},
      {"there'd", {{1, "eh r d"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(dictionary.lookup(c.word), c.readings) << c.word;
}

// Our further readings (data/spoken.dict) are of words the dictionary holds, each with a number
// of syllables that none of the dictionary's readings has, and the shipped table holds them
// beside the dictionary's own.
TEST(ShippedDictionaryTest, OurSpokenReadingsAddACountToAWordOfTheDictionary) {
  const auto text = [](const std::string& name) {
    std::ifstream in(std::string(POEM_SOURCE_DIR) + "/prosody/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string spokenText = text("spoken.dict");
  const PronouncingDictionary dictionary(text("cmudict.dict"));
  const PronouncingDictionary spoken(spokenText);
  const PronouncingDictionary shipped =
      PronouncingDictionary::load(suiteDataFile(kDictionaryTableName));
  std::istringstream lines(spokenText);
  std::size_t entries = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.starts_with(";;;")) continue;
    ++entries;
    const std::string word = line.substr(0, line.find(' '));
    ASSERT_TRUE(dictionary.holds(word)) << word;
    const std::vector<Pronunciation> held = dictionary.lookup(word);
    const std::vector<Pronunciation> shippedReadings = shipped.lookup(word);
    for (const Pronunciation& ours : spoken.lookup(word)) {
      EXPECT_TRUE(std::none_of(held.begin(), held.end(), [&](const Pronunciation& p) {
        return p.syllables == ours.syllables;
      })) << word << " as " << ours.syllables;
      EXPECT_NE(std::find(shippedReadings.begin(), shippedReadings.end(), ours),
                shippedReadings.end())
          << word;
    }
    EXPECT_EQ(shippedReadings.size(), held.size() + spoken.lookup(word).size()) << word;
  }
  EXPECT_GT(entries, 0u);
}

}  // namespace
}  // namespace poem
