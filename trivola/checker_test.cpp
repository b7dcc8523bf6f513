// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's verdict on a trivola's eleven lines, judged with the form this program states,
// and its --check run in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trivola/program.hpp"
#include "prosody/checker.hpp"
#include "prosody/testing/check_command_runs.hpp"
#include "prosody/testing/checker_fixture.hpp"
#include "prosody/testing/patient_speech.hpp"
#include "testing/program_runs.hpp"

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
  // Each call edits its own copy, so kTrivola stays as it is and calls can be nested to change
  // several lines. With `n` 0 the unsigned subtraction wraps to the largest std::size_t, so at()
  // throws std::out_of_range for it just as it does for a number past the end.
  lines.at(n - 1) = text;
  return lines;
}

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
    // The flag has no column of its own because it must agree with the text. The std::string makes
    // this a comparison of characters; two const char* operands would compare addresses.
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

// The order of the steps carries the proof. One InstalledProsody serves the whole test, so the
// library must be seen unloaded after the verdict and before the made-up word is asked for.
TEST(TrivolaRunCheckTest, AFileOfWordsTheDictionaryHoldsDoesNotLoadTheSpeechLibrary) {
  InstalledProsody installed{testing::patientSources()};
  EXPECT_EQ(keyWordVerdict(trivola::form, kTrivola, installed.prosody()).text, "ok");
  EXPECT_FALSE(installed.speechLibraryLoaded());
  // The result is not needed, only the lookup. It shows that the flag does turn true for a word
  // that needs the library, without which the EXPECT_FALSE above would prove little.
  installed.prosody().lineSyllables("zorbfish", 2);
  EXPECT_TRUE(installed.speechLibraryLoaded());
}

using testing::check;
using testing::CheckRun;
using testing::kTypedHaiku;
using testing::kTypedKeyWordPoem;

TEST(TrivolaRunCheckTest, ATrivolaTypedInStanzasAndOneOfTheWrongLength) {
  const testing::ScratchDirectory scratch;
  testing::writeFile("RAIN.POM", kTypedKeyWordPoem);
  // One added line makes the count 12, so the typed poem itself counts as eleven, however its
  // stanzas are set apart.
  testing::writeFile("LONG.POM", std::string(kTypedKeyWordPoem) + "and a coda\r\n");
  testing::writeFile("HAIKU.POM", kTypedHaiku);
  const CheckRun run = check(trivola::form, {"RAIN.POM", "LONG.POM", "HAIKU.POM"});
  // Files are reported in the order given, and one of the wrong length gets its line count alone,
  // with no list of broken rules. The closing line sums them up: one ok and two of the wrong
  // length make "1 keeps the form, 2 do not".
  EXPECT_EQ(run.out,
            "RAIN.POM: ok\n"
            "LONG.POM: 12 lines, not 11\n"
            "HAIKU.POM: 3 lines, not 11\n"
            "3 poems: 1 keeps the form, 2 do not\n");
  // Status 1 means that a poem missed the form though every file could be read; an unreadable file
  // makes it 2, as the runs of the built program show.
  EXPECT_EQ(run.status, 1);
}

// Key words from the file cannot act on the terminal in the working --explain shows.
TEST(TrivolaRunCheckTest, KeyWordsAreShownInTheirVisibleForm) {
  const testing::ScratchDirectory scratch;
  std::string trivola = kTypedKeyWordPoem;
  // The 12 characters of "little light" are put back with an escape sequence after them, the one
  // that sets a terminal's window title, so it becomes part of key word 3. If the typed poem no
  // longer held that phrase, find would give npos and replace would throw, so the test cannot pass
  // by changing nothing.
  trivola.replace(trivola.find("little light"), 12, "little light\x1b]2;KEY-PWNED\a");
  testing::writeFile("KEY.POM", trivola);
  const std::string out = check(trivola::form, {"--explain", "KEY.POM"}).out;
  EXPECT_TRUE(out.starts_with("KEY.POM: not the form\n"
                              "  line 4 should end with 'light^[]2;KEY-PWNED'\n"))
      << out;
  EXPECT_NE(out.find("\n  line 3 ends with key word 3, 'light^[]2;KEY-PWNED': yes\n"),
            std::string::npos)
      << out;
  // This covers the rest of the output too: no raw escape byte may appear in any line.
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

// The examples --help shows are what the check writes, on the poems they name.
TEST(TrivolaCheckHelpTest, TheExamplesAreWhatTheCheckWrites) {
  const testing::ScratchDirectory scratch;
  std::string odd = kTypedKeyWordPoem;
  odd.replace(odd.find("and I'm not alone."), 18, "and all is gone.");
  testing::expectHelpExamplesAreWhatTheCheckWrites(
      trivola::form,
      {{"RAIN.POM", kTypedKeyWordPoem}, {"ODD.POM", odd}, {"SHORT.POM", "the rain\r\n"}});
}

using TrivolaMachineFormatsTest = testing::MachineFormatsTest;

TEST_F(TrivolaMachineFormatsTest, CsvIsOneRowPerFile) {
  EXPECT_EQ(readBack(trivola::form, "--format=csv", kCsvRows),
            "['file', 'form', 'verdict', 'counts', 'problems']\n"
            "['a,\"b\"\\nc.POM', 'trivola', 'not', '', '3 lines, not 11']\n"
            "['BAD.POM', 'trivola', 'unreadable', '', 'not UTF-8 text (line 1)']\n"
            "['caf\\udce9.POM', 'trivola', 'not', '', '3 lines, not 11']\n"
            "['RAIN.POM', 'trivola', 'ok', '', '']\n");
}

}  // namespace
}  // namespace poem
