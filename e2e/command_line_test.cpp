// SPDX-License-Identifier: GPL-3.0-or-later
// The built programs' command lines: --help and --version answered on standard output, anything
// else a usage error on standard error, as GNU programs word it; no dialogue either way and nothing left in the working
// directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::Outcome;

struct Program {
  const char* file;  // in the build's bin directory
  const char* name;  // as it names itself
};

const Program kPrograms[] = {{"trivola", "trivola"}, {"mizello", "mizello"},
                             {"MENU", "poetry-workshop"}};

// Runs the built `file` with `arguments` in an empty directory, with answers waiting on its
// input that a dialogue would take; expects the directory to stay empty.
Outcome runIn(const std::string& file, const std::vector<std::string>& arguments) {
  const testing::TempTree work("poem-command-line");
  const Outcome run = testing::run({.program = std::string(POEM_BIN_DIR) + "/" + file,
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

// --check through the built programs: a verdict per file on standard output in the order given,
// the worst status, the form's own texts ok, and no file touched. The dictionary's and
// espeak-ng's own tests are in prosody/.
TEST(ProgramCommandLine, CheckGivesAVerdictPerFileAndLeavesTheFilesAlone) {
  const testing::TempTree work("poem-check");
  testing::writeFile(work / "BIRDS.POM",
                     "The hedge wakes early, drenched in sunlight;\r\n"
                     "we watch what these tiny shapes do\r\n"
                     "small quarrels, small songs, the business of birds,\r\n"
                     "a flurry of wings, and the hedge is all birds--\r\n"
                     "they scatter like sparks through the sunlight\r\n"
                     "and settle to whatever it is they do\r\n"
                     "We have our own slow errands to do--\r\n"
                     "letters and kettles, nothing as quick as birds\r\n"
                     "and nothing half as careless of the sunlight\r\n"
                     "Yet, watching birds, we half forget what we must do\r\n"
                     "and warmed by Sunlight, we sing a little too.\r\n",
                     0444);
  testing::writeFile(work / "SPRING.POM",
                     "DANDELIONS BLOOM\r\nTHE BROOK RUNS QUICK OVER STONES\r\nA BLUEBIRD'S SWEET SONG\r\n",
                     0444);
  testing::writeFile(work / "haiku.txt", "snow on the 2nd\nof March, 2026,\nis nearly over", 0444);
  const auto check = [&work](const char* program, std::vector<std::string> files) {
    files.insert(files.begin(), "--check");
    return testing::run({.program = std::string(POEM_BIN_DIR) + "/" + program,
                         .directory = work.path(),
                         .input = "ED\nA\nQ\ny\n",
                         .arguments = files});
  };

  struct Checked {
    const char* program;
    std::vector<std::string> files;
    std::string out;
    int status;
  };
  for (const Checked& row : {
           Checked{"trivola",
                   {"BIRDS.POM", "SPRING.POM", "NONE.POM"},
                   "BIRDS.POM: ok\n"
                   "SPRING.POM: 3 lines, not 11\n"
                   "NONE.POM: cannot be read: No such file or directory\n"
                   "3 poems: 1 keeps the form, 1 does not, 1 could not be read\n",
                   2},
           Checked{"mizello",
                   {"SPRING.POM", "./haiku.txt", "BIRDS.POM"},
                   "SPRING.POM: 5-7-5 ok\n"
                   "./haiku.txt: 5-7-5 ok\n"
                   "BIRDS.POM: 11 lines, not 3\n"
                   "3 poems: 2 keep the form, 1 does not\n",
                   1},
       }) {
    const Outcome checked = check(row.program, row.files);
    EXPECT_EQ(checked.out, row.out) << row.program;
    EXPECT_EQ(checked.err, "") << row.program;
    EXPECT_EQ(checked.status, row.status) << row.program;
  }
  EXPECT_EQ(check("trivola", {work / "BIRDS.POM"}).status, 0);

  for (const char* program : {"trivola", "mizello"}) {
    const Outcome usage = check(program, {});
    EXPECT_EQ(usage.status, 2) << program;
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, std::string(program) + ": missing operand after '--check'\nTry '" +
                             program + " --help' for more information.\n");
  }
  EXPECT_EQ(testing::entries(work.path()),
            (std::vector<std::string>{"BIRDS.POM", "SPRING.POM", "haiku.txt"}));
}

// The check's standard streams: a poem on standard input, and a standard output that cannot be
// written, which is a failure of status 2 that standard error explains.
TEST(ProgramCommandLine, CheckReadsStandardInputAndFailsOnAFullOutput) {
  const testing::TempTree work("poem-check");
  const std::string haiku = "\r\nDANDELIONS BLOOM\r\n\r\nTHE BROOK RUNS QUICK OVER STONES\r\n"
                            "\r\nA BLUEBIRD'S SWEET SONG\r\n";
  testing::writeFile(work / "SPRING.POM", haiku);
  const Outcome piped = testing::run({.program = std::string(POEM_BIN_DIR) + "/mizello",
                                      .directory = work.path(),
                                      .input = haiku,
                                      .arguments = {"--check", "-", "SPRING.POM"},
                                      .inputThroughPipe = true});
  EXPECT_EQ(piped.out, "-: 5-7-5 ok\nSPRING.POM: 5-7-5 ok\n2 poems: 2 keep the form\n");
  EXPECT_EQ(piped.status, 0);

  for (const char* program : {"trivola", "mizello"}) {
    const Outcome full = testing::runCommand(
        {"sh", "-c", "exec \"$0\" --check \"$1\" >/dev/full",
         std::string(POEM_BIN_DIR) + "/" + program, work / "SPRING.POM"},
        "");
    EXPECT_EQ(full.status, 2) << program;
    EXPECT_EQ(full.err, std::string(program) + ": cannot write to standard output\n");
  }
}

// A FIFO given to the check is looked at, never opened: a writer waiting at it stays waiting.
TEST(ProgramCommandLine, CheckNeverOpensAFifo) {
  const testing::TempTree work("poem-check");
  ASSERT_EQ(::mkfifo((work / "PIPE.POM").c_str(), 0600), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const int fd = ::open((work / "PIPE.POM").c_str(), O_WRONLY);  // waits for a reader
    ::_exit(fd < 0 ? 1 : 0);
  }
  const Outcome checked = testing::run({.program = std::string(POEM_BIN_DIR) + "/trivola",
                                        .directory = work.path(),
                                        .input = "",
                                        .arguments = {"--check", "PIPE.POM", "."}});
  EXPECT_EQ(checked.out,
            "PIPE.POM: cannot be read: it is not a regular file\n"
            "./PIPE.POM: cannot be read: it is not a regular file\n"
            "2 poems: 0 keep the form, 2 could not be read\n");
  EXPECT_EQ(checked.status, 2);
  int status = 0;
  EXPECT_EQ(::waitpid(writer, &status, WNOHANG), 0);  // still waiting
  ::kill(writer, SIGKILL);
  ::waitpid(writer, &status, 0);
}

}  // namespace
}  // namespace poem
