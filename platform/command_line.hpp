// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the suite's programs. With no argument a program starts its dialogue; it
// also answers --help and --version, and any options of its own, without starting it.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace poem {

// An option of one program besides --help and --version: its name, the operands that follow it
// and what it does with them.
struct ProgramOption {
  std::string name;      // "--name"
  std::string operands;  // as the usage shows them, "FILE..." for one or more; empty: none
  std::string help;      // one line for --help
  // Does the option's work on its operands, writing to `out` and `err`; returns the exit status.
  std::function<int(const std::vector<std::string>& operands, std::ostream& out,
                    std::ostream& err)>
      run;
};

// What a program says about itself on its command line.
struct ProgramDescription {
  std::string name;                         // as the user types it
  std::string about;                        // the paragraph of --help, without line breaks
  std::vector<ProgramOption> options = {};  // its own options, in the order --help lists them
};

// The version of the suite, the same for every program.
const char* suiteVersion();

// Answers `arguments` (the command line without the program's name): nothing when there is no
// argument, so that the dialogue starts. Otherwise the exit status, once --help (the usage line,
// the `about` paragraph and the options, on `out`: 0), --version (the name and the version on
// `out`: 0) or one of the program's options has been answered. Anything else, an option of the
// program without its operands included, writes the usage line alone on `err` and gives 2. An
// answer that cannot be written gives 1.
std::optional<int> answerArguments(const ProgramDescription& program,
                                   const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err);

// answerArguments on main's arguments, with standard output and standard error.
std::optional<int> answerCommandLine(const ProgramDescription& program, int argc,
                                     const char* const* argv);

}  // namespace poem
