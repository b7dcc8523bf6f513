// SPDX-License-Identifier: GPL-3.0-or-later
// The built programs' command lines: --help and --version answered on standard output, anything
// else a usage error on standard error, as GNU programs word it; no dialogue either way and
// nothing left in the working directory.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/built_programs.hpp"
#include "e2e/check_runs.hpp"
#include "programs.inc"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::Outcome;

struct Program {
  const char* file;  // in the build's bin directory
  const char* name;  // as it names itself
};

// Every program of the suite, and the menu.
std::vector<Program> allPrograms() {
  std::vector<Program> programs;
  for (const std::string_view name : kSuiteProgramNames) {
    programs.push_back({name.data(), name.data()});
  }
  programs.push_back({"MENU", "poetry-workshop"});
  return programs;
}

const std::vector<Program> kPrograms = allPrograms();

// Runs the built `file` with `arguments` in an empty directory, with answers waiting on its
// input that a dialogue would take; expects the directory to stay empty.
Outcome runIn(const std::string& file, const std::vector<std::string>& arguments) {
  const testing::TempTree work("poem-command-line");
  Outcome run = testing::run({.program = e2e::builtProgram(file),
                                    .directory = work.path(),
                                    .input = "ED\nA\nQ\ny\n",
                                    .arguments = arguments});
  EXPECT_EQ(testing::entries(work.path()), std::vector<std::string>{}) << file;
  return run;
}

TEST(ProgramCommandLine, VersionIsTheNameTheSuiteItsVersionAndTheLicence) {
  for (const Program& program : kPrograms) {
    const Outcome run = runIn(program.file, {"--version"});
    EXPECT_EQ(run.status, 0) << program.file;
    EXPECT_EQ(run.out,
              std::string(program.name) + " (poetry-workshop) " + POEM_VERSION +
                  "\n"
                  "Copyright (C) 2026 the Poetry Workshop authors.\n"
                  "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                  "This is free software: you are free to change and redistribute it.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(ProgramCommandLine, HelpIsTheUsageLineAndAParagraphAboutTheProgram) {
  for (const Program& program : kPrograms) {
    const Outcome run = runIn(program.file, {"--help"});
    EXPECT_EQ(run.status, 0) << program.file;
    const std::string usage = "Usage: " + std::string(program.name) + " [--help | --version";
    EXPECT_EQ(run.out.substr(0, usage.size()), usage);
    EXPECT_NE(run.out.find("\n\n" + std::string(program.name) + " "), std::string::npos)
        << run.out;
    for (const char* option : {"\n  --help ", "\n  --version "}) {
      EXPECT_NE(run.out.find(option), std::string::npos) << run.out;
    }
    if (std::string(program.file) != "MENU") {
      EXPECT_NE(run.out.find("\n  --check [OPTION]... FILE...  check that each poem FILE "),
                std::string::npos)
          << run.out;
    }
    const std::string manual = "\n\nSee " + std::string(program.name) + "(6).\n";
    EXPECT_EQ(run.out.substr(run.out.size() - manual.size()), manual);
    EXPECT_EQ(run.err, "");
  }
}

TEST(ProgramCommandLine, AnyOtherArgumentIsAGnuUsageErrorOnStandardErrorAndStatusTwo) {
  struct Refused {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Refused> table = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"-h"}, "unrecognized option '-h'"},
      {{"POEM.POM"}, "extra operand 'POEM.POM'"},
      {{""}, "extra operand ''"},
  };
  for (const Program& program : kPrograms) {
    for (const Refused& row : table) {
      const Outcome run = runIn(program.file, row.arguments);
      EXPECT_EQ(run.status, 2) << program.file << " " << row.arguments.front();
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, std::string(program.name) + ": " + row.message + "\nTry '" +
                             program.name + " --help' for more information.\n");
    }
  }
}

// --check through the built programs: with no file it is a usage error, and a standard output that
// cannot be written is a failure of status 2 that standard error explains. Each program's own
// verdicts are in its folder (command_line_program_test.cpp); the dictionary's and espeak-ng's own
// tests are in prosody/.
TEST(ProgramCommandLine, CheckWithoutAFileIsAUsageError) {
  const testing::TempTree work("poem-check");
  e2e::writeCheckedPoems(work.path());
  for (const std::string_view name : kSuiteProgramNames) {
    const std::string program(name);
    const Outcome usage = e2e::checkIn(work.path(), program, {});
    EXPECT_EQ(usage.status, 2) << program;
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, std::string(program) + ": missing operand after '--check'\nTry '" +
                             program + " --help' for more information.\n");
  }
  EXPECT_EQ(testing::entries(work.path()),
            (std::vector<std::string>{"BIRDS.POM", "SPRING.POM", "haiku.txt"}));
}

TEST(ProgramCommandLine, CheckFailsOnAFullOutput) {
  const testing::TempTree work("poem-check");
  testing::writeFile(work / "SPRING.POM",
                     "\r\nDANDELIONS BLOOM\r\n\r\nTHE BROOK RUNS QUICK OVER STONES\r\n"
                     "\r\nA BLUEBIRD'S SWEET SONG\r\n");
  for (const std::string_view name : kSuiteProgramNames) {
    const std::string program(name);
    const Outcome full = testing::runCommand(
        {"sh", "-c", "exec \"$0\" --check \"$1\" >/dev/full",
         e2e::builtProgram(program), work / "SPRING.POM"},
        "");
    EXPECT_EQ(full.status, 2) << program;
    EXPECT_EQ(full.err, std::string(program) + ": cannot write to standard output\n");
  }
}

}  // namespace
}  // namespace poem
