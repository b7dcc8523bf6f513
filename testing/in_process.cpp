// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/in_process.hpp"

#include <sstream>
#include <stdexcept>

#include "programs.inc"
#include "testing/dialogue.hpp"

namespace poem::testing {

// Runs a program's dialogue inside the test process and collects what it leaves. The included
// program list expands into one static table of descriptions and function pointers; suiteProgram()
// finds an entry by name, inProcess() runs it over the doubles, and withoutChance() masks the
// texts that may differ between runs.
std::span<const SuiteProgram> suitePrograms() {
#define POEM_SUITE_PROGRAM(program)                                              \
  SuiteProgram{::poem::program::description, &::poem::program::runDialogue,     \
               &::poem::program::benchmarkScript, &::poem::program::chanceTexts},
  // Static, because the returned span points into this table.
  static const SuiteProgram programs[] = {POEM_EACH_PROGRAM(POEM_SUITE_PROGRAM)};
#undef POEM_SUITE_PROGRAM
  return programs;
}

const SuiteProgram& suiteProgram(std::string_view name) {
  for (const SuiteProgram& program : suitePrograms()) {
    if (program.description.name == name) return program;
  }
  throw std::out_of_range("no program " + std::string(name) + " in the suite");
}

std::string withoutChance(const SuiteProgram& program, std::string text) {
  for (std::string_view chance : program.chanceTexts()) {
    for (std::size_t at = text.find(chance); at != std::string::npos; at = text.find(chance, at)) {
      text.replace(at, chance.size(), "<drawn>");
    }
  }
  return text;
}

InProcessRun inProcess(const SuiteProgram& program, const std::string& script) {
  FakePlatform platform(script);
  std::ostringstream err;
  FirstLine random;
  // Running out of script is a normal end here, and what was written until then is still returned;
  // other exceptions reach the caller.
  try {
    program.runDialogue({platform.services(), random, err});
  } catch (const EndOfInput&) {
  }
  return {platform.transcript(), platform.directory.files, platform.printer.received};
}

InProcessRun inProcess(std::string_view program, const std::string& script) {
  return inProcess(suiteProgram(program), script);
}

}  // namespace poem::testing
