// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: a table of the command lines a program answers beside a table of near misses,
// which must all be usage errors that run nothing.
#include "platform/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace poem {
namespace {

// A program with one option of its own taking operands, which records what it was given.
struct Program {
  Program() {
    description.options.push_back(
        {.name = "--count",
         .operands = "FILE...",
         .help = "count the files",
         .run = [this](const std::vector<std::string>& operands, std::ostream& out,
                       std::ostream&) {
           given = operands;
           out << operands.size() << " files\n";
           return operands.size() == 1 ? 0 : 3;
         }});
  }

  ProgramDescription description{.name = "demo", .about = "demo shows its command line."};
  std::optional<std::vector<std::string>> given;
};

const char* const kUsage = "Usage: demo [--help | --version | --count FILE...]\n";

struct Answered {
  std::vector<std::string> arguments;
  int status;
  std::string out;
};

TEST(CommandLine, AnswersHelpVersionAndTheProgramsOwnOptions) {
  const std::string help = std::string(kUsage) +
                           "\n"
                           "demo shows its command line.\n"
                           "\n"
                           "  --count FILE...  count the files\n"
                           "  --help           show this help and exit\n"
                           "  --version        show the version and exit\n";
  const std::vector<Answered> table = {
      {{"--help"}, 0, help},
      {{"--version"}, 0, std::string("demo ") + POEM_VERSION + "\n"},
      {{"--count", "A.POM"}, 0, "1 files\n"},
      {{"--count", "A.POM", "--help"}, 3, "2 files\n"},  // operands are the option's own
  };
  for (const Answered& row : table) {
    Program program;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(answerArguments(program.description, row.arguments, out, err), row.status)
        << row.arguments.front();
    EXPECT_EQ(out.str(), row.out);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(CommandLine, NearMissesAreUsageErrorsThatRunNothing) {
  const std::vector<std::vector<std::string>> nearMisses = {
      {"-h"},          {"--Help"},    {"help"},       {"--help", "x"},   {"--version", "--help"},
      {"--versio"},    {"--help="},   {"--"},         {"-"},             {""},
      {"--count"},     {"count", "A"}, {"-count", "A"}, {"A.POM"},        {"--count=A.POM"},
  };
  for (const std::vector<std::string>& arguments : nearMisses) {
    Program program;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(answerArguments(program.description, arguments, out, err), 2) << arguments.front();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), kUsage);
    EXPECT_FALSE(program.given.has_value());
  }
}

TEST(CommandLine, NoArgumentLeavesTheProgramToStartItsDialogue) {
  Program program;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(answerArguments(program.description, {}, out, err), std::nullopt);
  EXPECT_EQ(out.str() + err.str(), "");
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailure) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"--version"}, {"--count", "A.POM"}}) {
    Program program;
    std::ostream out(nullptr);  // every write fails
    std::ostringstream err;
    EXPECT_EQ(answerArguments(program.description, arguments, out, err), 1) << arguments.front();
    EXPECT_EQ(err.str(), "demo: cannot write to standard output\n");
  }
}

TEST(CommandLine, HelpBreaksTheParagraphAtBlanksWithinSeventyNineColumns) {
  Program program;
  std::string about;
  for (int i = 0; i < 40; ++i) about += "word" + std::to_string(i) + " ";
  about += std::string(90, 'x');
  program.description.about = about;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(answerArguments(program.description, {"--help"}, out, err), 0);

  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);  // the usage line
  std::getline(lines, line);  // an empty line
  std::string rejoined;
  while (std::getline(lines, line) && !line.empty()) {
    EXPECT_TRUE(line.size() <= 79 || line == std::string(90, 'x')) << line;
    EXPECT_NE(line.front(), ' ') << line;
    rejoined += (rejoined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(rejoined, about);
}

}  // namespace
}  // namespace poem
