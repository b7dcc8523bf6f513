// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: a table of the command lines a program answers beside a table of near misses,
// which must all be usage errors that run nothing and say what was wrong.
#include "platform/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace poem {
namespace {

// A program with one option of its own taking operands, which records what it was given.
struct Program {
  // The option's closure holds `this`, so a Program must stay where it was built: a copy's option
  // would still record into the original's `given`.
  Program() {
    description.options.push_back(
        {.name = "--count",
         .operands = "FILE...",
         .help = "count the files",
         .details = "Each FILE counts once.\n",
         .run = [this](const std::vector<std::string>& operands, std::ostream& out,
                       std::ostream&) {
           // Recorded before anything is written, so `given` shows that the option ran even when
           // its output fails.
           given = operands;
           out << operands.size() << " files\n";
           // One operand gives 0 and any other number 3, a status apart from the 1 and 2 expected
           // elsewhere, so a 3 can only have been passed through from here.
           return operands.size() == 1 ? 0 : 3;
         }});
  }

  ProgramDescription description{.name = "demo", .about = "demo shows its command line."};
  // No value means the option never ran, which an empty list of operands could not tell apart.
  std::optional<std::vector<std::string>> given;
};

const char* const kUsage = "Usage: demo [--help | --version | --count FILE...]\n";

struct Answered {
  std::vector<std::string> arguments;
  int status;
  std::string out;
};

TEST(CommandLine, AnswersHelpVersionAndTheProgramsOwnOptions) {
  // The descriptions line up two blanks after the longest entry: "--count FILE..." has 15
  // characters, so the 6 of "--help" are followed by 11 blanks.
  const std::string help = std::string(kUsage) +
                           "\n"
                           "demo shows its command line.\n"
                           "\n"
                           "  --count FILE...  count the files\n"
                           "  --help           show this help and exit\n"
                           "  --version        show the version and exit\n"
                           "\n"
                           "Each FILE counts once.\n"
                           "\n"
                           "See demo(6).\n";
  const std::string version =
      std::string("demo (poetry-workshop) ") + POEM_VERSION +
      "\n"
      "Copyright (C) 2026 the Poetry Workshop authors.\n"
      "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n";
  // Where two options compete, the row pins the order: "--version" before "--help" prints the
  // version alone, while after "--count" the word "--help" is a second operand, hence 2 files and
  // status 3.
  const std::vector<Answered> table = {
      {{"--help"}, 0, help},
      {{"--version"}, 0, version},
      {{"--help", "x"}, 0, help},  // the first argument that decides answers
      {{"--version", "--help"}, 0, version},
      {{"--count", "A.POM"}, 0, "1 files\n"},
      {{"--count", "A.POM", "--help"}, 3, "2 files\n"},  // operands are the option's own
  };
  for (const Answered& row : table) {
    Program program;
    std::ostringstream out;
    std::ostringstream err;
    // The result is an optional status, so a command line left unanswered fails here too, even
    // where 0 is expected.
    EXPECT_EQ(answerArguments(program.description, row.arguments, out, err), row.status)
        << row.arguments.front();
    EXPECT_EQ(out.str(), row.out);
    // Holds for the row with status 3 as well: an option's own failure status adds no message.
    EXPECT_EQ(err.str(), "");
  }
}

TEST(CommandLine, UsageErrorsAreTheGnuMessageAndAPointerToHelp) {
  struct Refused {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Abbreviations, other case and a single dash are refused, and the first bad argument decides
  // even with "--help" behind it. Control bytes are shown in caret form, the byte plus 64: 0x1b
  // becomes "^[" and 0x07 becomes "^G".
  const std::vector<Refused> table = {
      {{"-h"}, "unrecognized option '-h'"},
      {{"--Help"}, "unrecognized option '--Help'"},
      {{"--versio"}, "unrecognized option '--versio'"},
      {{"-count", "A"}, "unrecognized option '-count'"},
      {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
      {{"--help="}, "option '--help' doesn't allow an argument"},
      {{"--count=A.POM"}, "option '--count' doesn't allow an argument"},
      {{"--count"}, "missing operand after '--count'"},
      {{"help"}, "extra operand 'help'"},
      {{"A.POM", "--help"}, "extra operand 'A.POM'"},
      {{"count", "A"}, "extra operand 'count'"},
      {{"-"}, "extra operand '-'"},
      {{""}, "extra operand ''"},
      {{"--", "--help"}, "extra operand '--help'"},
      {{"\x1b[2J"}, "extra operand '^[[2J'"},  // no byte of it acts on the terminal
      {{"--\x1b]0;x\x07"}, "unrecognized option '--^[]0;x^G'"},
  };
  for (const Refused& row : table) {
    Program program;
    std::ostringstream out;
    std::ostringstream err;
    // The number itself is expected here, not kUsageError, so a changed constant would be noticed.
    EXPECT_EQ(answerArguments(program.description, row.arguments, out, err), 2)
        << row.arguments.front();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "demo: " + row.message + "\nTry 'demo --help' for more information.\n");
    EXPECT_FALSE(program.given.has_value());
  }
}

TEST(CommandLine, UsageErrorsCanBeWrittenByAnOptionForItsOwnOperands) {
  std::ostringstream err;
  // Each helper writes the whole message and returns the status, so an option can return the
  // call's result as its own.
  EXPECT_EQ(unrecognizedOption("demo", "-x", err), kUsageError);
  EXPECT_EQ(extraOperand("demo", "B", err), kUsageError);
  EXPECT_EQ(err.str(),
            "demo: unrecognized option '-x'\nTry 'demo --help' for more information.\n"
            "demo: extra operand 'B'\nTry 'demo --help' for more information.\n");
}

TEST(CommandLine, NoArgumentLeavesTheProgramToStartItsDialogue) {
  // The first element spells out its type because the braces of the second give the loop nothing
  // to deduce it from.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"--"}}) {
    Program program;
    std::ostringstream out;
    std::ostringstream err;
    // No status at all differs from 0, which means answered and done. A lone "--" ends the options
    // and leaves no operand, so it counts as no argument.
    EXPECT_EQ(answerArguments(program.description, arguments, out, err), std::nullopt);
    EXPECT_EQ(out.str() + err.str(), "");
  }
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailure) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"--version"}}) {
    Program program;
    std::ostream out(nullptr);  // every write fails
    std::ostringstream err;
    EXPECT_EQ(answerArguments(program.description, arguments, out, err), 1) << arguments.front();
    EXPECT_EQ(err.str(), "demo: cannot write to standard output\n");
  }
  // An option reports the failure of its own output, with its own status.
  Program program;
  // A stream without a buffer is bad from the start. The two operands still give the option's 3,
  // not the 1 of a failed help text.
  std::ostream out(nullptr);
  std::ostringstream err;
  EXPECT_EQ(answerArguments(program.description, {"--count", "A.POM", "B.POM"}, out, err), 3);
  EXPECT_EQ(err.str(), "");
}

TEST(CommandLine, HelpBreaksTheParagraphAtBlanksWithinSeventyNineColumns) {
  Program program;
  std::string about;
  // The 40 words and their blanks make 270 characters, enough for several lines; the last blank
  // parts them from a word too long for any line.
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
  // The empty line after the paragraph ends the loop, and the same test keeps front() below from
  // meeting an empty line.
  while (std::getline(lines, line) && !line.empty()) {
    // A word of 90 characters cannot be broken, so it may pass the limit, but only alone on its
    // line.
    EXPECT_TRUE(line.size() <= 79 || line == std::string(90, 'x')) << line;
    EXPECT_NE(line.front(), ' ') << line;
    rejoined += (rejoined.empty() ? "" : " ") + line;
  }
  // Joining the lines with single blanks must give back the text, so no word was lost, split or
  // repeated; a paragraph that was not printed fails here too.
  EXPECT_EQ(rejoined, about);
}

}  // namespace
}  // namespace poem
