// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// mizello as the suite knows it: its line in the main menu, its poem, how a script drives it and
// how a failure shows; the form its --check judges; and what the suite runs of it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "prosody/check_form.hpp"
#include "workbench/poem_program.hpp"

namespace poem::mizello {

// The haiku: three lines of 5, 7 and 5 syllables.
inline constexpr int kSyllables[] = {5, 7, 5};
// The examples --help gives of --check, on poems that the manual page shows.
inline constexpr std::string_view kCheckExamples =
    "Examples:\n"
    "  $ mizello --check COLD.POM LATE.POM\n"
    "  COLD.POM: 5-7-5 ok\n"
    "  LATE.POM: 4 lines, not 3\n"
    "  2 poems: 1 keeps the form, 1 does not\n"
    "  $ mizello --check --explain COLD.POM\n"
    "  COLD.POM: 5-7-5 ok\n"
    "    line 1, 5 of 5: every 2 or 3, fire 1 or 2, at 1, dusk 1\n"
    "    line 2, 7 of 7: the 1, kettle 2, hums 1, on 1, the 1, stove 1\n"
    "    line 3, 5 of 5: snow 1, in 1, 1910 3 [nineteen ten]\n"
    "  $ mizello --check --format=csv COLD.POM LATE.POM\n"
    "  file,form,verdict,counts,problems\n"
    "  COLD.POM,haiku,ok,5-7-5,\n"
    "  LATE.POM,haiku,not,,\"4 lines, not 3\"\n"
    "  $ mizello --check --format=json SHORT.POM\n"
    "  [\n"
    "    {\"file\": \"SHORT.POM\", \"form\": \"haiku\", \"verdict\": \"not\",\n"
    "     \"problems\": [\"1 line, not 3\"],\n"
    "     \"lines\": [\n"
    "      {\"text\": \"cold wind\", \"syllables\": 2, \"target\": 5, \"words\": [\n"
    "        {\"word\": \"cold\", \"syllables\": [1], \"source\": \"dictionary\"},\n"
    "        {\"word\": \"wind\", \"syllables\": [1], \"source\": \"dictionary\"}]}]}\n"
    "  ]\n";

inline constexpr CheckForm form = {
    .name = "haiku",
    .program = "mizello",
    .lineCount = 3,
    .syllables = kSyllables,
    .helpExamples = kCheckExamples,
    .verdict = &syllableVerdict,
};

// What a terminal shows above each answer of the drive to the editor.
inline constexpr std::string_view kToEditorAsks[] = {"Your name, please",
                                                     "Do you want instructions (Y/N)"};

inline constexpr PoemProgram description = {
    .name = "mizello",
    .menuLetters = "Bb",
    .menuLabel = "     B--Mizello: the haiku game",
    .aboutInSuite = "mizello, a haiku game",
    .lineCount = static_cast<int>(form.lineCount),
    .poemsName = "haiku",
    .failure = FailureShown::Report,
    .waitsOnTitle = true,
    .startShows = "Your name, please \n",
    .keptPoem =
        "cold wind at the door\r\nthe kettle hums on the stove\r\nsteam curls on the glass\r\n",
    .keptVerdict = "5-7-5 ok",
    .drive = {.toEditor = "Pat\nED\n",
              .afterFiling = "\n",
              .leave = "F\n",
              .leavingStartsMenu = true,
              .afterRefusedTitle = "\nThat poem could not be filed.\n"
                                   "       <Press RETURN to continue>\n",
              .afterNotFiled = "\n\nThat poem could not be filed.\n"
                               "       <Press RETURN to continue>\n",
              .afterNotRead = "\nThat poem could not be read.\n"
                              "       <Press RETURN to continue>\n",
              .afterNotPrinted = "The poem could not be printed.\n"
                                 "       <Press RETURN to continue>\n",
              .failureMark = "could not",
              .toEditorAsks = kToEditorAsks,
              .editorPrompt = "   <Select a letter, please.>",
              .newLinePrompt = "What is your new line?"},
};

int runDialogue(const DialogueRun& run);
std::vector<std::string> benchmarkScript(int poems);
std::vector<std::string_view> chanceTexts();
// The benchmark's poem files for --check: `count` haiku of 5-7-5 syllables, the first line of
// each one of `words` (words of two syllables, drawn in turn) and three syllables more, the other
// two drawn from the banks; the same on every run.
std::vector<std::vector<std::string>> checkedPoems(int count, std::span<const char* const> words);
inline constexpr bool kCheckedPoemsTakeWords = true;

}  // namespace poem::mizello
