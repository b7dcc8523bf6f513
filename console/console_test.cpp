// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "testing/dialogue.hpp"

namespace poem {
namespace {

using testing::ScriptedConsole;

// Fixes the exact behaviour of answer matching, number reading and writing, and console output.
// Console tests either play a script through ScriptedConsole, whose transcript holds prompts and
// echoed answers together, or build a reader and a Console over string streams when the terminal
// options matter. The case tables add the input to the failure message, so a failing row can be
// told from its neighbours.
TEST(AnswerIn, AcceptsOnlyExactMembers) {
  struct Case {
    const char* answer;
    bool accepted;
  };
  const Case cases[] = {
      {"Y", true},     {"y", true},    {"YES", true},  {"yes", true},  {"Yes", false},
      {"Y ", false},   {" Y", false},  {"YE", false},  {"yess", false}, {"", false},
      {"y\r", false},  {"N", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answerIn(c.answer, {"Y", "y", "YES", "yes"}), c.accepted) << "answer: " << c.answer;
  }
  EXPECT_FALSE(answerIn("yes", {"Y", "YES", "y"}));
  EXPECT_FALSE(answerIn("r", {"R"}));
  EXPECT_TRUE(answerIn("", {""}));
  EXPECT_FALSE(answerIn("", {"Y", "y"}));
}

TEST(ParseNumber, ReadsDecimalNumbers) {
  struct Case {
    const char* line;
    double value;
  };
  // A leading zero does not mean octal, so "011" is 11. The "-0" row holds for either zero, as -0
  // equals 0 in a comparison.
  const Case cases[] = {
      {"3", 3},       {" 2 ", 2},      {"\t7\t", 7},    {"2.0", 2},     {"2.5", 2.5},
      {"-2", -2},     {"+4", 4},       {".5", 0.5},     {"5.", 5},      {"1e1", 10},
      {"25E-1", 2.5}, {"011", 11},     {"-0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseNumber(c.line), c.value) << "line: " << c.line;
  }
}

TEST(ParseNumber, ReadsEverythingElseAsZero) {
  // Several are numbers elsewhere: "0x2" is hexadecimal, "1,5" has a decimal comma, "1e999"
  // overflows a double, and the full-width digit is several bytes, none of them an ASCII digit.
  const char* nearMisses[] = {"",    "abc", "nan", "NaN", "inf",  "-inf", "1e999", "2x",
                              "0x2", "1,5", "1 2", ".",   "e5",   "1e",   "--1",   "+-1",
                              "１",  "2.5.1"};
  for (const char* line : nearMisses) {
    EXPECT_EQ(parseNumber(line), 0) << "line: " << line;
  }
}

TEST(FormatNumber, WholeValuesPlainOthersShortest) {
  EXPECT_EQ(formatNumber(3), "3");
  EXPECT_EQ(formatNumber(-2), "-2");
  EXPECT_EQ(formatNumber(-0.0), "0");
  EXPECT_EQ(formatNumber(12), "12");
  EXPECT_EQ(formatNumber(2.5), "2.5");
  EXPECT_EQ(formatNumber(0.1), "0.1");
  // Too large for a 64-bit integer, yet still written out without an exponent.
  EXPECT_EQ(formatNumber(1e20), "100000000000000000000");
}

TEST(Console, AskEchoesAnswersOfAScript) {
  // The carriage return goes with the line end, while the blanks around "four" belong to the
  // answer.
  ScriptedConsole io("one\r\ntwo, \"three\"\n  four  \n");
  EXPECT_EQ(io.console.ask("What's your first word?   "), "one");
  EXPECT_EQ(io.console.ask(""), "two, \"three\"");
  EXPECT_EQ(io.console.ask("1"), "  four  ");
  EXPECT_EQ(io.transcript(), "What's your first word?   one\ntwo, \"three\"\n1  four  \n");
}

TEST(Console, AskIntoAStringReplacesWhatItHeld) {
  ScriptedConsole io("a first answer, longer than the next\nshort\n\n");
  std::string answer = "held before";
  EXPECT_EQ(io.console.ask("1", answer), "a first answer, longer than the next");
  EXPECT_EQ(&io.console.ask("2", answer), &answer);
  EXPECT_EQ(answer, "short");
  EXPECT_EQ(io.console.ask("3", answer), "");
  EXPECT_THROW(io.console.ask("4", answer), EndOfInput);
  // The prompt of the read that failed is there too: it is written before the end of input is
  // noticed.
  EXPECT_EQ(io.transcript(), "1a first answer, longer than the next\n2short\n3\n4");
}

TEST(Console, LastLineWithoutNewlineIsAnAnswerThenInputEnds) {
  ScriptedConsole io("last");
  EXPECT_EQ(io.console.ask(""), "last");
  EXPECT_THROW(io.console.ask(""), EndOfInput);
  EXPECT_THROW(io.console.askNumber("x"), EndOfInput);
}

TEST(Console, EmptyInputEndsAtOnce) {
  ScriptedConsole io("");
  EXPECT_THROW(io.console.pause("       <Press RETURN to continue.>"), EndOfInput);
  // The text stands in the transcript although pause threw, as it is printed before the read.
  EXPECT_EQ(io.transcript(), "       <Press RETURN to continue.>\n");
}

TEST(Console, PiecesOfALineAndClears) {
  ScriptedConsole io("\n");
  Console& c = io.console;
  c.clearScreen();
  c.printText("Thanks, ");
  c.printText("");
  c.printLine("--");
  c.emptyLines(3);
  c.printText("Change Line No. ");
  c.printNumber(2.5);
  c.printLine(" (Y/N)?");
  c.waitSeconds(5);
  c.pause("  p");
  // The wait leaves no mark here; the final empty line is the echo of the empty answer to pause.
  EXPECT_EQ(io.transcript(), "\fThanks, --\n\n\n\nChange Line No. 2.5 (Y/N)?\n  p\n\n");
  EXPECT_EQ(io.sleeper.waits, std::vector<int>{5});
}

TEST(Console, TerminalClearsWithEscapesAndDoesNotEcho) {
  std::istringstream in("typed\n");
  std::ostringstream out;
  testing::FakeSleeper sleeper;
  // The last argument turns the echo off, so "typed" is missing from the expected output.
  StreamLineReader reader(in, out, false);
  Console c(reader, out, sleeper, Console::Options{true});
  c.clearScreen();
  EXPECT_EQ(c.ask("? "), "typed");
  EXPECT_EQ(out.str(), "\x1b[H\x1b[2J? ");
}

TEST(Console, ATerminalThatCannotClearGetsAFormFeed) {
  // The first sequence differs from the default clear, which shows that the option is used; the
  // empty one brings the form feed.
  for (const std::string& clear : {std::string("\x1b[H\x1b[J"), std::string()}) {
    std::istringstream in("");
    std::ostringstream out;
    testing::FakeSleeper sleeper;
    StreamLineReader reader(in, out, false);
    Console c(reader, out, sleeper,
              Console::Options{.outputIsTerminal = true, .terminalClear = clear});
    c.clearScreen();
    c.printLine("x");
    EXPECT_EQ(out.str(), (clear.empty() ? "\f" : clear) + "x\n");
  }
}


TEST(Console, OutsideTextIsMadeVisibleOnATerminalOnly) {
  const std::string planted = "\x1b]0;owned\x07\x1b[2J caf\xc3\xa9\t\xff";
  std::istringstream in("");
  std::ostringstream out;
  testing::FakeSleeper sleeper;
  StreamLineReader reader(in, out, false);
  Console terminal(reader, out, sleeper, Console::Options{true});
  const std::string_view rows[] = {"", planted, " 2"};
  terminal.printOutsideText(" 1--");
  terminal.printOutsideLine(planted);
  terminal.printLine("\x1b[1mown\x1b[0m");
  terminal.printOutsideLines(rows);
  // Control bytes become caret forms and the invalid byte 0xff is spelled out, while the tab and
  // the UTF-8 letter stay.
  const std::string visible = "^[]0;owned^G^[[2J caf\xc3\xa9\t\\xff";
  EXPECT_EQ(out.str(), " 1--" + visible + "\n\x1b[1mown\x1b[0m\n\n" + visible + "\n 2\n");

  ScriptedConsole io("");
  io.console.printOutsideText(" 1--");
  io.console.printOutsideLine(planted);
  io.console.printOutsideLines(rows);
  EXPECT_EQ(io.transcript(), " 1--" + planted + "\n\n" + planted + "\n 2\n");
}

TEST(StreamLineReader, EchoesInVisibleFormForATerminal) {
  // Two equal lines, since both readers below take one each from the same stream.
  std::istringstream in("Pat\x1b[2J\nPat\x1b[2J\n");
  std::ostringstream out;
  StreamLineReader visible(in, out, true, true);
  // The answer keeps its raw bytes; only the echo is changed.
  EXPECT_EQ(visible.readLine("1"), "Pat\x1b[2J");
  StreamLineReader plain(in, out, true);
  EXPECT_EQ(plain.readLine("2"), "Pat\x1b[2J");
  EXPECT_EQ(out.str(), "1Pat^[[2J\n2Pat\x1b[2J\n");
}

}  // namespace
}  // namespace poem
