// SPDX-License-Identifier: GPL-3.0-or-later
// How the shared hostile rows drive each program.
#include <algorithm>

#include "e2e/hostile_runs.hpp"
#include "mizello/line_banks.hpp"
#include "mizello/mizello.hpp"
#include "testing/mizello_screens.hpp"
#include "testing/program_runs.hpp"
#include "trivola/trivola.hpp"

namespace poem::e2e {

namespace {

// Describes, as one table, the answers each program needs and the text it shows, so that shared
// tests can drive them all with the same code. The two helpers serve that table: listing builds
// the poem display a program should print, and withoutBankLines removes the part of mizello's
// output that chance decides. The table is built once, on the first call of drivenPrograms, and
// later calls return the same object.
std::string listing(const std::string& first, int lineCount, int width) {
  std::string text = "\n";
  for (int n = 1; n <= lineCount; ++n) {
    std::string label = std::to_string(n);
    // Right-aligns the number: at width 2, 9 becomes " 9" and 10 stays "10". The min stops the
    // unsigned subtraction from wrapping when the label is wider than the field, as 10 is at width
    // 1.
    label.insert(0, static_cast<std::size_t>(width) - std::min(label.size(), std::size_t(width)), ' ');
    text += label + "--" + (n == 1 ? first : "") + "\n";
  }
  return text;
}

// The text with every line of mizello's banks replaced by one mark: which line the program
// drew is chance.
std::string withoutBankLines(std::string text) {
  std::vector<std::string> bankLines;
  for (Season season : kSeasons) {
    for (int position = 1; position <= 3; ++position) {
      for (std::string_view line : lineBank(season, position)) bankLines.emplace_back(line);
    }
  }
  // Longest first, so that a bank line contained in a longer one cannot replace its middle and
  // leave the rest of the longer line unmatched.
  std::sort(bankLines.begin(), bankLines.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& line : bankLines) {
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at)) {
      text.replace(at, line.size(), "<drawn>");
    }
  }
  return text;
}

}  // namespace

const std::vector<DrivenProgram>& drivenPrograms() {
  // Has to be initialised before the table below, whose mizello entry appends it to two of its
  // expected screens.
  static const std::string filed =
      "That poem could not be filed.\n" + testing::mizello::kWorkbenchPause + "\n";
  static const std::vector<DrivenProgram> programs = {
      {.program = testing::Program::Trivola,
       .name = "trivola",
       .lineCount = kTrivolaLines,
       .toEditor = "ED\n",
       .afterFiling = "",
       .leave = "Q\ny\n",
       .leavingEnds = "GOODBYE FOR NOW!\n",
       .errorExit = true,
       .listing = [](const std::string& first) { return listing(first, kTrivolaLines, 2); }},
      {.program = testing::Program::Mizello,
       .name = "mizello",
       .lineCount = kMizelloLines,
       .toEditor = "Pat\nED\n",
       .afterFiling = "\n",
       .leave = "F\n",
       .leavingStartsMenu = true,
       .shownAfter = {{Failure::TitleRefused, "\n" + filed},
                      {Failure::NotFiled, "\n\n" + filed},
                      {Failure::NotRead, "\nThat poem could not be read.\n" +
                                             testing::mizello::kWorkbenchPause + "\n"},
                      {Failure::NotPrinted,
                       "The poem could not be printed.\n       <Press RETURN to continue>\n"}},
       .failureMark = "could not",
       .listing = [](const std::string& first) { return listing(first, kMizelloLines, 1); },
       .withoutChance = withoutBankLines},
  };
  return programs;
}

}  // namespace poem::e2e
