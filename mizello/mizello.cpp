// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/mizello.hpp"

#include "mizello/mizello_workbench.hpp"

#include <array>
#include <cmath>

namespace poem {

namespace {

// Plays the haiku dialogue as a machine of steps. Each handler prints its screen, reads its
// answers from the console and returns the step that follows, while run() loops over them until
// Ended. The handlers pass results to each other through run_: the season and the program's
// position are stored by the question steps, then read when a line is drawn and when the user's
// lines are asked for. The workbench works on the same poem, so the editor sees what was just
// written.
const char* const kInstructionsPause = "     <Press RETURN to continue>";

// How the line-choice question of one season is shown.
struct LineChoiceScreen {
  // Blank rows printed between clearing the screen and the question.
  int emptyLines;
  const char* question;
  bool answerOnSameLine;  // printText: the number is typed behind the question
  const char* retry;
};

// The screens are function statics, so the returned reference stays valid for the whole run. The
// wording, spacing and retry text differ from season to season, and the tests compare them
// exactly; spring alone takes its answer on the question's row.
const LineChoiceScreen& lineChoiceScreen(Season season) {
  static const LineChoiceScreen spring{
      5, "I'll write a line first.  Which line shall I write--1,2, or 3", true, "Again, please"};
  static const LineChoiceScreen summer{
      6, "I'll write a line first. Which line shall I write--1, 2, or 3", false, "Again please"};
  static const LineChoiceScreen fall{
      5, "I'll write a line a first. Which line shall I write--1, 2, or 3", false, "Again please"};
  static const LineChoiceScreen winter{
      6, "I'll write a line first. Which line shall I write--1, 2, or 3", false, "Again please"};
  switch (season) {
    case Season::Spring: return spring;
    case Season::Summer: return summer;
    case Season::Fall: return fall;
    case Season::Winter: return winter;
  }
  // Only a value outside the enumerators gets here; it is shown the spring screen.
  return spring;
}

}  // namespace

// An answer must equal one of the listed spellings: "SPring" or "Spring " names no season. The
// three spellings of autumn lead to Fall, so the later steps know four seasons only.
std::optional<Season> seasonNamed(std::string_view answer) {
  if (answerIn(answer, {"SPRING", "Spring", "spring"})) return Season::Spring;
  if (answerIn(answer, {"SUMMER", "Summer", "summer"})) return Season::Summer;
  if (answerIn(answer, {"FALL", "Fall", "fall", "AUTUMN", "Autumn", "autumn"})) return Season::Fall;
  if (answerIn(answer, {"WINTER", "Winter", "winter"})) return Season::Winter;
  return std::nullopt;
}

// Each sixth of the range gets one number: 0.0 gives 1, 0.5 gives floor(3.0) + 1 = 4, and the
// largest double below 1 gives 6.
int pickNumber(double r) { return static_cast<int>(std::floor(r * 6)) + 1; }

// Keeps the result within 1 to 6 for whatever number comes in, 0 giving 1 and 7 giving 6, so that
// pick() can index a bank with it.
int bankLineFor(int pickNumber) {
  if (pickNumber < 2) return 1;
  if (pickNumber <= 5) return pickNumber;
  return 6;
}

// run_ is declared before workbench_ and is therefore already built when its poem is handed over
// here. Swapping the two members would pass on a poem that does not exist yet.
Mizello::Mizello(WorkbenchServices services, RandomSource& random)
    : console_(services.console),
      random_(random),
      workbench_(mizelloWorkbench(), services, run_.haikuLines) {}

// A handler never calls the next one; it returns a step, so repeated poems and rereadings do not
// deepen the stack. A handler may return its own step to be run again, as instructions() does.
int Mizello::run() {
  Step step = Step::Title;
  try {
    while (step != Step::Ended) {
      switch (step) {
        case Step::Title: step = title(); break;
        case Step::Name: step = name(); break;
        case Step::InstructionsQuestion: step = instructionsQuestion(); break;
        case Step::Instructions: step = instructions(); break;
        case Step::NewPoem: step = newPoem(); break;
        case Step::SeasonQuestion: step = seasonQuestion(); break;
        case Step::LineChoice: step = lineChoice(); break;
        case Step::Pick: step = pick(); break;
        case Step::ComposeLines: step = composeLines(); break;
        case Step::Review: step = review(); break;
        case Step::EditorOrQuit: step = editorOrQuit(); break;
        case Step::QuitConfirmation: step = quitConfirmation(); break;
        case Step::EditorMenu: step = editorMenu(); break;
        // The loop condition stops before this case is reached; it completes the switch over Step.
        case Step::Ended: break;
      }
    }
  } catch (Interrupted& interrupted) {
    // The exception is caught by reference and rethrown with a bare throw, so the caller receives
    // the same object with the note in it.
    interrupted.note = workbench_.rescue("mizello");
    throw;
  } catch (EndOfInput& end) {
    // When the input that ended was not a terminal's, nothing is rescued and the note stays as it
    // was.
    if (end.fromTerminal) end.note = workbench_.rescue("mizello");
    throw;
  }
  return 0;
}

Mizello::Step Mizello::title() {
  console_.clearScreen();
  console_.emptyLines(6);
  console_.printLine("                              MIZELLO");
  console_.emptyLines(1);
  console_.printLine("          A Creative Writing Game to Develop Skills and Interests");
  console_.emptyLines(3);
  console_.printLine("          BY QUILLMERE SOFTWARE");
  console_.emptyLines(1);
  console_.printLine("          COPYRIGHT QUILLMERE SOFTWARE. ALL RIGHTS RESERVED.");
  console_.emptyLines(3);
  console_.waitSeconds(5);
  return Step::Name;
}

Mizello::Step Mizello::name() {
  console_.clearScreen();
  console_.emptyLines(7);
  console_.printLine("Your name, please ");
  console_.emptyLines(1);
  // Any answer will do as a name, an empty one included; nothing is asked twice here.
  run_.userName = console_.ask("");
  console_.emptyLines(2);
  console_.printText("Thanks, ");
  // Text the user typed is printed through the outside variant, which shows control characters in
  // visible form on a terminal.
  console_.printOutsideText(run_.userName);
  console_.printLine("--");
  return Step::InstructionsQuestion;
}

// Answers are compared exactly, and a miss prints the question again without clearing the screen.
// There is no limit on tries; apart from a match, only an exception from the console, such as
// EndOfInput, leaves the loop.
Mizello::Step Mizello::choose(std::string_view question, std::initializer_list<Choice> choices) {
  for (;;) {
    console_.printLine(question);
    const std::string answer = console_.ask("");
    for (const Choice& choice : choices) {
      if (answerIn(answer, choice.answers)) return choice.step;
    }
  }
}

Mizello::Step Mizello::instructionsQuestion() {
  // ED is accepted though the question does not offer it. It opens the editor on the still empty
  // poem and bypasses newPoem(), so nothing has been seeded by then.
  return choose("Do you want instructions (Y/N)", {{{"Y", "y"}, Step::Instructions},
                                                   {{"N", "n"}, Step::NewPoem},
                                                   {{"ED"}, Step::EditorMenu}});
}

Mizello::Step Mizello::instructions() {
  console_.clearScreen();
  console_.emptyLines(6);
  console_.printLine(
      "     From Japan, the haiku is an ancient verse form of three lines. The first ");
  console_.emptyLines(1);
  console_.printLine(
      "line contains five syllables; the second seven syllables; and the last contains");
  console_.emptyLines(1);
  console_.printLine("five, for a total of seventeen.");
  console_.emptyLines(4);
  console_.pause(kInstructionsPause);

  console_.clearScreen();
  console_.emptyLines(5);
  console_.printLine(
      "     The first line either must stand alone or run into the second.  If they");
  console_.emptyLines(1);
  console_.printLine(
      "run together, the third line stands alone. Thus there are two sweeps--with ");
  console_.emptyLines(1);
  console_.printLine(
      "the second line working as part either of the first OR of the second sweep. ");
  console_.emptyLines(3);
  console_.pause(kInstructionsPause);

  console_.clearScreen();
  console_.emptyLines(5);
  console_.printLine("     Thus the second line never truly stands alone-- ");
  console_.emptyLines(3);
  console_.printLine("                ( [1 & 2] + 3 )   OR   ( 1 + [2 & 3] )");
  console_.emptyLines(4);
  console_.printLine("In addition, the imagery of the poem must somehow suggest a season of the");
  console_.emptyLines(1);
  console_.printLine("year.  Good luck!");
  console_.emptyLines(6);

  // The question takes two rows, whereas choose() prints one, so the loop is written out. YES and
  // NO in capitals count here, unlike at the first instructions question. Returning Instructions
  // makes run() show all the screens from the start.
  for (;;) {
    console_.printLine("DO YOU WANT TO READ THE INSTRUCTIONS AGAIN");
    console_.printLine("(Y/N)");
    const std::string answer = console_.ask("");
    if (answerIn(answer, {"YES", "Y", "y"})) return Step::Instructions;
    if (answerIn(answer, {"NO", "N", "n"})) return Step::NewPoem;
  }
}

Mizello::Step Mizello::newPoem() {
  // Seeds once for each poem begun through this step. The way back from the editor enters at the
  // season question instead and goes on with the current sequence.
  random_.seedFromClock();
  return Step::SeasonQuestion;
}

Mizello::Step Mizello::seasonQuestion() {
  console_.clearScreen();
  console_.emptyLines(7);
  // The screen is cleared before the loop, so the complaint about a misspelt season stays visible
  // above the repeated question.
  for (;;) {
    console_.printLine("Pick a season of the year");
    if (std::optional<Season> season = seasonNamed(console_.ask(""))) {
      run_.season = *season;
      return Step::LineChoice;
    }
    console_.emptyLines(1);
    console_.printLine("SOMETHING IS WRONG--Did you spell that correctly?");
    console_.emptyLines(2);
  }
}

Mizello::Step Mizello::lineChoice() {
  const LineChoiceScreen& screen = lineChoiceScreen(run_.season);
  console_.clearScreen();
  console_.emptyLines(screen.emptyLines);
  for (;;) {
    if (screen.answerOnSameLine) {
      console_.printText(screen.question);
    } else {
      console_.printLine(screen.question);
    }
    // The answer is compared as a number, not as text: "2.0" equals 2 and is taken, while 2.5
    // equals none of 1, 2 and 3 and is asked again.
    const double lineChoice = console_.askNumber("");
    for (int p = 1; p <= kMizelloLines; ++p) {
      if (lineChoice == p) {
        run_.programLine = p;
        return Step::Pick;
      }
    }
    console_.printLine(screen.retry);
    console_.emptyLines(1);
  }
}

Mizello::Step Mizello::pick() {
  console_.emptyLines(1);
  const int number = pickNumber(random_.next());
  const LineBank& bank = lineBank(run_.season, run_.programLine);
  // The bank line counts from 1 and the array from 0, hence the minus 1: a draw of 0.5 gives
  // number 4 and element 3. lineBank accepts the position because lineChoice() stores only 1 to 3.
  run_.setHaikuLine(run_.programLine,
                    std::string(bank[static_cast<std::size_t>(bankLineFor(number) - 1)]));
  console_.emptyLines(1);
  console_.printLine(run_.haikuLine(run_.programLine));
  console_.emptyLines(1);
  return Step::ComposeLines;
}

Mizello::Step Mizello::composeLines() {
  // The user writes the two positions the program left, the lower-numbered first.
  std::array<int, kMizelloLines - 1> userLines{};
  std::size_t count = 0;
  for (int n = 1; n <= kMizelloLines; ++n) {
    // With programLine 2 this leaves {1, 3}. The array has room for exactly two entries, so
    // programLine has to be within 1 to 3; otherwise no position would be skipped.
    if (n != run_.programLine) userLines[count++] = n;
  }
  console_.printText("Okay, you write lines ");
  console_.printText(std::to_string(userLines[0]));
  console_.printText(" and ");
  console_.printLine(std::to_string(userLines[1]));
  console_.emptyLines(1);
  for (int n : userLines) {
    // The callback stores the answer under its own position n, so the program's line is left
    // untouched between or beside the user's.
    askPoemLine(console_, std::to_string(n), answer_,
                [&](const std::string& answer) { run_.setHaikuLine(n, answer); });
  }
  return Step::Review;
}

Mizello::Step Mizello::review() {
  console_.clearScreen();
  for (const std::string& line : run_.haikuLines.lines()) console_.printOutsideLine(line);
  console_.emptyLines(1);
  return choose("Want to write a new poem now (Y/N)?",
                {{{"Y", "y"}, Step::NewPoem}, {{"N", "n"}, Step::EditorOrQuit}});
}

Mizello::Step Mizello::editorOrQuit() {
  return choose("   <Enter E for EDITOR, Q to QUIT>",
                {{{"Q", "q"}, Step::QuitConfirmation}, {{"E", "e"}, Step::EditorMenu}});
}

Mizello::Step Mizello::quitConfirmation() {
  console_.clearScreen();
  console_.printLine("ARE YOU SURE YOU WANT TO QUIT(Y/N)");
  // Unlike choose(), a miss is not asked again: anything but Y or y, even an empty answer, goes
  // back to the editor-or-quit question.
  if (!answerIn(console_.ask(""), {"Y", "y"})) return Step::EditorOrQuit;
  console_.printLine("GOODBYE FOR NOW!");
  return Step::Ended;
}

Mizello::Step Mizello::editorMenu() { return afterEditor(workbench_.editorMenu()); }

// RunAgain goes to the season question, past the title, the name and newPoem(): the name and the
// old poem are kept and the random source is not reseeded. Any other exit ends the run with status
// 0.
Mizello::Step Mizello::afterEditor(EditorExit exit) {
  return exit == EditorExit::RunAgain ? Step::SeasonQuestion : Step::Ended;
}

int runMizello(WorkbenchServices services, RandomSource& random) {
  Mizello mizello(services, random);
  return mizello.run();
}

}  // namespace poem
