#include "menu/menu.hpp"

#include <string>

namespace poem {

namespace {

// What the menu holds between screens: the line reporting a start that failed, if any.
struct MenuState {
  std::string notice;
};

}  // namespace

int runMenu(Console& console, ProgramStarter& starter) {
  MenuState state;
  for (;;) {
    console.clearScreen();
    console.emptyLines(2);
    console.printLine("          POETRY WORKSHOP");
    console.emptyLines(2);
    console.printLine("     A--Trivola: write an eleven-line poem");
    console.printLine("     B--Mizello: the haiku game");
    console.printLine("     Q--Quit");
    console.emptyLines(2);
    if (!state.notice.empty()) {
      console.printLine(state.notice);
      console.emptyLines(1);
    }
    console.printLine("  Which would you like?");
    const std::string answer = console.ask("");
    state = MenuState{};
    const char* program = nullptr;
    if (answerIn(answer, {"A", "a"})) {
      program = "trivola";
    } else if (answerIn(answer, {"B", "b"})) {
      program = "mizello";
    } else if (answerIn(answer, {"Q", "q"})) {
      return 0;
    } else {
      continue;
    }
    try {
      starter.startProgram(program);
      return 0;
    } catch (const PlatformError& error) {
      state.notice = error.what();
    }
  }
}

}  // namespace poem
