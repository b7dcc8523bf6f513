// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile answers to trivola's own questions, run on the built program as the shared hostile
// tables run every program (e2e/hostile_runs.hpp).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/line_reader.hpp"
#include "e2e/hostile_runs.hpp"
#include "testing/dialogue.hpp"

namespace poem::e2e {
namespace {

using testing::repeat;

// Rows store the address of this result, so the reference has to name an object that outlives
// every table built from it.
const DrivenProgram& trivola() { return drivenProgram("trivola"); }

// "N" declines the instructions and sixteen empty answers pass the sample, which leaves the run at
// the first key word. Scripts that start with this must go on with the three words.
const std::string kToWordPrompts = "N\n" + repeat("\n", 16);

// The catalog lists what the directory holds under poem names, whatever each entry is.
TEST(TrivolaHostileInput, TheCatalogAmongOddEntries) {
  const std::string outside = "ORIGINAL\r\n";
  // The same three entries stand in .inWork, which sets them up, and in .files, which is what must
  // be there afterwards, so listing them may not alter or replace any. The link leads to a file
  // one level above the work directory.
  runRows({{.what = "the catalog among odd entries",
            .program = &trivola(),
            .script = "ED\nC\nC\n\n\nQ\ny\n",
            .shows = {"\nd.POM\nfifo.POM\nx.POM\n\n"},
            .endsWith = trivola().leavingEnds,
            .files = {{"d.POM", emptyDirectory()},
                      {"fifo.POM", fifo()},
                      {"x.POM", link("../outside.POM")}},
            .besideWork = {{"outside.POM", outside}},
            .inWork = {{"d.POM", emptyDirectory()},
                       {"fifo.POM", fifo()},
                       {"x.POM", link("../outside.POM")}}}});
}

TEST(TrivolaHostileInput, ALongKeyWordAndLineEnds) {
  const std::string big(1 << 20, 'M');
  // The key word is 1,048,576 characters long and only its first kLineLimit are expected back. The
  // newline straight after `cut` in the row below is what shows that nothing beyond the limit is
  // printed.
  const std::string cut = big.substr(0, kLineLimit);  // what an answer keeps of it
  runRows({
      {.what = "a 1 MiB key word",
       .program = &trivola(),
       .script = kToWordPrompts + big + "\nstone\nlight\n\n",
       .shows = {"\n" + std::string(25, ' ') + cut + "\n"}},
      {.what = "CR LF line ends",
       .program = &trivola(),
       .script = "ED\r\nB\r\n1\r\nY\r\nkept\r\n\r\nC\r\nA\r\ncrlf\r\nQ\r\ny\r\n",
       .neverShows = {"\r"},
       .endsWith = trivola().leavingEnds,
       .files = {{"crlf.POM", poemFile("kept", trivola().lineCount)}}},
  });
}

// trivola's questions that take a number: anything that is not a finite decimal number reads
// as 0.
TEST(TrivolaHostileInput, Numbers) {
  // "1e999" is too large for a double and so is not finite, and "0x2" is hexadecimal, so both
  // count as 0, while surrounding spaces and a plus sign are accepted. "-0" must be shown as 0,
  // without its sign.
  const std::vector<std::pair<std::string, int>> answers = {
      {"abc", 0}, {"", 0},    {"nan", 0}, {"inf", 0}, {"1e999", 0},
      {"-0", 0},  {"2.0", 2}, {" 2 ", 2}, {"0x2", 0}, {"+2", 2},
  };
  const std::string toWords = kToWordPrompts + "rain\nstone\nlight\n\n";
  std::vector<Row> rows;
  for (const auto& [answer, value] : answers) {
    const std::string at = "\"" + answer + "\" (" + std::to_string(value) + ")";
    const std::string changeQuestion = "Change which one (1/2/3)?   " + answer + "\n";
    // The change question refuses 0 with RE-ENTER and lists the words again from "1--rain"; 2
    // picks "stone" and asks for its replacement. The script stops there, so this row expects no
    // leaving text.
    rows.push_back(
        {.what = at + " at the change question",
         .program = &trivola(),
         .script = toWords + "N\n" + answer + "\n",
         .shows = {value == 0 ? changeQuestion + "RE-ENTER\n    1--rain\n"
                              : changeQuestion + "stone\n\nWrite your replacement word.\n"}});
    const std::string lineChoice = "Which line do you wish to change\n" + answer + "\n";
    // Unlike the change question, the editor does not refuse 0 at once but asks "Change Line No. 0
    // (Y/N)?", so one script serves both values.
    Row editor{.what = at + " at the editor's line choice",
               .program = &trivola(),
               .script = "ED\nB\n" + answer + "\nY\nnew text\n\nA\n\nQ\ny\n",
               .shows = {lineChoice + "\nChange Line No. " + std::to_string(value) + " (Y/N)?\n"},
               .endsWith = trivola().leavingEnds};
    if (value == 2) {
      editor.shows.push_back("\n 2--new text\n");
    } else {
      // The "--" matters: it marks a numbered line of the poem, whereas the bare words could also
      // appear as the answer typed.
      editor.neverShows.push_back("--new text");
    }
    rows.push_back(editor);
  }
  runRows(rows);
}

TEST(TrivolaHostileInput, EndOfInputAtEveryPrompt) {
  std::vector<std::string> lines = {"first", "maybe", "N", "first again", "Y"};
  // With the first line these make twelve of the thirteen pieces trivola asks for: steps 2 to 9
  // are whole lines, 10 and 11 the halves of line ten, 12 the first half of line eleven. "the end"
  // below is the last piece.
  for (int step = 2; step <= 12; ++step)
    lines = lines + std::vector<std::string>{"line " + std::to_string(step), "Y"};
  // This is one session from start to leaving, and each answer fits the prompt the one before it
  // leads to, so adding or dropping one shifts all that follow. Refused answers are included on
  // purpose: "0" brings RE-ENTER before "2" and "moon" replace "stone".
  const std::vector<std::string> answers =
      std::vector<std::string>{"Y"} + times(3, "") + std::vector<std::string>{"R"} + times(3, "") +
      std::vector<std::string>{"", ""} + times(16, "") +
      std::vector<std::string>{"rain", "stone", "light", "", "No", "N", "0", "2", "moon", "y"} +
      lines +
      std::vector<std::string>{"the end", "",      "",  "maybe", "n", "A",    "",  "B", "3",
                               "Y",       "third", "",  "C",     "A", "mine", "C", "B", "mine",
                               "",        "C",     "C", "",      "",  "D",    "",  "E", "ED",
                               "A",       "",      "Q", "n",     "Q", "y"};
  cutAfterEveryAnswer(trivola(), answers);
}

}  // namespace
}  // namespace poem::e2e
