// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "trivola/program.hpp"
#include "workbench/poem.hpp"
#include "workbench/workbench.hpp"

namespace poem {

inline constexpr int kTrivolaLines = trivola::description.lineCount;

// Everything one run of trivola holds.
struct TrivolaRun {
  std::string instructionsAnswer;
  std::string word1;
  std::string word2;
  std::string word3;
  // The eleven lines as they are written; the workbench edits this same Poem.
  Poem poemLines{kTrivolaLines};
  std::string line10FirstHalf;
  std::string line10SecondHalf;
  std::string line11FirstHalf;
  std::string line11SecondHalf;

  // Line n (1 to 11) of the pattern for the current key words: lines 1 to 9 are 25 blanks and
  // the line's end word; lines 10 and 11 are 10 blanks, the middle word, 10 blanks and the end.
  std::string patternLine(int n) const;
  // As patternLine, written over `row`, whose storage is kept for the next row.
  void writePatternLine(int n, std::string& row) const;
  // Poem line n, counted from 1.
  const std::string& poemLine(int n) const { return poemLines.line(static_cast<std::size_t>(n)); }
  void setPoemLine(int n, std::string_view text) {
    poemLines.setLine(static_cast<std::size_t>(n), text);
  }
  // Empties every text, the poem lines included, as in a fresh run; their storage is kept for
  // the next poem. A text added to the run is emptied here too.
  void clear();
};

// The paragraph on the origin of the form, on the first instruction screen (UTF-8).
extern const std::array<std::string_view, 4> originLines;
// The sample poem "BIRDS IN SUNLIGHT", line 1 first, as its own screen shows it.
extern const std::array<std::string_view, kTrivolaLines> sampleLines;
// Where the sample's end words stand before any of its lines is written, as the form's rotation
// and envoi place its key words, the last words of its first lines.
extern const std::array<std::string, kTrivolaLines> endWordRows;
// Sample line n (1 to 11) as the build-up screens show it: line 3 without its comma.
std::string_view demonstrationLine(int n);

// What the answer to the instructions question leads to.
enum class InstructionsRoute { Editor, Instructions, Sample };
InstructionsRoute instructionsRoute(std::string_view answer);

// True when the answer after the fourth instruction screen shows the instructions again.
bool repeatsInstructions(std::string_view answer);

// What the answer to "Are these words okay (Y/N)?" leads to.
enum class WordsRoute { Accept, AskAgain, Change, ReEnter };
WordsRoute wordsRoute(std::string_view answer);

// What the answer to "Is that okay? (Y/N)" leads to.
enum class LineRoute { Confirm, Rewrite, ReEnter };
LineRoute lineRoute(std::string_view answer);

// What the answer to "Would you like to write another (Y/N)" leads to.
enum class AnotherRoute { WriteAnother, HandOver, AskAgain };
AnotherRoute anotherRoute(std::string_view answer);

// The trivola dialogue over the given services, from the title screen to the end of the run.
class Trivola {
 public:
  enum class Step {
    ProgramStart,
    AskForInstructions,
    ChooseKeyWords,
    WritePoemLines,
    FinishPoem,
    EditorMenu,
    ErrorExit,
    Ended,
  };

  Trivola(WorkbenchServices services, std::ostream& err);
  Trivola(const Trivola&) = delete;
  Trivola& operator=(const Trivola&) = delete;

  // Runs the dialogue and returns the exit status: 0 when it ended (quit, MENU started, or
  // MENU.EXE started by the error exit, which every failure the workbench meets leads to, once
  // an unsaved poem is rescued), 127
  // when the error exit could not start MENU.EXE. EndOfInput passes through, once the poem is
  // rescued when it is a terminal's; Interrupted passes through once the poem, with the row
  // being typed for one of its lines, is rescued (Workbench::rescue); each with the rescue's note.
  int run();

  // Prints the poem lines as they stand, in stanzas, below whatever is on the screen.
  void showPoemSoFar();

  const TrivolaRun& state() const { return run_; }

 private:
  Step programStart();
  Step askForInstructions();
  Step chooseKeyWords();
  Step writePoemLines();
  Step finishPoem();
  Step editorMenu();
  Step afterEditor(EditorExit exit);

  void showFormInstructions();
  void showSamplePoem();
  void runDemonstration();
  void showPattern();
  void reminder(const std::string& word);
  // Poem line n becomes `parts`, joined.
  void setJoinedLine(int n, std::initializer_list<std::string_view> parts);
  // The key word a typed number names exactly (1, 2 or 3), or nullptr.
  std::string* keyWord(double number);
  // Rescues an unsaved poem (Workbench::rescue, its note to `err_`), then starts MENU.EXE in
  // place of the program; returns the exit status.
  int errorExit();

  WorkbenchServices services_;
  Console& console_;
  std::ostream& err_;
  TrivolaRun run_;
  // The pattern of the key words as showPattern last showed it. The words are accepted right
  // after it is shown, so the poem's lines start from it.
  std::array<std::string, kTrivolaLines> patternRows_;
  // The last line setJoinedLine made and the last line written, kept for their storage.
  std::string joined_;
  std::string answer_;
  Workbench workbench_;
};

// The trivola program over the given services; returns its exit status (see Trivola::run).
int runTrivola(WorkbenchServices services, std::ostream& err);

}  // namespace poem
