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
  // More that --help tells of the option after the table of options, in lines of at most 79
  // columns each ended by a newline: its own options, examples; empty: nothing.
  std::string details = {};
  // Does the option's work on its operands, writing to `out` and `err`; returns the exit status,
  // that of its own failure when `out` cannot be written.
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

// The status of a usage error.
inline constexpr int kUsageError = 2;

// A usage error the GNU way: "PROGRAM: WHAT" and "Try 'PROGRAM --help' for more information."
// on `err`, where `program` is the name the user types. Gives kUsageError.
int usageError(const std::string& program, const std::string& what, std::ostream& err);
// usageError for an option the program does not know: "unrecognized option 'OPTION'".
int unrecognizedOption(const std::string& program, const std::string& option, std::ostream& err);
// usageError for an operand where none is taken: "extra operand 'OPERAND'".
int extraOperand(const std::string& program, const std::string& operand, std::ostream& err);

// Answers `arguments` (the command line without the program's name): nothing when there is no
// argument, or only "--", so that the dialogue starts. Otherwise the arguments are read in order
// and the first that decides gives the exit status: --help (the usage line, the `about`
// paragraph, the options and the manual page, on `out`: 0), --version (the name, the suite and
// its version, the copyright and the licence, on `out`: 0), one of the program's options (every
// argument after it is its operand; one taking operands needs at least one), or a usage error
// (an unknown option, "--NAME=..." for a known NAME, an operand, an option short of its
// operands; nothing on `out`: kUsageError). A help or a version that cannot be written gives 1;
// an option reports its own output's failure in its status.
std::optional<int> answerArguments(const ProgramDescription& program,
                                   const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err);

// answerArguments on main's arguments, with standard output and standard error.
std::optional<int> answerCommandLine(const ProgramDescription& program, int argc,
                                     const char* const* argv);

}  // namespace poem
