// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile answers to mizello's own questions, run on the built program as the shared hostile
// tables run every program (e2e/hostile_runs.hpp).

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <utility>
#include <vector>

#include "console/line_reader.hpp"
#include "e2e/hostile_runs.hpp"

namespace poem::e2e {
namespace {

const DrivenProgram& mizello() { return drivenProgram("mizello"); }

TEST(MizelloHostileInput, LongAnswersAndLineEnds) {
  // 1 << 20 is 1,048,576 characters, far more than one answer keeps.
  const std::string big(1 << 20, 'M');
  const std::string cut = big.substr(0, kLineLimit);  // what an answer keeps of it
  runRows({
      {.what = "a 1 MiB name",
       .program = &mizello(),
       .script = big + "\nED\nF\n",
       .menuStarted = true,
       .shows = {"Thanks, " + cut + "--\n"}},
      {.what = "a 1 MiB haiku line, filed",
       .program = &mizello(),
       .script = "Pat\nN\nspring\n1\n" + big + "\nthree\nn\ne\nC\nA\nbig\nF\n",
       .menuStarted = true,
       .files = {{"big.POM", fileEndingIn("\r\n" + cut + "\r\nthree\r\n")}}},
      {.what = "CR LF line ends",
       .program = &mizello(),
       .script = "Pat\r\nED\r\nB\r\n1\r\nY\r\nkept\r\n\r\nC\r\nA\r\ncrlf\r\nF\r\n",
       .menuStarted = true,
       .shows = {"Thanks, Pat--\n"},
       .neverShows = {"\r"},
       .files = {{"crlf.POM", poemFile("kept", mizello().lineCount)}}},
  });
}

// Under a memory limit of 32 MiB, a typed name far longer than it would hold whole is an answer
// cut at the line limit.
TEST(MizelloHostileInput, ANameUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than a memory limit leaves";
#endif
  // 48 << 20 is 50,331,648 bytes against a limit of 33,554,432 for the whole address space. The
  // usual greeting can appear only if the reader drops the excess while reading instead of storing
  // the line first.
  const std::string line(48 << 20, 'W');
  runRows({{.what = "a 48 MiB name",
            .program = &mizello(),
            .script = line + "\nED\nF\n",
            .menuStarted = true,
            .shows = {"Thanks, " + line.substr(0, kLineLimit) + "--\n"},
            .limits = {{RLIMIT_AS, rlim_t{32} << 20}}}});
}

// mizello's questions that take a number: anything that is not a finite decimal number reads
// as 0.
TEST(MizelloHostileInput, Numbers) {
  // Each answer with the number it must read as. "1e999" is too large to be finite and "0x2" is
  // not decimal, so both give 0; a sign, a fraction of zero or spaces around the 2 still give 2.
  const std::vector<std::pair<std::string, int>> answers = {
      {"abc", 0}, {"", 0},    {"nan", 0}, {"inf", 0}, {"1e999", 0},
      {"-0", 0},  {"2.0", 2}, {" 2 ", 2}, {"0x2", 0}, {"+2", 2},
  };
  const std::string spring = "I'll write a line first.  Which line shall I write--1,2, or 3";
  std::vector<Row> rows;
  for (const auto& [answer, value] : answers) {
    const std::string at = "\"" + answer + "\" (" + std::to_string(value) + ")";
    const std::string lineChoice = "Which line do you wish to change\n" + answer + "\n";
    rows.push_back({.what = at + " at the line choice",
                    .program = &mizello(),
                    .script = "Pat\nN\nspring\n" + answer + "\n",
                    .shows = {value == 0 ? spring + answer + "\nAgain, please\n\n" + spring
                                         : spring + answer + "\n\n\n",
                              value == 0 ? spring : "\n\nOkay, you write lines 1 and 3\n\n"}});
    // In the editor 0 clears the screen and shows the line selection again, while 2 goes on to the
    // confirmation.
    rows.push_back({.what = at + " at the editor's line choice",
                    .program = &mizello(),
                    .script = "Pat\nED\nB\n" + answer + "\n",
                    .shows = {value == 0 ? lineChoice + "\fSELECT LINE TO CHANGE--\n"
                                         : lineChoice + "\nChange Line No. 2 (Y/N)?\n"}});
  }
  // Ten answers at two prompts make twenty rows, run together.
  runRows(rows);
}

TEST(MizelloHostileInput, EndOfInputAtEveryPrompt) {
  // One long session, in which each entry answers whatever prompt comes next: adding or removing
  // one shifts the meaning of all that follow. Refused answers such as "maybe", "0" and "4" are
  // there on purpose, to reach the prompts that are asked again.
  const std::vector<std::string> answers = {
      "Pat", "Y", "",        "",      "maybe", "Y", "",       "",  "N",      "Spring",
      "0",   "2", "one",     "three", "maybe", "Y", "autumn", "1", "two",    "three",
      "n",   "x", "q",       "n",     "e",     "A", "",       "B", "4",      "2",
      "yes", "y", "new two", "",      "C",     "A", "haiku",  "C", "B",      "haiku",
      "",    "C", "C",       "",      "",      "D", "",       "E", "winter", "3",
      "a",   "b", "n",       "q",     "y"};
  cutAfterEveryAnswer(mizello(), answers);
}

}  // namespace
}  // namespace poem::e2e
