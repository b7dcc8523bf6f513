// SPDX-License-Identifier: GPL-3.0-or-later
// MENU: the suite's main menu, which starts trivola or mizello in its place. It is installed as
// poetry-workshop on PATH, and as MENU where the two programs look for it.
#include "menu/menu.hpp"
#include "platform/command_line.hpp"
#include "platform/program.hpp"

namespace {

const poem::ProgramDescription kMenu = {
    .name = "poetry-workshop",
    .about = "poetry-workshop is the menu of a suite of two programs for practising short poems: "
             "trivola, which teaches and guides the writing of an eleven-line poem on three key "
             "words, and mizello, a haiku game. It starts the one you choose in its place; the "
             "line editor of either program can bring you back to it. Started with no argument, "
             "it shows its menu on the terminal; every answer is a line ended with RETURN.",
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = poem::answerCommandLine(kMenu, argc, argv)) return *status;
  return poem::runProgram([] {
    poem::Platform& platform = poem::Platform::Default();
    return poem::runMenu(platform.console(), platform.starter(), poem::suiteMenu());
  });
}
