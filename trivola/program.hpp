// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// trivola as the suite knows it: its line in the main menu, its poem, how a script drives it and
// how a failure shows; and what the suite runs of it.

#include <string>
#include <string_view>
#include <vector>

#include "workbench/poem_program.hpp"

namespace poem::trivola {

inline constexpr PoemProgram description = {
    .name = "trivola",
    .menuLetters = "Aa",
    .menuLabel = "     A--Trivola: write an eleven-line poem",
    .lineCount = 11,
    .poemsName = "poems",
    .failure = FailureShown::ErrorExit,
    .drive = {.toEditor = "ED\n",
              .afterFiling = "",
              .leave = "Q\nY\n",
              .leavingEnds = "GOODBYE FOR NOW!\n"},
};

int runDialogue(const DialogueRun& run);
std::vector<std::string> benchmarkScript(int poems);
std::vector<std::string_view> chanceTexts();

}  // namespace poem::trivola
