// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the suite knows of each of its poem programs. Each program states it once, in its own
// folder (NAME/program.hpp); the build gathers every program named in POEM_PROGRAMS into
// programs.inc, from which the menu, the tests, the benchmark and the fuzzer take their lists.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random_source.hpp"
#include "workbench/workbench.hpp"

namespace poem {

// What a program's dialogue runs over: the workbench's services, the random numbers of the run
// and where its error exit reports (standard error in the built program).
struct DialogueRun {
  WorkbenchServices services;
  RandomSource& random;
  std::ostream& err;
  // When given, the poem's lines as the run left it, however it ended (for the tests).
  std::vector<std::string>* poemLeft = nullptr;
};

// Runs `dialogue`, whose poem is `poem`, and leaves the poem's lines at run.poemLeft when the
// run ends, by its return or by an exception.
template <typename Dialogue>
int runLeavingPoem(Dialogue& dialogue, const Poem& poem, const DialogueRun& run) {
  try {
    const int status = dialogue.run();
    if (run.poemLeft) *run.poemLeft = poem.lines();
    return status;
  } catch (...) {
    if (run.poemLeft) *run.poemLeft = poem.lines();
    throw;
  }
}

// How a failure the platform reports (a poem file, the printer, a refused title) shows.
enum class FailureShown {
  ErrorExit,  // the error exit: MENU.EXE is started in the program's place at once
  Report,     // a line on the screen and a pause; the program goes on where it was
};

// A program whose work a script drives, as the shared tests drive it: from its start to its line
// editor, and out of the editor again.
struct ProgramDrive {
  std::string_view toEditor;     // the answers from its start to its editor, the poem empty
  std::string_view afterFiling;  // after a filing, done or not, back to the editor menu
  std::string_view leave;        // from the editor menu to the end of the run
  bool leavingStartsMenu = false;
  std::string_view leavingEnds = {};  // the end of the transcript after `leave`, or empty
  // For FailureShown::Report: what follows the echo of the answer that failed.
  std::string_view afterRefusedTitle = {};
  std::string_view afterNotFiled = {};
  std::string_view afterNotRead = {};
  std::string_view afterNotPrinted = {};
  std::string_view failureMark = {};  // in every report of a failure, and nowhere else
  // On a terminal: the text that stands last above the empty row where each answer of
  // `toEditor` is typed, one entry an answer.
  std::span<const std::string_view> toEditorAsks = {};
  std::string_view editorPrompt = {};   // the editor menu's last line, above the letter typed
  std::string_view newLinePrompt = {};  // above the row where a rewritten line is typed
};

// One poem program of the suite. Its folder's program.hpp holds it as `description`, in namespace
// poem::NAME, beside what the suite runs of the program:
//   int runDialogue(const DialogueRun& run);
//     the dialogue from its title screen, as the built program runs it; returns the exit status
//   std::vector<std::string> benchmarkScript(int poems);
//     the benchmark's typed answers, one a line, that write `poems` poems and end the run
//   std::vector<std::string_view> chanceTexts();
//     the texts a run may show by chance (drawn lines), longest first
//   std::vector<std::vector<std::string>> checkedPoems(int count,
//                                                      std::span<const char* const> words);
//     the benchmark's poem files for --check, `count` poems that keep the form, each holding one
//     of `words` where the form leaves room for a word (kCheckedPoemsTakeWords)
struct PoemProgram {
  std::string_view name;         // of its binary, as the user types it
  std::string_view menuLetters;  // the answers that choose it in the main menu ("Aa")
  std::string_view menuLabel;    // its line in the main menu
  // How the menu's --help names it among the suite's programs: its name and what it is.
  std::string_view aboutInSuite;
  int lineCount = 0;             // of its poem
  std::string_view poemsName;    // what its poems are called, in the plural ("haiku")
  FailureShown failure = FailureShown::Report;
  bool waitsOnTitle = false;  // its title screen waits some seconds before it goes on
  std::string_view startShows = {};  // a line its start shows first, which tells it has started
  // A poem that keeps its form as a poem file holds it (lines ended CR LF), and the verdict
  // --check gives it.
  std::string_view keptPoem = {};
  std::string_view keptVerdict = {};
  ProgramDrive drive = {};
};

}  // namespace poem
