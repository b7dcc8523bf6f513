// MENU: the suite's main menu, which starts trivola or mizello in its place.
#include "menu/menu.hpp"
#include "platform/program.hpp"

int main() {
  return poem::runProgram([] {
    poem::Platform& platform = poem::Platform::Default();
    return poem::runMenu(platform.console(), platform.starter());
  });
}
