// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The suite's poem programs, each with what the tests and the benchmark run of it, and their
// dialogues run in this process over the platform doubles, as the built programs run them: what
// a script makes of them, to set beside a run of the real binary.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random_source.hpp"
#include "workbench/poem_program.hpp"

namespace poem::testing {

// Always the first line of a bank: which line is drawn plays no part.
class FirstLine : public RandomSource {
 public:
  void seedFromClock() override {}
  double next() override { return 0; }
};

// One program of the suite: its description and what its folder gives to run it.
struct SuiteProgram {
  const PoemProgram& description;
  int (*runDialogue)(const DialogueRun& run);
  std::vector<std::string> (*benchmarkScript)(int poems);
  std::vector<std::string_view> (*chanceTexts)();
};

// Every program of the suite, in the menu's order.
std::span<const SuiteProgram> suitePrograms();
// The program of that name; throws std::out_of_range for any other name.
const SuiteProgram& suiteProgram(std::string_view name);

// The text with each of the program's chance texts replaced by one mark, the same in every run.
std::string withoutChance(const SuiteProgram& program, std::string text);

// What one scripted run in process left: the transcript, the poem files and the hard copies.
struct InProcessRun {
  std::string transcript;
  std::map<std::string, std::string> files;
  std::string printed;
};

// Runs `program` over the doubles with `script` as its typed input, to its end or to the end of
// the script; chance always draws 0 (the first line of each bank).
InProcessRun inProcess(const SuiteProgram& program, const std::string& script);
InProcessRun inProcess(std::string_view program, const std::string& script);

}  // namespace poem::testing
