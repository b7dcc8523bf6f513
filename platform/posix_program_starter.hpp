// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace poem {

// The directories searched for a program: PATH, or the system's default path when PATH is
// unset.
std::string programSearchPath();

// The first regular, executable file called `name` in an absolute directory of `path`, in
// order. Empty and relative entries are skipped, so the current directory, where users keep
// their files, is never searched. Nothing when the name holds "/" or no file is found.
std::optional<std::string> findOnPath(const std::string& name, const std::string& path);

// The file that starting the program `name` runs: the first regular, executable file called
// `name` in `ownDirectory` (the directory of the running program; empty: none), then in each of
// `suiteDirectories` taken relative to `ownDirectory`, then in each absolute directory of `path`
// in order. Empty and relative entries of `path` are skipped, so the current directory, where
// users keep their files, is never searched. A name with the program-file suffix ".EXE" is
// looked up without it. Nothing when the name holds "/" or no file is found.
std::optional<std::string> findProgram(const std::string& name, const std::string& ownDirectory,
                                       const std::string& path,
                                       const std::vector<std::string>& suiteDirectories = {});

// Where the installed suite's programs lie relative to one another: from the directory of the
// programs on PATH, the one that holds MENU, and back from there. Relative paths, so that a
// tree installed under any prefix, or moved, still finds its own programs.
const std::vector<std::string>& installedSuiteDirectories();

// Starts a program in place of this process with exec, found by findProgram beside the running
// program, in installedSuiteDirectories() or on programSearchPath(). The program gets its bare
// name as argv[0], no arguments and this environment. Never returns on success; throws
// PlatformError naming the program and the reason when it is not found or exec fails.
class PosixProgramStarter : public ProgramStarter {
 public:
  // `handOver` runs once the program is found, right before the exec: whatever this process
  // still holds for the terminal and for the program (output not yet written, input read ahead)
  // is handed on there.
  explicit PosixProgramStarter(std::function<void()> handOver);

  void startProgram(const std::string& name) override;

 private:
  std::function<void()> handOver_;
};

}  // namespace poem
