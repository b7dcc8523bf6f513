// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mizello/line_banks.hpp"
#include "mizello/random_source.hpp"
#include "mizello/program.hpp"
#include "workbench/poem.hpp"
#include "workbench/workbench.hpp"

namespace poem {

inline constexpr int kMizelloLines = mizello::description.lineCount;

// Everything one run of mizello holds. Nothing of it is cleared between poems.
struct MizelloRun {
  std::string userName;                  // the answer to the name question
  // The three lines of the haiku being written, line 1 first; the workbench edits this same Poem.
  Poem haikuLines{kMizelloLines};
  Season season = Season::Spring;        // the season of the poem being written
  int programLine = 1;                   // the position the program writes (1 to 3)

  // Haiku line n, counted from 1.
  const std::string& haikuLine(int n) const { return haikuLines.line(static_cast<std::size_t>(n)); }
  void setHaikuLine(int n, std::string_view text) {
    haikuLines.setLine(static_cast<std::size_t>(n), text);
  }
};

// The season an answer to "Pick a season of the year" names, or nothing when it names none.
std::optional<Season> seasonNamed(std::string_view answer);

// The pick number for a random number r (0 <= r < 1): the integer part of r * 6, plus 1.
int pickNumber(double r);

// The bank line (1 to 6) a pick number takes: below 2 line 1, 2 to 5 that line, above 5 line 6.
int bankLineFor(int pickNumber);

// The mizello dialogue over the given services, from the title screen to the end of the run.
class Mizello {
 public:
  enum class Step {
    Title,
    Name,
    InstructionsQuestion,
    Instructions,
    NewPoem,
    SeasonQuestion,
    LineChoice,
    Pick,
    ComposeLines,
    Review,
    EditorOrQuit,
    QuitConfirmation,
    EditorMenu,
    Ended,
  };

  Mizello(WorkbenchServices services, RandomSource& random);
  Mizello(const Mizello&) = delete;
  Mizello& operator=(const Mizello&) = delete;

  // Runs the dialogue and returns the exit status, 0: the quit was confirmed or MENU started.
  // EndOfInput passes through, once the poem is rescued when it is a terminal's; Interrupted
  // passes through once the poem, with the row being typed for one of its lines, is rescued
  // (Workbench::rescue); each with the rescue's note.
  int run();

  const MizelloRun& state() const { return run_; }

 private:
  // An answer set and the step it leads to.
  struct Choice {
    std::initializer_list<std::string_view> answers;
    Step step;
  };
  // Prints `question` and asks, until the answer is in one of `choices`; returns the step of the
  // first choice that holds it.
  Step choose(std::string_view question, std::initializer_list<Choice> choices);

  Step title();
  Step name();
  Step instructionsQuestion();
  Step instructions();
  Step newPoem();
  Step seasonQuestion();
  Step lineChoice();
  Step pick();
  Step composeLines();
  Step review();
  Step editorOrQuit();
  Step quitConfirmation();
  Step editorMenu();
  Step afterEditor(EditorExit exit);

  Console& console_;
  RandomSource& random_;
  MizelloRun run_;
  // The last line the user wrote, kept for its storage.
  std::string answer_;
  Workbench workbench_;
};

// The mizello program over the given services and random source; returns its exit status.
int runMizello(WorkbenchServices services, RandomSource& random);

}  // namespace poem
