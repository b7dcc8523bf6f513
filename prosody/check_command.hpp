// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `PROGRAM --check [OPTION]... FILE...`: the checker of filed poems on the command line.

#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "prosody/check_report.hpp"
#include "prosody/checker.hpp"
#include "prosody/poem_files.hpp"

namespace poem {

// What the arguments after --check ask for.
struct CheckArguments {
  std::vector<std::string> files;  // in their order; "-" is standard input
  bool recursive = false;          // -r, --recursive
  bool explain = false;            // --explain
  ReportFormat format = ReportFormat::Text;  // --format=text|csv|json
};

// The arguments after --check, options and files mixed in any order, "--" ending the options
// (a long option may be given by any beginning of its name; --format takes its value after "="
// or as the next argument). nullopt when they are a usage error, after writing its reason to
// `err` in the GNU form ("PROGRAM: unrecognized option '--x'", then "Try 'PROGRAM --help' for
// more information."): an unknown option, a value missing or not allowed, a format not known,
// --explain with CSV or JSON, or no file.
std::optional<CheckArguments> parseCheckArguments(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  std::ostream& err);

// What --help tells of --check for `form` after its table of options: the check's own options,
// then an example of each output, each "  $ COMMAND" and the lines it writes, indented two
// blanks.
std::string checkHelp(const CheckForm& form);

// The operands of --check as the usage line shows them.
inline constexpr const char* kCheckOperands = "[OPTION]... FILE...";

// Where the check reads poems: the system calls, the descriptor of standard input, and the
// threads that read the files ahead of their checking (PoemReadAhead): nullopt for
// defaultReaders() with the system's calls and none with others, whose calls then come one at a
// time in the order of the files.
struct CheckInput {
  const PoemFileCalls& calls = systemPoemFileCalls();
  int standardInput = STDIN_FILENO;
  std::optional<std::size_t> readers = std::nullopt;
};

// Checks each file of `arguments` against `form` and reports on `out` in the format asked for
// (CheckReport); a folder stands for its poem files (poemFilesIn), a folder that cannot be read
// for one that cannot be read. No file is written. Returns 0 when every poem keeps its form, 1
// when one does not (a wrong number of lines included) and 2 when one could not be read. Returns
// 2 after one line on `err`: when the arguments are a usage error, when the dictionary cannot
// be used (saying why), when espeak-ng cannot be loaded (naming the Debian package to install)
// or fails (damaged data, a crash, a hang: naming the cause; the file at hand gets no verdict and
// no further file is checked), and when `out` cannot be written ("PROGRAM: cannot write to
// standard output"; the check stops there).
int runCheck(const CheckForm& form, const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, const CheckerSources& sources = {}, const CheckInput& input = {});

}  // namespace poem
