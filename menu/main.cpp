// MENU: the suite's main menu, which starts trivola or mizello in its place.
#include "menu/menu.hpp"
#include "platform/program.hpp"

int main() {
  poem::RealPlatform platform;
  return poem::runProgram(
      [&] { return poem::runMenu(platform.console, platform.starter, poem::kSuiteMenu); });
}
