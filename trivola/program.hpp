// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// trivola as the suite knows it: its line in the main menu, its poem, how a script drives it and
// how a failure shows; the form its --check judges; and what the suite runs of it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "prosody/check_form.hpp"
#include "workbench/poem_program.hpp"

namespace poem::trivola {

// The trivola: eleven lines on three key words, the last words of lines 1 to 3. Lines 1 to 9
// end with them in the rotation 123; 312; 231; line 10 holds word 3 before its last word and
// ends with word 2; line 11 holds word 1 before its last word and ends with a word that rhymes
// with word 2.
inline constexpr int kEndsWith[] = {1, 2, 3, 3, 1, 2, 2, 3, 1, 2, 0};
inline constexpr int kHoldsBeforeLast[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1};
inline constexpr int kRhymesWith[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
// The examples --help gives of --check, on poems that the manual page shows.
inline constexpr std::string_view kCheckExamples =
    "Examples:\n"
    "  $ trivola --check RAIN.POM ODD.POM\n"
    "  RAIN.POM: ok\n"
    "  ODD.POM: not the form\n"
    "    line 11 should end with a word that rhymes with 'stone'\n"
    "  2 poems: 1 keeps the form, 1 does not\n"
    "  $ trivola --check --explain ODD.POM\n"
    "  ODD.POM: not the form\n"
    "    line 11 should end with a word that rhymes with 'stone'\n"
    "    line 1 ends with key word 1, 'rain': yes\n"
    "    line 2 ends with key word 2, 'stone': yes\n"
    "    line 3 ends with key word 3, 'light': yes\n"
    "    line 4 ends with 'light': yes\n"
    "    line 5 ends with 'rain': yes\n"
    "    line 6 ends with 'stone': yes\n"
    "    line 7 ends with 'stone': yes\n"
    "    line 8 ends with 'light': yes\n"
    "    line 9 ends with 'rain': yes\n"
    "    line 10 holds 'light' before its last word: yes\n"
    "    line 10 ends with 'stone': yes\n"
    "    line 11 holds 'rain' before its last word: yes\n"
    "    line 11 ends with 'gone' (ao n), which rhymes with 'stone' (ow n): no\n"
    "  $ trivola --check --format=csv RAIN.POM ODD.POM\n"
    "  file,form,verdict,counts,problems\n"
    "  RAIN.POM,trivola,ok,,\n"
    "  ODD.POM,trivola,not,,line 11 should end with a word that rhymes with 'stone'\n"
    "  $ trivola --check --format=json SHORT.POM\n"
    "  [\n"
    "    {\"file\": \"SHORT.POM\", \"form\": \"trivola\", \"verdict\": \"not\",\n"
    "     \"problems\": [\"1 line, not 11\"],\n"
    "     \"lines\": [\n"
    "      {\"text\": \"the rain\", \"syllables\": 2, \"words\": [\n"
    "        {\"word\": \"the\", \"syllables\": [1], \"source\": \"dictionary\"},\n"
    "        {\"word\": \"rain\", \"syllables\": [1], \"source\": \"dictionary\"}]}]}\n"
    "  ]\n";

inline constexpr CheckForm form = {
    .name = "trivola",
    .program = "trivola",
    .lineCount = 11,
    .keyWords = 3,
    .endsWith = kEndsWith,
    .holdsBeforeLast = kHoldsBeforeLast,
    .rhymesWith = kRhymesWith,
    .problemsBelow = true,
    .helpExamples = kCheckExamples,
    .verdict = &keyWordVerdict,
};

// What a terminal shows above each answer of the drive to the editor.
inline constexpr std::string_view kToEditorAsks[] = {"    Do you want instructions (Y/N)?"};

// A trivola on the key words rain, stone and light, its rhyme "alone".
inline constexpr std::string_view kKeptPoem =
    "Morning opens slowly in the rain\r\n"
    "the garden wall is grey with stone\r\n"
    "and every leaf holds a little light\r\n"
    "a kettle sings, a window fills with light;\r\n"
    "we do not hurry, listening to the rain\r\n"
    "that drums upon the path of stone--\r\n"
    "Nothing is heavier than a stone\r\n"
    "nothing is quicker than the light\r\n"
    "and nothing is as patient as the rain\r\n"
    "The light has gone from the warm grey stone\r\n"
    "but rain keeps singing, and I'm not alone.\r\n";

inline constexpr PoemProgram description = {
    .name = "trivola",
    .menuLetters = "Aa",
    .menuLabel = "     A--Trivola: write an eleven-line poem",
    .aboutInSuite = "trivola, which teaches and guides the writing of an eleven-line poem on three "
                    "key words",
    .lineCount = static_cast<int>(form.lineCount),
    .poemsName = "poems",
    .failure = FailureShown::ErrorExit,
    .startShows = "                                TRIVOLA\n",
    .keptPoem = kKeptPoem,
    .keptVerdict = "ok",
    .drive = {.toEditor = "ED\n",
              .afterFiling = "",
              .leave = "Q\nY\n",
              .leavingEnds = "GOODBYE FOR NOW!\n",
              .toEditorAsks = kToEditorAsks,
              .editorPrompt = "  <Select a letter, please.>",
              .newLinePrompt = "What is your new line"},
};

int runDialogue(const DialogueRun& run);
std::vector<std::string> benchmarkScript(int poems);
std::vector<std::string_view> chanceTexts();
// The benchmark's poem files for --check: `count` copies of the sample poem, each ending on one
// of a few words that rhyme with its key word 2; the form leaves no room for `words`.
std::vector<std::vector<std::string>> checkedPoems(int count, std::span<const char* const> words);
inline constexpr bool kCheckedPoemsTakeWords = false;

}  // namespace poem::trivola
