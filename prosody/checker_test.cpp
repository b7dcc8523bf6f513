// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/checker.hpp"

#include <gtest/gtest.h>

// The forms as their programs state them.
#include "mizello/program.hpp"
#include "trivola/program.hpp"


namespace poem {
namespace {

using Lines = std::vector<std::string>;

// A trivola on the key words rain, stone and light, its rhyme word "alone".
const Lines kTrivola = {
    "Morning opens slowly in the rain",
    "the garden wall is grey with stone",
    "and every leaf holds a little light",
    "a kettle sings, a window fills with light;",
    "we do not hurry, listening to the rain",
    "that drums upon the path of stone--",
    "Nothing is heavier than a stone",
    "nothing is quicker than the light",
    "and nothing is as patient as the rain",
    "The light has gone from the warm grey stone",
    "but rain keeps singing, and I'm not alone.",
};

// kTrivola with line `n` (1 to 11) replaced by `text`.
Lines withLine(Lines lines, std::size_t n, const std::string& text) {
  lines.at(n - 1) = text;
  return lines;
}

class CheckerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installed = new InstalledProsody(); }
  static void TearDownTestSuite() { delete installed; }

  static InstalledProsody* installed;
  Prosody& prosody = installed->prosody();
};

InstalledProsody* CheckerTest::installed = nullptr;

TEST_F(CheckerTest, TrivolaVerdicts) {
  const struct {
    const char* name;
    Lines lines;
    const char* verdict;
    const char* no;  // the steps of the working that say no
  } cases[] = {
      {"the poem", kTrivola, "ok", ""},
      {"key words in other cases, with punctuation around them",
       withLine(withLine(withLine(kTrivola, 4, "a kettle sings, a window fills with LIGHT..."), 10,
                         "The Light, has gone from the warm grey 'Stone'!"),
                11, "but (Rain) keeps singing -- I'm not ALONE"),
       "ok", ""},
      {"line 11 ending with key word 2 itself", withLine(kTrivola, 11, "but rain is a stone"),
       "ok", ""},
      {"more lines than the form",
       [] {
         Lines l = kTrivola;
         l.push_back("coda");
         return l;
       }(),
       "ok", ""},
      {"one end word moved", withLine(kTrivola, 8, "nothing is quicker, light, than this"),
       "not the form\n  line 8 should end with 'light'", "line 8 ends with 'light': no"},
      {"two end words swapped",
       withLine(withLine(kTrivola, 5, "that drums upon the path of stone"), 6,
                "we do not hurry, listening to the rain"),
       "not the form\n  line 5 should end with 'rain'\n  line 6 should end with 'stone'",
       "line 5 ends with 'rain': no\nline 6 ends with 'stone': no"},
      {"word 3 missing from line 10's middle",
       withLine(kTrivola, 10, "The sun has gone from the warm grey stone"),
       "not the form\n  line 10 should hold 'light' before its last word",
       "line 10 holds 'light' before its last word: no"},
      {"word 3 only at line 10's end", withLine(kTrivola, 10, "the stone is warm in the light"),
       "not the form\n  line 10 should hold 'light' before its last word\n"
       "  line 10 should end with 'stone'",
       "line 10 holds 'light' before its last word: no\nline 10 ends with 'stone': no"},
      {"word 1 missing from line 11's middle",
       withLine(kTrivola, 11, "but I keep singing, and I'm not alone."),
       "not the form\n  line 11 should hold 'rain' before its last word",
       "line 11 holds 'rain' before its last word: no"},
      {"a last word that does not rhyme",
       withLine(kTrivola, 11, "but rain keeps singing, and I'm not lonely."),
       "not the form\n  line 11 should end with a word that rhymes with 'stone'",
       "line 11 ends with 'lonely' (ow n l iy), which rhymes with 'stone' (ow n): no"},
      {"a last word that only looks like a rhyme",
       withLine(kTrivola, 11, "but rain keeps singing, and all is gone."),
       "not the form\n  line 11 should end with a word that rhymes with 'stone'",
       "line 11 ends with 'gone' (ao n), which rhymes with 'stone' (ow n): no"},
      {"a possessive is not its word", withLine(kTrivola, 9, "and patient as the rain's"),
       "not the form\n  line 9 should end with 'rain'", "line 9 ends with 'rain': no"},
      {"an empty line 11", withLine(kTrivola, 11, ""),
       "not the form\n  line 11 should hold 'rain' before its last word\n"
       "  line 11 should end with a word that rhymes with 'stone'",
       "line 11 holds 'rain' before its last word: no\n"
       "line 11 ends with a word that rhymes with 'stone': no"},
      {"a key line without a word: its rules are not judged",
       withLine(withLine(kTrivola, 2, " -- "), 6, "that drums upon the path"),
       "not the form\n  line 2 should end with a word, key word 2",
       "line 2 ends with a word, key word 2: no"},
  };
  for (const auto& c : cases) {
    const Verdict verdict = keyWordVerdict(trivola::form, c.lines, prosody);
    EXPECT_EQ(verdict.text, c.verdict) << c.name;
    EXPECT_EQ(verdict.ok, std::string(c.verdict) == "ok") << c.name;
    std::string no;
    for (const std::string& step : verdict.working) {
      if (step.ends_with(": no")) no += (no.empty() ? "" : "\n") + step;
    }
    EXPECT_EQ(no, c.no) << c.name;
  }
}

TEST_F(CheckerTest, ATrivolasWorkingIsEachRuleInTurn) {
  EXPECT_EQ(keyWordVerdict(trivola::form, kTrivola, prosody).working,
            (Lines{"line 1 ends with key word 1, 'rain': yes",
                   "line 2 ends with key word 2, 'stone': yes",
                   "line 3 ends with key word 3, 'light': yes",
                   "line 4 ends with 'light': yes",
                   "line 5 ends with 'rain': yes",
                   "line 6 ends with 'stone': yes",
                   "line 7 ends with 'stone': yes",
                   "line 8 ends with 'light': yes",
                   "line 9 ends with 'rain': yes",
                   "line 10 holds 'light' before its last word: yes",
                   "line 10 ends with 'stone': yes",
                   "line 11 holds 'rain' before its last word: yes",
                   "line 11 ends with 'alone', which rhymes with 'stone' (ow n): yes"}));
}

TEST_F(CheckerTest, HaikuVerdicts) {
  const struct {
    Lines lines;
    const char* verdict;
  } cases[] = {
      {{"cold wind at the door", "the kettle hums on the stove", "steam curls on the glass"},
       "5-7-5 ok"},
      {{"COLD WIND AT THE DOOR", "THE KETTLE HUMS ON THE STOVE", "STEAM CURLS ON THE GLASS"},
       "5-7-5 ok"},
      {{"wind at the door", "the kettle hums on the stove", "steam curls on the glass"},
       "4-7-5 not 5-7-5"},
      {{"cold wind at the door", "the kettle hums on the old stove", "steam curls on the glass"},
       "5-8-5 not 5-7-5"},
      {{"", "", ""}, "0-0-0 not 5-7-5"},
      {{"snow in 1910", "a dragonfly's wings, ice-cold", "on the 3rd of March"}, "5-7-5 ok"},
      {{"cold wind at the door", "the kettle hums on the stove", "steam curls on the glass",
        "a fourth line is not read"},
       "5-7-5 ok"},
  };
  for (const auto& c : cases) {
    const Verdict verdict = syllableVerdict(mizello::form, c.lines, prosody);
    EXPECT_EQ(verdict.text, c.verdict) << c.lines[0];
    EXPECT_EQ(verdict.ok, std::string(c.verdict).ends_with(" ok")) << c.lines[0];
  }
}

TEST(RunCheckTest, AFileOfWordsTheDictionaryHoldsDoesNotLoadTheSpeechLibrary) {
  InstalledProsody installed;
  EXPECT_EQ(syllableVerdict(mizello::form, {"cold wind at the door", "the kettle hums on the stove",
                          "steam curls on the glass"},
                         installed.prosody())
                .text,
            "5-7-5 ok");
  EXPECT_EQ(keyWordVerdict(trivola::form, kTrivola, installed.prosody()).text, "ok");
  EXPECT_FALSE(installed.speechLibraryLoaded());
  installed.prosody().lineSyllables("zorbfish", 2);
  EXPECT_TRUE(installed.speechLibraryLoaded());
}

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
  Pronunciation pronounce(std::string_view) override { return {1, "x"}; }
};

TEST(CountLineTest, EachWordTakesTheReadingThatGivesTheLinesCount) {
  const PronouncingDictionary dictionary{kLexicon};
  OneSyllable pronouncer;
  Prosody prosody{dictionary, pronouncer};
  const struct {
    const char* line;
    int target;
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
    EXPECT_EQ(line.syllables, prosody.lineSyllables(c.line, c.target)) << c.line;
    int sum = 0;
    for (const CountedWord& word : line.words) sum += word.counted;
    EXPECT_EQ(sum, line.syllables) << c.line;
  }
}

TEST(CountLineTest, AWordTheDictionaryLacksSaysHowItWasCounted) {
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
