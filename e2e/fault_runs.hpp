// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole dialogues over the platform doubles, run in process, with one failure injected at an
// operation of the workbench or an ending signal at a chosen answer. Each faulty run is judged
// against its oracle: the same run stopped before the fault, its script cut there, whose
// transcript, poem and files the faulty run must show and keep up to the fault.
//
// The faults and the runs stopped in the editor are written once for every program; what a
// program shows of a failure (its error exit, or its report and editor menu again) is checked in
// its own folder, and so are the runs stopped in its own dialogue.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "testing/dialogue.hpp"
#include "testing/in_process.hpp"

namespace poem::e2e {

// What an injected fault made fail, as a program that reports failures names it.
enum class Failed { Filing, Reading, Finding, Cataloguing, Printing, StartingMenu };

// One injected failure: the answers that lead from the editor menu to the prompt whose answer
// sets off the failing operation, that answer, and how the platform is made to fail.
struct Fault {
  const char* operation;
  std::string toPrompt;
  std::string failingAnswer;
  std::function<void(testing::FakePlatform&)> inject;
  Failed failed;
};

// A failure at every operation the editor performs, and the two files it finds wrong.
std::vector<Fault> faults();

// The poem files in the directory before each run: a whole poem titled POEM and one that ends a
// line too early titled SHORT.
std::map<std::string, std::string> filesBefore(int lineCount);
// A platform with the poem files of filesBefore, failing as `fault` says (if given).
void prepare(testing::FakePlatform& platform, int lineCount, const Fault* fault);
// True when the fault also fails the rescue file's creation.
bool failsCreation(const testing::FakePlatform& platform);

// The answers that open the program's editor and put "kept one" into its poem's first line.
std::string toEditorWithKeptOne(const PoemProgram& program);

// A run that an ending signal stops where its script is used up.
struct Stopped {
  std::string where;
  std::string script;
  bool unsaved;  // the poem then holds text not yet filed
};

// The runs stopped in the editor, which every program has: with the poem unsaved, and just filed.
std::vector<Stopped> stoppedInTheEditor(const testing::SuiteProgram& program);

// How a stopped run ended, and its poem then.
struct Stop {
  std::optional<Interrupted> interrupted;
  std::optional<EndOfInput> ended;
  std::vector<std::string> poem;
};

// Runs `program` on `platform`, whose directory holds `files`; with `signal`, that signal has
// come by the time the script is used up. Chance always draws 0.
Stop runStopped(const testing::SuiteProgram& program, testing::FakePlatform& platform,
                const std::map<std::string, std::string>& files, int signal);

// filesBefore, and an earlier rescue, RESCUE.POM.
std::map<std::string, std::string> filesWithARescue(int lineCount);

// Each run stopped by each ending signal files an unsaved poem as RESCUE2.POM (beside the earlier
// rescue) and says so; nothing else changes from the run ended by its input there.
void expectRescueOnSignal(const testing::SuiteProgram& program, const std::vector<Stopped>& runs);
// A rescue that fails at any step of making its file leaves every file as it was, and says why.
void expectFailedRescueChangesNothing(const testing::SuiteProgram& program,
                                      const std::vector<Stopped>& runs);
// Input that ends on a terminal rescues an unsaved poem and says so; input from a file or a pipe
// that ends is a script that ended: nothing is filed.
void expectRescueAtTheEndOfATerminal(const testing::SuiteProgram& program,
                                     const std::vector<Stopped>& runs);

// A row being typed when the signal comes: the script ends in it without a newline.
struct TypedRow {
  std::string where;
  std::string script;
  std::string row;
  bool poemLine;  // the row answers for a line of the poem
};

// The rows typed in the editor, which every program has: a new line, a menu letter, a title.
std::vector<TypedRow> typedInTheEditor(const testing::SuiteProgram& program);

// The oracle is the same run with the row ended by RETURN and the input ending at the next
// prompt: a poem line's row is in the rescue as if it had been answered. A row that answers
// anything else (a menu letter, a title) is not, nor does it act: the oracle is the run without it.
void expectTypedRowInTheRescue(const testing::SuiteProgram& program,
                               const std::vector<TypedRow>& rows);

}  // namespace poem::e2e
