// SPDX-License-Identifier: GPL-3.0-or-later
// MENU: the suite's main menu, which starts a poem program in its place. It is installed as
// poetry-workshop on PATH, and as MENU where the programs look for it.
#include "menu/menu.hpp"
#include "platform/command_line.hpp"
#include "platform/program.hpp"

int main(int argc, char** argv) {
  const poem::ProgramDescription menu = {.name = "poetry-workshop", .about = poem::suiteAbout()};
  if (const auto status = poem::answerCommandLine(menu, argc, argv)) return *status;
  return poem::runProgram([] {
    poem::Platform& platform = poem::Platform::Default();
    return poem::runMenu(platform.console(), platform.starter(), poem::suiteMenu());
  });
}
