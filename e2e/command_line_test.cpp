// The built programs' command lines: --help and --version answered on standard output, anything
// else a usage error on standard error; no dialogue either way and nothing left in the working
// directory.
#include <gtest/gtest.h>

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

TEST(ProgramCommandLine, VersionIsTheNameAndTheSuiteVersion) {
  for (const Program& program : kPrograms) {
    const Outcome run = runIn(program.file, {"--version"});
    EXPECT_EQ(run.status, 0) << program.file;
    EXPECT_EQ(run.out, std::string(program.name) + " " + POEM_VERSION + "\n");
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
    EXPECT_EQ(run.err, "");
  }
}

TEST(ProgramCommandLine, AnyOtherArgumentIsOneUsageLineOnStandardErrorAndStatusTwo) {
  for (const Program& program : kPrograms) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-h"}, {"--help", "--version"}, {"POEM.POM"}, {""}}) {
      const Outcome run = runIn(program.file, arguments);
      EXPECT_EQ(run.status, 2) << program.file << " " << arguments.front();
      EXPECT_EQ(run.out, "");
      const std::string err = run.err;
      EXPECT_EQ(err.substr(0, 8 + std::string(program.name).size()),
                "Usage: " + std::string(program.name) + " ");
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
  }
}

}  // namespace
}  // namespace poem
