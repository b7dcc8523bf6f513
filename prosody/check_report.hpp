// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What --check writes: its findings on each poem as text for people, or as CSV or JSON.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "prosody/checker.hpp"

namespace poem {

// What a check found in one file.
struct PoemCheck {
  enum class Outcome { Keeps, DoesNot, Unreadable };

  std::string file;  // as given, or as a folder's walk named it; "-" for standard input
  CheckForm form = {};
  Outcome outcome = Outcome::Unreadable;
  // What follows the name on the verdict line: "5-7-5 ok", "not the form", "4 lines, not 3",
  // "cannot be read: REASON".
  std::string verdict;
  std::string counts;                 // a haiku's "5-7-5"; else empty
  std::vector<std::string> problems;  // the rules broken, the line count, or the reason
  bool problemsBelow = false;         // the text lists the problems under the verdict line
  std::vector<std::string> working;   // as Verdict has it
  std::vector<CountedLine> lines;     // the poem lines, when they were counted
};

// The ways --check writes its findings.
enum class ReportFormat { Text, Csv, Json };

// The numbers of a run's summary.
struct CheckTally {
  std::size_t keep = 0;
  std::size_t doNot = 0;
  std::size_t unreadable = 0;
};

// Writes one format's report a poem at a time, to `out`.
//  - Text: "NAME: VERDICT" and the problems on lines of their own indented two blanks; with
//    `explain`, the working after them, indented the same. Names and words are shown as
//    visibleText shows them, so that each verdict is one line plus its indented lines. After
//    more than one poem, the summary "N poems: A keep the form, B do not, C could not be read"
//    ("keeps", "does not" for 1; each part but the first left out for 0).
//  - Csv: RFC 4180, CR LF rows: the header "file,form,verdict,counts,problems", then a row per
//    poem (verdict "ok", "not" or "unreadable"; problems joined by "; "), bytes as they are.
//  - Json: one array of an object per poem (see csvVerdict for `verdict`), valid UTF-8 however
//    the names are: each byte that is not part of valid UTF-8 becomes U+FFFD.
class CheckReport {
 public:
  CheckReport(ReportFormat format, bool explain, std::ostream& out)
      : format_(format), explain_(explain), out_(out) {}

  // Writes the report's start; true while `out` takes what is written.
  bool begin();
  bool add(const PoemCheck& check);
  bool end();

  const CheckTally& tally() const { return tally_; }

 private:
  ReportFormat format_;
  bool explain_;
  std::ostream& out_;
  CheckTally tally_;
};

// The summary line of `tally`, without its end.
std::string summaryLine(const CheckTally& tally);

// The verdict of `outcome` in CSV and JSON: "ok", "not", "unreadable".
const char* csvVerdict(PoemCheck::Outcome outcome);

// `field` as one CSV field: in double quotes, its quotes doubled, when it holds a comma, a quote,
// CR or LF; else as it is.
std::string csvField(std::string_view field);

// `text` as a JSON string, quotes included: '"', '\\' and the C0 controls escaped, each byte
// that is not part of valid UTF-8 as U+FFFD.
std::string jsonString(std::string_view text);

}  // namespace poem
