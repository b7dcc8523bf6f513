// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/checker.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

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
  } cases[] = {
      {"the poem", kTrivola, "ok"},
      {"key words in other cases, with punctuation around them",
       withLine(withLine(withLine(kTrivola, 4, "a kettle sings, a window fills with LIGHT..."), 10,
                         "The Light, has gone from the warm grey 'Stone'!"),
                11, "but (Rain) keeps singing -- I'm not ALONE"),
       "ok"},
      {"line 11 ending with key word 2 itself", withLine(kTrivola, 11, "but rain is a stone"),
       "ok"},
      {"more lines than the form",
       [] {
         Lines l = kTrivola;
         l.push_back("coda");
         return l;
       }(),
       "ok"},
      {"one end word moved", withLine(kTrivola, 8, "nothing is quicker, light, than this"),
       "not the form\n  line 8 should end with 'light'"},
      {"two end words swapped",
       withLine(withLine(kTrivola, 5, "that drums upon the path of stone"), 6,
                "we do not hurry, listening to the rain"),
       "not the form\n  line 5 should end with 'rain'\n  line 6 should end with 'stone'"},
      {"word 3 missing from line 10's middle",
       withLine(kTrivola, 10, "The sun has gone from the warm grey stone"),
       "not the form\n  line 10 should hold 'light' before its last word"},
      {"word 3 only at line 10's end", withLine(kTrivola, 10, "the stone is warm in the light"),
       "not the form\n  line 10 should hold 'light' before its last word\n"
       "  line 10 should end with 'stone'"},
      {"word 1 missing from line 11's middle",
       withLine(kTrivola, 11, "but I keep singing, and I'm not alone."),
       "not the form\n  line 11 should hold 'rain' before its last word"},
      {"a last word that does not rhyme",
       withLine(kTrivola, 11, "but rain keeps singing, and I'm not lonely."),
       "not the form\n  line 11 should end with a word that rhymes with 'stone'"},
      {"a last word that only looks like a rhyme",
       withLine(kTrivola, 11, "but rain keeps singing, and all is gone."),
       "not the form\n  line 11 should end with a word that rhymes with 'stone'"},
      {"a possessive is not its word", withLine(kTrivola, 9, "and patient as the rain's"),
       "not the form\n  line 9 should end with 'rain'"},
      {"an empty line 11", withLine(kTrivola, 11, ""),
       "not the form\n  line 11 should hold 'rain' before its last word\n"
       "  line 11 should end with a word that rhymes with 'stone'"},
      {"a key line without a word: its rules are not judged",
       withLine(withLine(kTrivola, 2, " -- "), 6, "that drums upon the path"),
       "not the form\n  line 2 should end with a word, key word 2"},
  };
  for (const auto& c : cases) {
    const Verdict verdict = trivolaVerdict(c.lines, prosody);
    EXPECT_EQ(verdict.text, c.verdict) << c.name;
    EXPECT_EQ(verdict.ok, std::string(c.verdict) == "ok") << c.name;
  }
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
    const Verdict verdict = haikuVerdict(c.lines, prosody);
    EXPECT_EQ(verdict.text, c.verdict) << c.lines[0];
    EXPECT_EQ(verdict.ok, std::string(c.verdict).ends_with(" ok")) << c.lines[0];
  }
}

std::string joined(const Lines& lines, const char* end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

struct CheckRun {
  int status;
  std::string out;
  std::string err;
};

CheckRun check(CheckForm form, const std::vector<std::string>& files,
               const CheckerSources& sources = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCheck(form, files, out, err, sources);
  return {status, out.str(), err.str()};
}

TEST(RunCheckTest, PrintsOneVerdictPerFileInTheirOrderAndTheWorstStatus) {
  const testing::ScratchDirectory scratch;
  testing::writeFile("RAIN.POM", joined(kTrivola, "\r\n"));
  testing::writeFile("moved.txt", joined(withLine(kTrivola, 8, "light is quick"), "\n"));
  testing::writeFile("SHORT.POM", "one\r\ntwo\r\n");
  testing::writeFile("COLD.POM",
                     "cold wind at the door\r\nthe kettle hums on the stove\r\n"
                     "steam curls on the glass");

  EXPECT_EQ(check(CheckForm::Trivola, {"RAIN.POM"}).status, 0);
  const CheckRun oneBroken = check(CheckForm::Trivola, {"RAIN.POM", "./moved.txt", "RAIN.POM"});
  EXPECT_EQ(oneBroken.status, 1);
  EXPECT_EQ(oneBroken.out,
            "RAIN.POM: ok\n"
            "./moved.txt: not the form\n"
            "  line 8 should end with 'light'\n"
            "RAIN.POM: ok\n");
  EXPECT_EQ(oneBroken.err, "");

  const CheckRun unreadable =
      check(CheckForm::Trivola, {"SHORT.POM", "moved.txt", "NONE.POM", scratch.path + "/RAIN.POM"});
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_EQ(unreadable.out,
            "SHORT.POM: cannot be read: it ends after 2 lines, the form has 11\n"
            "moved.txt: not the form\n"
            "  line 8 should end with 'light'\n"
            "NONE.POM: cannot be read: No such file or directory\n" +
                scratch.path + "/RAIN.POM: ok\n");

  const CheckRun haiku = check(CheckForm::Haiku, {"COLD.POM", "RAIN.POM", "SHORT.POM"});
  EXPECT_EQ(haiku.status, 2);
  EXPECT_EQ(haiku.out,
            "COLD.POM: 5-7-5 ok\n"
            "RAIN.POM: 9-8-9 not 5-7-5\n"
            "SHORT.POM: cannot be read: it ends after 2 lines, the form has 3\n");
  EXPECT_EQ(check(CheckForm::Haiku, {"COLD.POM", "RAIN.POM"}).status, 1);

  // Nothing is written.
  EXPECT_EQ(testing::entries(),
            (std::vector<std::string>{"COLD.POM", "RAIN.POM", "SHORT.POM", "moved.txt"}));
}

TEST(RunCheckTest, WithoutFilesPrintsTheUsage) {
  EXPECT_EQ(check(CheckForm::Haiku, {}).err, "usage: mizello --check FILE...\n");
  const CheckRun trivola = check(CheckForm::Trivola, {});
  EXPECT_EQ(trivola.status, 2);
  EXPECT_EQ(trivola.out, "");
  EXPECT_EQ(trivola.err, "usage: trivola --check FILE...\n");
}

TEST(RunCheckTest, SaysWhyTheDictionaryCannotBeUsedAndNamesTheMissingPackage) {
  const testing::TempTree tree;
  testing::writeFile(tree / "POEM.POM", "a\nb\nc\n");
  testing::writeFile(tree / "cmudict.table", "PWCMUTB1 but cut short");
  for (const char* table : {"missing.table", "cmudict.table"}) {
    const CheckRun noDictionary =
        check(CheckForm::Haiku, {tree / "POEM.POM"}, {tree / table, kEspeakLibrary});
    EXPECT_EQ(noDictionary.status, 2);
    EXPECT_EQ(noDictionary.out, "");
    EXPECT_EQ(noDictionary.err, "mizello: --check cannot use the dictionary table " + tree / table +
                                    (table[0] == 'm' ? ": No such file or directory\n"
                                                     : ": it is truncated\n"));
  }

  // espeak-ng is loaded only for a word the dictionary lacks ("zorbfish").
  testing::writeFile(tree / "ZORB.POM", "a zorbfish\nb\nc\n");
  const CheckerSources noEspeak{.espeakLibrary = "libespeak-ng-not-installed.so.1"};
  const CheckRun held = check(CheckForm::Haiku, {tree / "POEM.POM"}, noEspeak);
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.out, tree / "POEM.POM" + ": 1-1-1 not 5-7-5\n");
  EXPECT_EQ(held.err, "");
  const CheckRun guessed = check(CheckForm::Haiku, {tree / "POEM.POM", tree / "ZORB.POM"}, noEspeak);
  EXPECT_EQ(guessed.status, 2);
  EXPECT_EQ(guessed.out, tree / "POEM.POM" + ": 1-1-1 not 5-7-5\n");
  EXPECT_TRUE(
      guessed.err.starts_with("mizello: --check needs the Debian package libespeak-ng1 "
                              "(cannot load libespeak-ng-not-installed.so.1"))
      << guessed.err;
}

TEST(RunCheckTest, AFileOfWordsTheDictionaryHoldsDoesNotLoadTheSpeechLibrary) {
  InstalledProsody installed;
  EXPECT_EQ(haikuVerdict({"cold wind at the door", "the kettle hums on the stove",
                          "steam curls on the glass"},
                         installed.prosody())
                .text,
            "5-7-5 ok");
  EXPECT_EQ(trivolaVerdict(kTrivola, installed.prosody()).text, "ok");
  EXPECT_FALSE(installed.speechLibraryLoaded());
  installed.prosody().lineSyllables("zorbfish", 2);
  EXPECT_TRUE(installed.speechLibraryLoaded());
}

// A failure of the speech library is one line and status 2, never a verdict: the files before
// keep theirs, the file at hand and those after get none.
TEST(RunCheckTest, AFailingSpeechLibraryEndsTheCheckWithOneLine) {
  const testing::TempTree tree;
  std::filesystem::create_directory(tree / "crash-at-start");
  std::filesystem::create_directory(tree / "fine");
  testing::writeFile(tree / "COLD.POM",
                     "cold wind at the door\nthe kettle hums on the stove\nsteam curls on the glass\n");
  testing::writeFile(tree / "ZORB.POM", "a zorbfish\nb\nc\n");
  testing::writeFile(tree / "CRASH.POM", "a zzcrash\nb\nc\n");
  const struct {
    const char* data;
    const char* file;
    const char* err;
  } cases[] = {
      {"crash-at-start", "ZORB.POM",
       "mizello: --check failed: espeak-ng crashed (Segmentation fault) while loading its English "
       "voice\n"},
      {"fine", "CRASH.POM",
       "mizello: --check failed: espeak-ng crashed (Segmentation fault) while saying "
       "\"zzcrash\"\n"},
  };
  for (const auto& c : cases) {
    const CheckRun run = check(CheckForm::Haiku, {tree / "COLD.POM", tree / c.file, tree / "COLD.POM"},
                               {.espeakLibrary = POEM_ESPEAK_DOUBLE, .espeakData = tree / c.data});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, tree / "COLD.POM" + ": 5-7-5 ok\n");
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace poem
