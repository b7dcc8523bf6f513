// SPDX-License-Identifier: GPL-3.0-or-later
#include "trivola/trivola.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "prosody/checker.hpp"
#include "prosody/testing/patient_speech.hpp"
#include "testing/dialogue.hpp"
#include "testing/trivola_screens.hpp"

namespace poem {
namespace {

using testing::blank;
using testing::FakePlatform;
using testing::lines;
using testing::PrinterOp;
using testing::repeat;
using testing::rows;
using testing::screens;
using testing::transcriptFile;
using namespace testing::trivola;

// The cast needs `n` to be zero or more: a negative count would turn into a huge size and the
// string constructor would throw.
std::string pad(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// ---------------------------------------------------------------------------------------------
// Answer lists

TEST(TrivolaAnswers, InstructionsQuestion) {
  // Yes is taken all in capitals or all in small letters, while the editor opens on "ED" in
  // capitals alone.
  const std::pair<const char*, InstructionsRoute> accepted[] = {
      {"ED", InstructionsRoute::Editor},         {"Y", InstructionsRoute::Instructions},
      {"y", InstructionsRoute::Instructions},    {"YES", InstructionsRoute::Instructions},
      {"yes", InstructionsRoute::Instructions},
  };
  for (const auto& [answer, route] : accepted) {
    EXPECT_EQ(instructionsRoute(answer), route) << "answer \"" << answer << "\"";
  }
  // Each of these differs from an accepted answer by case, a blank or its length, or is a plain
  // no. The question has no re-entry route, so they must all fall through to the sample.
  const char* nearMisses[] = {"ed", "Ed", "eD", "ED ", " ED", "E", "EDIT", "Yes", "YES ",
                              " y", "ye", "N", "n", "NO", "", " "};
  for (const char* answer : nearMisses) {
    EXPECT_EQ(instructionsRoute(answer), InstructionsRoute::Sample) << "answer \"" << answer << "\"";
  }
}

// Only the exact capital "R" repeats. The small letter is listed as a near miss because most other
// questions here take both cases.
TEST(TrivolaAnswers, RepeatAfterTheFourthInstructionScreen) {
  EXPECT_TRUE(repeatsInstructions("R"));
  const char* nearMisses[] = {"r", "R ", " R", "RR", "REPEAT", "", "N"};
  for (const char* answer : nearMisses) {
    EXPECT_FALSE(repeatsInstructions(answer)) << "answer \"" << answer << "\"";
  }
}

// This list is uneven on purpose of the route, not by a general rule: "Yes" is accepted but "No"
// is not. One blank asks again, whereas two blanks or an empty answer count as a wrong entry, so
// answers must not be trimmed before they are compared.
TEST(TrivolaAnswers, WordsQuestion) {
  const std::pair<const char*, WordsRoute> accepted[] = {
      {"Y", WordsRoute::Accept},   {"y", WordsRoute::Accept},   {"YES", WordsRoute::Accept},
      {"yes", WordsRoute::Accept}, {"Yes", WordsRoute::Accept}, {" ", WordsRoute::AskAgain},
      {"N", WordsRoute::Change},   {"n", WordsRoute::Change},   {"NO", WordsRoute::Change},
      {"no", WordsRoute::Change},
  };
  for (const auto& [answer, route] : accepted) {
    EXPECT_EQ(wordsRoute(answer), route) << "answer \"" << answer << "\"";
  }
  const char* nearMisses[] = {"No", "nO", "yES", "YEs", "Y ", " Y", "N ", "  ", "\t", "", "ok"};
  for (const char* answer : nearMisses) {
    EXPECT_EQ(wordsRoute(answer), WordsRoute::ReEnter) << "answer \"" << answer << "\"";
  }
}

// Small letters are taken only as "y" and "n" here: "yes" and "no" are wrong entries, unlike at
// the words question. Sharing one yes/no list between the questions would break one of these
// tests.
TEST(TrivolaAnswers, LineConfirmation) {
  const std::pair<const char*, LineRoute> accepted[] = {
      {"Y", LineRoute::Confirm}, {"YES", LineRoute::Confirm}, {"y", LineRoute::Confirm},
      {"N", LineRoute::Rewrite}, {"NO", LineRoute::Rewrite},  {"n", LineRoute::Rewrite},
  };
  for (const auto& [answer, route] : accepted) {
    EXPECT_EQ(lineRoute(answer), route) << "answer \"" << answer << "\"";
  }
  const char* nearMisses[] = {"yes", "Yes", "no", "No", "Y ", " N", "", " ", "YE"};
  for (const char* answer : nearMisses) {
    EXPECT_EQ(lineRoute(answer), LineRoute::ReEnter) << "answer \"" << answer << "\"";
  }
}

TEST(TrivolaAnswers, WriteAnother) {
  const std::pair<const char*, AnotherRoute> accepted[] = {
      {"Y", AnotherRoute::WriteAnother},  {"y", AnotherRoute::WriteAnother},
      {"YES", AnotherRoute::WriteAnother}, {"yes", AnotherRoute::WriteAnother},
      {"N", AnotherRoute::HandOver},       {"n", AnotherRoute::HandOver},
      {"NO", AnotherRoute::HandOver},      {"no", AnotherRoute::HandOver},
  };
  for (const auto& [answer, route] : accepted) {
    EXPECT_EQ(anotherRoute(answer), route) << "answer \"" << answer << "\"";
  }
  // There is no separate re-entry route at this question: a wrong word, a stray blank and an empty
  // answer all ask it again.
  const char* nearMisses[] = {"Yes", "No", "nO", "Y ", " n", "", " ", "ED"};
  for (const char* answer : nearMisses) {
    EXPECT_EQ(anotherRoute(answer), AnotherRoute::AskAgain) << "answer \"" << answer << "\"";
  }
}

// ---------------------------------------------------------------------------------------------
// Fixed texts of our own

// The words of a line, without the punctuation around them.
std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    // The apostrophe counts as a letter, so a contraction stays one word. Anything else outside
    // the ASCII letters ends a word, which turns "birds--" into "birds".
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // A line that ends in a letter leaves its last word still in `word`, since only a following
  // separator pushes it.
  if (!word.empty()) words.push_back(word);
  return words;
}

// Looks at all words but the last, so an end word alone does not count as a middle word. Writing
// the bound as `i + 1 < size` also keeps an empty list from wrapping below zero. The comparison is
// case-sensitive.
bool containsBefore(const std::vector<std::string>& words, const std::string& word) {
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == word) return true;
  }
  return false;
}

TEST(TrivolaSample, KeepsTheEndWordsOfTheForm) {
  const char* endings[kTrivolaLines] = {"sunlight;", "do",    "birds,",   "birds--", "sunlight", "do",
                                        "do--",      "birds", "sunlight", "do",      "too."};
  for (int n = 1; n <= kTrivolaLines; ++n) {
    const std::string line(sampleLines[static_cast<std::size_t>(n - 1)]);
    // The leading blank makes the ending a whole word: "undo" would not pass for "do". The
    // punctuation is part of the ending, so changing a comma in the sample fails here too.
    const std::string ending = std::string(" ") + endings[n - 1];
    EXPECT_LE(line.size(), 54u) << "line " << n;
    // This must stop the test, not just report: with a line shorter than its ending, the
    // subtraction below would wrap and `substr` would throw.
    ASSERT_GT(line.size(), ending.size()) << "line " << n;
    EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << "line " << n;
  }
  EXPECT_EQ(sampleLines[1], "we watch what these tiny shapes do");
  EXPECT_TRUE(containsBefore(wordsOf(sampleLines[9]), "birds"));
  EXPECT_TRUE(containsBefore(wordsOf(sampleLines[10]), "Sunlight"));
}

TEST(TrivolaSample, ChecksAsATrivola) {
  InstalledProsody installed{testing::patientSources()};
  // The sample goes through the same form check as a user's poem would, over the whole list of
  // lines in order. `installed` has to outlive the call because the prosody is taken from it.
  const Verdict verdict =
      keyWordVerdict(::poem::trivola::form,
                     std::vector<std::string>(sampleLines.begin(), sampleLines.end()),
                     installed.prosody());
  // The text is compared first, so a failure prints what the checker said and not just a false
  // flag.
  EXPECT_EQ(verdict.text, "ok");
  EXPECT_TRUE(verdict.ok);
}

TEST(TrivolaSample, BuildUpShowsLineThreeWithoutItsComma) {
  std::string third(sampleLines[2]);
  third.pop_back();
  EXPECT_EQ(demonstrationLine(3), third);
  for (int n = 1; n <= kTrivolaLines; ++n) {
    if (n == 3) continue;
    EXPECT_EQ(demonstrationLine(n), sampleLines[static_cast<std::size_t>(n - 1)]) << "line " << n;
  }
}

TEST(TrivolaSample, EndWordRowsStandInTheirColumns) {
  // Whole rows are compared, leading blanks included, so an end word that moves by one column
  // fails even when the word itself is right.
  for (std::size_t i = 0; i < kEndWordRows.size(); ++i) {
    EXPECT_EQ(endWordRows[i], kEndWordRows[i]) << "row " << i + 1;
  }
}

TEST(TrivolaOrigin, FourLinesWithinTheFrame) {
  ASSERT_EQ(originLines.size(), 4u);
  // Together these two checks fix the paragraph's indent at exactly three blanks; the first alone
  // would also pass for a deeper one.
  EXPECT_EQ(originLines[0].substr(0, 3), "   ");
  EXPECT_NE(originLines[0][3], ' ');
  std::string all;
  for (std::string_view line : originLines) {
    EXPECT_LE(line.size(), 79u) << line;  // bytes, so also characters
    EXPECT_FALSE(line.empty());
    // The added blank keeps the last word of one line from running into the first of the next when
    // the lines are searched as one text.
    all += std::string(line) + " ";
  }
  for (const char* needle : {"teacher", "students", "trivola", "sestina", "Proven\u00e7al"}) {
    EXPECT_NE(all.find(needle), std::string::npos) << needle;
  }
}

// ---------------------------------------------------------------------------------------------
// Pattern lines

TEST(TrivolaPattern, RainStoneLight) {
  // With words 1, 2, 3 as rain, stone, light, the rows take the order 1, 2, 3, 3, 1, 2, 2, 3, 1.
  // Row 10 holds word 3 and then word 2. Row 11 holds word 1 and then " X ", the mark for a rhyme
  // that the user has yet to choose.
  TrivolaRun run;
  run.word1 = "rain";
  run.word2 = "stone";
  run.word3 = "light";
  const std::vector<std::string> expected = {
      pad(25) + "rain",  pad(25) + "stone", pad(25) + "light", pad(25) + "light",
      pad(25) + "rain",  pad(25) + "stone", pad(25) + "stone", pad(25) + "light",
      pad(25) + "rain",  "          light          stone",    "          rain           X ",
  };
  for (int n = 1; n <= kTrivolaLines; ++n) {
    EXPECT_EQ(run.patternLine(n), expected[static_cast<std::size_t>(n - 1)]) << "line " << n;
  }
}

TEST(TrivolaPattern, EmptyWords) {
  TrivolaRun run;
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(run.patternLine(n), pad(25)) << "line " << n;
  EXPECT_EQ(run.patternLine(10), pad(20));
  EXPECT_EQ(run.patternLine(11), pad(20) + " X ");
}

// ---------------------------------------------------------------------------------------------
// Expected transcripts

// The scripts and the stretches of transcript they make.

const std::string kToKeyWords = "N\n" + kSampleRoadScript;

// The transcript that the answers in `kToKeyWords` make, up to but not including the first word
// prompt. The two have to be changed together.
std::string opening() { return titleScreen() + instructionsQuestion("N") + sampleRoad(); }

// Script and transcript of key words accepted at once.
std::string keyWordsScript(const Words& w) { return w.w1 + "\n" + w.w2 + "\n" + w.w3 + "\n\ny\n"; }
// The empty answer in the script after the third word is used up by the word prompts, before the
// pattern appears. When the pattern is shown again after a changed word, no such answer is needed.
std::string keyWordsAccepted(const Words& w) {
  return wordPrompts(w) + patternScreen(w) + wordsQuestion(w, "y");
}

// A poem of thirteen answers, each step confirmed at once with "Y", the finished poem's two
// pauses answered with RETURN.
std::string poemScript(const std::vector<std::string>& answers) {
  // `answers` must hold at least thirteen entries, as the indexing is unchecked. The first twelve
  // are each followed by "Y"; the thirteenth has no confirmation, so the first newline after it
  // ends the answer and the other two are the pauses.
  std::string out;
  for (std::size_t i = 0; i < 12; ++i) out += answers[i] + "\nY\n";
  return out + answers[12] + "\n\n\n";
}

std::vector<std::string> finishedLines(const std::vector<std::string>& a) {
  return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9] + " " + a[10],
          a[11] + " " + a[12]};
}

// A screen whose prompt the script did not answer: the input ended there.
std::string unanswered(const std::string& screen) { return screen.substr(0, screen.size() - 1); }

// Runs trivola over `platform` and expects the script to run out before the dialogue ends.
void runOutOfInput(FakePlatform& platform) {
  // The exception must leave `runTrivola` for the test to pass, and nothing may have been written
  // to the error stream on the way. The platform belongs to the caller, so its transcript can be
  // read afterwards.
  std::ostringstream err;
  EXPECT_THROW(runTrivola(platform.services(), err), EndOfInput);
  EXPECT_EQ(err.str(), "");
}

// Runs trivola over `platform` to its end; returns the exit status.
int runToEnd(FakePlatform& platform, std::ostringstream& err) {
  // Nothing is checked here: callers compare both the returned status and, where it matters, the
  // text in `err`.
  return runTrivola(platform.services(), err);
}

// ---------------------------------------------------------------------------------------------
// Whole dialogues

TEST(TrivolaDialogue, TitleScreenRows) {
  FakePlatform platform("ED\n");
  runOutOfInput(platform);
  // The transcript is split at the clears, so entry 0 is whatever came before the first clear and
  // the title screen is entry 1.
  const std::vector<std::string> all = screens(platform.transcript());
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0], "");  // the first output is the clear
  const std::vector<std::string> title = rows(all[1]);
  ASSERT_GE(title.size(), 19u);
  // Screen rows count from 1 and the vector from 0. Every row other than 11, 14 and 18 must be
  // empty, so a stray text anywhere above the question is caught as well.
  for (int row = 1; row <= 18; ++row) {
    std::string expected;
    if (row == 11) expected = pad(32) + "TRIVOLA";
    if (row == 14) expected = pad(18) + "A Quillmere Software Verse Program";
    if (row == 18) expected = "    Do you want instructions (Y/N)?";
    EXPECT_EQ(title[static_cast<std::size_t>(row - 1)], expected) << "row " << row;
  }
  // The typed answer is echoed on a row of its own below the question, which is row 19, or index
  // 18.
  EXPECT_EQ(title[18], "ED");
}

TEST(TrivolaDialogue, EdOpensTheEditorOnEmptyLinesAndQuitEnds) {
  // The empty answer after "A" ends the pause of the shown poem, and "y" confirms the quit.
  // Quitting starts no other program, so the list of start attempts stays empty.
  FakePlatform platform("ED\nA\n\nQ\ny\n");
  std::ostringstream err;
  EXPECT_EQ(runToEnd(platform, err), 0);
  const std::vector<std::string> empty(kTrivolaLines);
  EXPECT_EQ(platform.transcript(), titleScreen() + instructionsQuestion("ED") + editorMenu("A") +
                                       showPoem(empty) + editorMenu("Q") + quit("y") + kGoodbye);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(platform.starter.attempts.empty());
}

TEST(TrivolaDialogue, AnswersOtherThanYesOrEdGoStraightToTheSample) {
  for (const char* answer : {"N", "", "Yes", "ed", "Ed", "ED ", "no"}) {
    // Each answer gets a fresh platform, since the script and transcript belong to one run. The
    // input ends at the sample introduction, so its prompt is expected without the newline that an
    // answer would add.
    FakePlatform platform(std::string(answer) + "\n");
    runOutOfInput(platform);
    EXPECT_EQ(platform.transcript(),
              titleScreen() + instructionsQuestion(answer) + unanswered(sampleIntroduction()))
        << "answer \"" << answer << "\"";
  }
}

TEST(TrivolaDialogue, SampleAndDemonstrationLeadToTheKeyWords) {
  FakePlatform platform(kToKeyWords);
  runOutOfInput(platform);
  EXPECT_EQ(platform.transcript(),
            opening() + firstWordPrompt());
}

TEST(TrivolaDialogue, AnswersAtTheDemonstrationWaitsChangeNothing) {
  // Sixteen waits follow the first question: four before the build-up, eleven within it and one at
  // the full sample. They are answered with words that steer other questions, so a wait that
  // looked at its answer would open the editor or repeat a screen.
  FakePlatform platform("N\nED\nR\nN\nED\n" + repeat("R\n", 11) + "N\n");
  runOutOfInput(platform);
  std::string expected = titleScreen() + instructionsQuestion("N") + sampleIntroduction("ED") +
                         samplePoemScreen("R") + announcement("N") + endWordScreen("ED");
  for (int k = 1; k <= kTrivolaLines; ++k) expected += buildUpScreen(k, "R");
  expected += samplePoemScreen("N") + firstWordPrompt();
  EXPECT_EQ(platform.transcript(), expected);
}

TEST(TrivolaDialogue, BuildUpScreenKShowsKSampleLines) {
  FakePlatform platform(kToKeyWords);
  runOutOfInput(platform);
  const std::vector<std::string> all = screens(platform.transcript());
  // Screens: before the first clear, title, introduction, sample, announcement, end words,
  // build-up 1 to 11, sample, word prompts.
  ASSERT_EQ(all.size(), 19u);
  const std::vector<std::string> shownLines = demonstrationLines();
  for (int k = 1; k <= kTrivolaLines; ++k) {
    // Entries 0 to 5 are the screens before the build-up, so build-up screen k is entry 5 + k,
    // from 6 for the first to 16 for the last.
    const std::vector<std::string> screen = rows(all[5 + static_cast<std::size_t>(k)]);
    // The 17 rows are one empty row, eleven lines with three gaps between stanzas, one more empty
    // row and the prompt: 1 + 11 + 3 + 1 + 1. The later indexes rely on this count.
    ASSERT_EQ(screen.size(), 17u) << "screen " << k;
    EXPECT_EQ(screen[0], "") << "screen " << k;
    int sampleRows = 0;
    int endWordRowsLeft = 0;
    for (int i = 1; i <= kTrivolaLines; ++i) {
      // the index of line i
      const std::size_t row = static_cast<std::size_t>(i) + static_cast<std::size_t>((i - 1) / 3);
      const std::string& text = screen[row];
      if (text == shownLines[static_cast<std::size_t>(i - 1)]) ++sampleRows;
      if (text == kEndWordRows[static_cast<std::size_t>(i - 1)]) ++endWordRowsLeft;
      EXPECT_EQ(text, i <= k ? shownLines[static_cast<std::size_t>(i - 1)]
                             : kEndWordRows[static_cast<std::size_t>(i - 1)])
          << "screen " << k << " line " << i;
    }
    // When every row matched above, these counts can be off only if a sample line equals its own
    // end word row. They make sure the two tables are different enough for the row checks to tell
    // written from unwritten lines.
    EXPECT_EQ(sampleRows, k) << "screen " << k;
    EXPECT_EQ(endWordRowsLeft, kTrivolaLines - k) << "screen " << k;
    EXPECT_EQ(screen[15], "") << "screen " << k;
    EXPECT_EQ(screen[16], "<RETURN>") << "screen " << k;
  }
}

TEST(TrivolaDialogue, InstructionsOnce) {
  // Three empty answers pass screens 1 to 3, the fourth answers the repeat question after screen
  // 4, and the fifth passes screen 5 before the sample begins.
  FakePlatform platform("Y\n" + repeat("\n", 3) + "\n" + "\n" + kSampleRoadScript);
  runOutOfInput(platform);
  EXPECT_EQ(platform.transcript(), titleScreen() + instructionsQuestion("Y") +
                                       instructionScreens1to4("") + instructionScreen5("") +
                                       sampleRoad() + firstWordPrompt());
}

// Two repeats in a row show that the question comes back after each round. Every round takes four
// answers, three pauses and the repeat answer, and only the last of them is passed to
// `instructionScreens1to4`.
TEST(TrivolaDialogue, InstructionsRepeatedWithR) {
  // "R" repeats screens 1 to 4; "r" does not; "NO" at READY TO START still goes on.
  FakePlatform platform("yes\n" + repeat("\n", 3) + "R\n" + repeat("\n", 3) + "R\n" +
                        repeat("\n", 3) + "r\n" + "NO\n");
  runOutOfInput(platform);
  EXPECT_EQ(platform.transcript(),
            titleScreen() + instructionsQuestion("yes") + instructionScreens1to4("R") +
                instructionScreens1to4("R") + instructionScreens1to4("r") +
                instructionScreen5("NO") + unanswered(sampleIntroduction()));
}

TEST(TrivolaDialogue, InstructionScreensBeginOnRowsSevenAndTwo) {
  FakePlatform platform("Y\n" + repeat("\n", 5));
  runOutOfInput(platform);
  const std::vector<std::string> all = screens(platform.transcript());
  // The five instruction screens are entries 2 to 6, after the empty entry and the title, so seven
  // entries must exist before they are indexed.
  ASSERT_GE(all.size(), 7u);
  const int firstRow[] = {7, 7, 7, 2, 2};
  for (int s = 0; s < 5; ++s) {
    const std::vector<std::string> screen = rows(all[2 + static_cast<std::size_t>(s)]);
    // Counts the empty rows above the text. Six of them give index 6, which is row 7 counted from
    // 1. The loop relies on each screen having at least one row with text.
    int first = 0;
    while (screen[static_cast<std::size_t>(first)].empty()) ++first;
    EXPECT_EQ(first + 1, firstRow[s]) << "instruction screen " << s + 1;
  }
}

TEST(TrivolaDialogue, KeyWordsWithAChangeAndWithTwoAndAHalf) {
  const Words rsl{"rain", "stone", "light"};
  const Words rml{"rain", "moon", "light"};
  // After a change the pattern and the words question come again without a pause. The number 2.5
  // lies in range, so it is not refused, but it names no word exactly: the replacement is still
  // asked for and read, then changes nothing.
  FakePlatform platform(kToKeyWords + "rain\nstone\nlight\n\n" + "No\n \n\nn\n" + "0\n4\n2\nmoon\n" +
                        "N\n2.5\nkept out\n" + "Yes\n");
  runOutOfInput(platform);
  // " " repeats the question alone, while "No" and "" first give the re-entry text. 0 and 4 show
  // the whole change list again. For 2 the old word is shown before the replacement is asked for;
  // for 2.5 there is no old word to show, and the pattern stays that of `rml`.
  EXPECT_EQ(platform.transcript(),
            opening() + wordPrompts(rsl) + patternScreen(rsl) + wordsQuestion(rsl, "No") +
                kWordsReEnter + wordsQuestion(rsl, " ") + wordsQuestion(rsl, "") + kWordsReEnter +
                wordsQuestion(rsl, "n") + blank(1) + changeList(rsl, "0") + lines({"RE-ENTER"}) +
                changeList(rsl, "4") + lines({"RE-ENTER"}) + changeList(rsl, "2") +
                lines({"stone"}) + blank(1) + lines({"Write your replacement word.", "moon"}) +
                patternScreen(rml) + wordsQuestion(rml, "N") + blank(1) + changeList(rml, "2.5") +
                lines({"Write your replacement word.", "kept out"}) + patternScreen(rml) +
                wordsQuestion(rml, "Yes") + "\f" +
                lines({"Write your first line. ", reminder("rain")}) + blank(2));
}

TEST(TrivolaDialogue, ThirteenStepsWithRejectionsThenAnotherPoemFromAClearedState) {
  const Words w{"rain", "stone", "light"};
  FakePlatform platform(kToKeyWords + keyWordsScript(w) +
                        // step 1: "yes" is not accepted, "N" rewrites
                        "Falling rain\nyes\nN\nThe first of the rain\nY\n" +
                        // step 2: "Yes" is not accepted
                        "on roofs of stone\nYes\ny\n" +
                        // steps 3 to 9, the last ending in no key word at all
                        "till the lamps give light\nYES\n" + "line four\nY\n" + "line five\nY\n" +
                        "line six\nY\n" + "line seven\nY\n" + "line eight\nY\n" + "line nine\nY\n" +
                        // step 10 rewritten, step 11 empty
                        "Under the light\nn\nBeneath the light\nY\n" + "\nY\n" +
                        // step 12, then step 13 taken without confirmation
                        "And rain\nY\n" + "falls alone.\n" +
                        // the two pauses, then the write-another question
                        "\n\n" + "Yes\n\ny\n");
  std::ostringstream err;
  // The object is built here and not through `runTrivola`, so that its state can still be read
  // after the end of input has thrown out of `run`.
  Trivola trivola(platform.services(), err);
  EXPECT_THROW(trivola.run(), EndOfInput);

  // `shown` follows the poem as the user sees it: it starts as the pattern of the key words, and
  // each written line replaces its row, while the rows below keep their pattern.
  std::vector<std::string> shown = patternLines(w);
  std::string expected = opening() + keyWordsAccepted(w);
  // Kept in a variable because a rewrite repeats the whole prompt, clear included. Among the
  // steps, only the first line's prompt begins with a clear.
  const std::string step1 = "\f" + lines({"Write your first line. ", reminder("rain")}) + blank(2);
  shown[0] = "Falling rain";
  // A wrong confirmation repeats only the question, not the poem. The first line has a longer
  // re-entry text than the later ones, which print a plain "RE-ENTER".
  expected += step1 + lines({"Falling rain"}) + soFar(shown) + confirmation("yes") +
              lines({pad(5) + "RE-ENTER--a 'Y' or an 'N'"}) + confirmation("N") +
              lines({"Rewrite it--"});
  shown[0] = "The first of the rain";
  expected += step1 + lines({"The first of the rain"}) + soFar(shown) + confirmation("Y");
  shown[1] = "on roofs of stone";
  expected += blank(1) + lines({"Write your second line. ", reminder("stone"), "on roofs of stone"}) +
              soFar(shown) + confirmation("Yes") + lines({"RE-ENTER"}) + confirmation("y");
  shown[2] = "till the lamps give light";
  expected += lines({"Write your third line.", reminder("light"), "till the lamps give light"}) +
              soFar(shown) + confirmation("YES");
  const std::pair<const char*, std::string> middle[] = {
      {"fourth", "light"}, {"fifth", "rain"}, {"sixth", "stone"},
      {"seventh", "stone"}, {"eighth", "light"}, {"ninth", "rain"}};
  const char* texts[] = {"line four", "line five", "line six", "line seven", "line eight", "line nine"};
  for (int i = 0; i < 6; ++i) {
    shown[3 + static_cast<std::size_t>(i)] = texts[i];
    expected += lines({std::string("Write your ") + middle[i].first + " line.",
                       reminder(middle[i].second), texts[i]}) +
                soFar(shown) + confirmation("Y");
  }
  const std::string step10 = lines({"NOW--write the first HALF of line ten!", reminder("light")});
  shown[9] = "Under the light" + pad(10) + "stone";
  expected += step10 + lines({"Under the light"}) + soFar(shown) + confirmation("n") +
              lines({"Rewrite it--"});
  shown[9] = "Beneath the light" + pad(10) + "stone";
  expected += step10 + lines({"Beneath the light"}) + soFar(shown) + confirmation("Y");
  // The second half was answered with an empty line. It still replaces the blanks and the waiting
  // end word, and the joining blank stays at the end of the row.
  shown[9] = "Beneath the light ";
  expected += lines({"Now write the SECOND half of line ten.", "(Just the part AFTER 'light.')",
                     reminder("stone"), ""}) +
              soFar(shown) + confirmation("Y");
  shown[10] = "And rain" + pad(10) + " X ";
  expected += lines({"Now write JUST THE FIRST HALF of eleven!", reminder("rain"), "And rain"}) +
              soFar(shown) + confirmation("Y");
  // The last half is followed by no poem so far and no confirmation. The dialogue goes from here
  // straight to the finished poem and its two pauses.
  expected += lines({"AT THIS POINT  you need to know what 'X' is!",
                     "Write the SECOND HALF of line eleven", "(everything AFTER 'rain'!)",
                     "Be sure to end it with 'a word that ", "rhymes with'stone'!", "falls alone."}) +
              blank(2);
  shown[10] = "And rain falls alone.";
  // "Yes" and the empty answer only bring the question back. After "y" the next poem starts at the
  // first word prompt, without the instructions or the sample.
  expected += finishedPoem(shown) + writeAnother("Yes") + writeAnother("") + writeAnother("y") +
              firstWordPrompt();
  EXPECT_EQ(platform.transcript(), expected);

  // Nothing of the poem is left after the yes.
  const TrivolaRun& state = trivola.state();
  EXPECT_EQ(state.word1, "");
  EXPECT_EQ(state.word2, "");
  EXPECT_EQ(state.word3, "");
  EXPECT_EQ(state.instructionsAnswer, "");
  EXPECT_EQ(state.line10FirstHalf, "");
  EXPECT_EQ(state.line10SecondHalf, "");
  EXPECT_EQ(state.line11FirstHalf, "");
  EXPECT_EQ(state.line11SecondHalf, "");
  for (int n = 1; n <= kTrivolaLines; ++n) {
    EXPECT_EQ(state.poemLine(n), "") << "line " << n;
  }
}

TEST(TrivolaDialogue, TwoPoemsThenTheSecondHandedToTheEditor) {
  const Words first{"sea", "sky", "sand"};
  const Words second{"rain", "stone", "light"};
  // None of these texts ends in a key word, and the dialogue still takes them: the reminders ask
  // for the end words but do not enforce them.
  const std::vector<std::string> a = {"a1", "a2", "a3", "a4", "a5", "a6", "a7",
                                      "a8", "a9", "a10", "a10b", "a11", "a11b"};
  const std::vector<std::string> b = {"Rain on the window,", "grey as a stone",
                                      "we wait for the light", "b4", "b5", "b6", "b7", "b8", "b9",
                                      "Slow light", "on stone", "The rain", "is gone."};
  // No word of the first poem may turn up in the second or in the editor. "maybe" only repeats the
  // question, and "no" is what hands the finished poem to the editor.
  FakePlatform platform(kToKeyWords + keyWordsScript(first) + poemScript(a) + "yes\n" +
                        keyWordsScript(second) + poemScript(b) + "maybe\nno\n" +
                        // show, rewrite line 3, line 12, line 5 emptied, show
                        "A\n\n" + "B\n3\nY\nnew three\n\n" + "B\n12\ny\nlost\n\n" +
                        "B\n5\nY\n\n\n" + "a\n\n" +
                        // run again: the earlier poem is gone
                        "E\n" + "ED\n" + "A\n\n" + "q\ny\n");
  std::ostringstream err;
  EXPECT_EQ(runToEnd(platform, err), 0);

  std::vector<std::string> handed = finishedLines(b);
  std::vector<std::string> third = handed;
  third[2] = "new three";
  std::vector<std::string> fifth = third;
  fifth[4] = "";
  const std::vector<std::string> empty(kTrivolaLines);
  EXPECT_EQ(platform.transcript(),
            opening() + keyWordsAccepted(first) + transcriptFile("trivola_poem_sea_sky_sand.txt") + writeAnother("yes") +
                keyWordsAccepted(second) + transcriptFile("trivola_poem_rain_stone_light.txt") + writeAnother("maybe") +
                writeAnother("no") + editorMenu("A") + showPoem(handed) + editorMenu("B") +
                rewrite(handed, "3", "Y", "new three", third) + editorMenu("B") +
                rewrite(third, "12", "y", "lost", third) + editorMenu("B") +
                rewrite(third, "5", "Y", "", fifth) + editorMenu("a") + showPoem(fifth) +
                editorMenu("E") + instructionsQuestion("ED") + editorMenu("A") + showPoem(empty) +
                editorMenu("q") + quit("y") + kGoodbye);
  EXPECT_EQ(err.str(), "");
}

// ---------------------------------------------------------------------------------------------
// Error exit

TEST(TrivolaErrorExit, PrinterFailureStartsMenuExeWithNothingPrinted) {
  // The "A" after the failing print must stay unread: if the program went on to the menu, it would
  // be echoed and the transcript would no longer match.
  FakePlatform platform("ED\nD\nA\n");
  platform.printer.failAt = PrinterOp::Open;
  std::ostringstream err;
  EXPECT_EQ(runToEnd(platform, err), 0);
  EXPECT_EQ(platform.transcript(), titleScreen() + instructionsQuestion("ED") + editorMenu("D"));
  // `attempts` holds each name that was tried and `started` only those that could be started. Here
  // they agree, as the error exit goes directly to MENU.EXE.
  EXPECT_EQ(platform.starter.attempts, std::vector<std::string>{"MENU.EXE"});
  EXPECT_EQ(platform.starter.started, std::vector<std::string>{"MENU.EXE"});
  EXPECT_EQ(err.str(), "");
}

TEST(TrivolaErrorExit, MissingPoemFileAtRetrieval) {
  FakePlatform platform("ED\nC\nB\nNOSUCH\nA\n");
  std::ostringstream err;
  EXPECT_EQ(runToEnd(platform, err), 0);
  // Nothing may follow the echo of the file name: the failed retrieval prints no message and does
  // not return to the menu.
  EXPECT_TRUE(platform.transcript().ends_with("\nNOSUCH\n")) << platform.transcript();
  EXPECT_EQ(platform.starter.started, std::vector<std::string>{"MENU.EXE"});
  EXPECT_EQ(err.str(), "");
}

TEST(TrivolaErrorExit, StaysArmedAfterRunProgramAgain) {
  const std::vector<std::string> a = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "11", ""};
  const Words w{"x", "y", "z"};
  // The program is run again with "E" before the poem is written, so the failure comes in the
  // second pass. The error exit must still catch it there.
  FakePlatform platform("ED\nE\n" + kToKeyWords + keyWordsScript(w) + poemScript(a) + "n\n" +
                        "D\nA\n");
  // A failure at the write comes later than one at the open: the printer has been opened and two
  // blank rows are already on the screen, hence the `blank(2)` at the end of the transcript.
  platform.printer.failAt = PrinterOp::Write;
  std::ostringstream err;
  EXPECT_EQ(runToEnd(platform, err), 0);
  EXPECT_EQ(platform.transcript(),
            titleScreen() + instructionsQuestion("ED") + editorMenu("E") + instructionsQuestion("N") +
                sampleRoad() + keyWordsAccepted(w) + transcriptFile("trivola_poem_x_y_z.txt") + writeAnother("n") +
                editorMenu("D") + blank(2));
  EXPECT_EQ(platform.starter.started, std::vector<std::string>{"MENU.EXE"});
}

TEST(TrivolaErrorExit, MainMenuThatCannotStartFallsBackToMenuExe) {
  FakePlatform platform("ED\nF\nA\n");
  platform.starter.missing = {"MENU"};
  std::ostringstream err;
  EXPECT_EQ(runToEnd(platform, err), 0);
  EXPECT_EQ(platform.transcript(), titleScreen() + instructionsQuestion("ED") + editorMenu("F"));
  // The order matters: MENU is tried first, and its failure is what leads to the error exit and
  // MENU.EXE. The status is 0 because the second start succeeds.
  EXPECT_EQ(platform.starter.attempts, (std::vector<std::string>{"MENU", "MENU.EXE"}));
  EXPECT_EQ(platform.starter.started, std::vector<std::string>{"MENU.EXE"});
}

TEST(TrivolaErrorExit, MainMenuStartsMenu) {
  FakePlatform platform("ED\nf\nA\n");
  std::ostringstream err;
  EXPECT_EQ(runToEnd(platform, err), 0);
  EXPECT_EQ(platform.transcript(), titleScreen() + instructionsQuestion("ED") + editorMenu("f"));
  // A successful start ends the run, so MENU.EXE is not tried and the remaining "A" is not read.
  EXPECT_EQ(platform.starter.attempts, std::vector<std::string>{"MENU"});
}

TEST(TrivolaErrorExit, MenuExeMissingGivesOneLineAndStatus127) {
  FakePlatform platform("ED\nD\n");
  platform.printer.failAt = PrinterOp::Open;
  platform.starter.missing = {"MENU.EXE"};
  std::ostringstream err;
  // With no program left to start, the run ends with 127 and one line on the error stream. The
  // screen shows nothing of it, so the transcript ends at the menu answer.
  EXPECT_EQ(runToEnd(platform, err), 127);
  EXPECT_EQ(platform.transcript(), titleScreen() + instructionsQuestion("ED") + editorMenu("D"));
  EXPECT_EQ(platform.starter.attempts, std::vector<std::string>{"MENU.EXE"});
  EXPECT_TRUE(platform.starter.started.empty());
  EXPECT_EQ(err.str(), "trivola: cannot start MENU.EXE: no such program: MENU.EXE\n");
}

// On a terminal, the key words and lines the user typed are shown back in their visible form;
// the only escape codes written are the program's own clears.
TEST(TrivolaTerminal, AnswersShownBackCannotActOnTheTerminal) {
  // ESC followed by "[2J" clears a terminal's screen, and byte 7 rings its bell. In the poem
  // lines, ESC "]0;" up to byte 7 would set the window title.
  const Words words{"sun\x1b[2J", "rain\x07", "moon"};
  std::vector<std::string> answers(13, "a line \x1b]0;x\x07 here");
  // The final `true` makes the platform act as a terminal; the other tests leave it out and
  // compare plain transcripts.
  FakePlatform platform(
      kToKeyWords + keyWordsScript(words) + poemScript(answers) + "n\nQ\ny\n", true);
  std::ostringstream err;
  EXPECT_EQ(runToEnd(platform, err), 0);
  const std::string shown = platform.transcript();
  // The visible form is a caret and the character 64 places higher: byte 7 becomes "^G" (71) and
  // ESC, 27, becomes "^[" (91). The key words are looked for inside the reminders, where the
  // program prints them itself.
  EXPECT_NE(shown.find("with 'rain^G'--you'll"), std::string::npos) << shown;
  EXPECT_NE(shown.find("end it with 'sun^[[2J.'"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\na line ^[]0;x^G here\n"), std::string::npos) << shown;
  // The program's own clears are escape codes on a terminal, so they are taken out before the
  // search; any ESC left would come from a typed text. The bell needs no such step and is searched
  // for in the full transcript.
  EXPECT_EQ(testing::withoutClears(shown).find('\x1b'), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;
}

}  // namespace
}  // namespace poem
