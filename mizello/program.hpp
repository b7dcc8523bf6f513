// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// mizello as the suite knows it: its line in the main menu, its poem, how a script drives it and
// how a failure shows; and what the suite runs of it.

#include <string>
#include <string_view>
#include <vector>

#include "workbench/poem_program.hpp"

namespace poem::mizello {

inline constexpr PoemProgram description = {
    .name = "mizello",
    .menuLetters = "Bb",
    .menuLabel = "     B--Mizello: the haiku game",
    .lineCount = 3,
    .poemsName = "haiku",
    .failure = FailureShown::Report,
    .waitsOnTitle = true,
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
              .failureMark = "could not"},
};

int runDialogue(const DialogueRun& run);
std::vector<std::string> benchmarkScript(int poems);
std::vector<std::string_view> chanceTexts();

}  // namespace poem::mizello
