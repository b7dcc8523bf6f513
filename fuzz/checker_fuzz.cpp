// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the check on arbitrary bytes as a poem file's content, over the installed dictionary and
// espeak-ng: the file's lines as the check reads them, every form's verdict on them, and each
// report of the findings. Checks that each verdict says what its text says, that the text report
// is one verdict line plus indented lines with no control character, that the JSON report
// carries no raw control character, and that the CSV report, which carries a name's and a
// word's bytes as they are, has line ends only inside quoted fields or as CR LF ending a row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "prosody/check_report.hpp"
#include "prosody/checker.hpp"
#include "prosody/poem_files.hpp"
#include "programs.inc"

namespace {

void reportAll(const poem::PoemCheck& check) {
  for (const poem::ReportFormat format :
       {poem::ReportFormat::Text, poem::ReportFormat::Csv, poem::ReportFormat::Json}) {
    std::ostringstream out;
    poem::CheckReport report(format, format == poem::ReportFormat::Text, out);
    if (!report.begin() || !report.add(check) || !report.end()) std::abort();
    const std::string text = out.str();
    bool quoted = false;  // within a quoted CSV field (a doubled quote leaves it and comes back)
    for (std::size_t at = 0; at < text.size(); ++at) {
      const unsigned char c = static_cast<unsigned char>(text[at]);
      if (format == poem::ReportFormat::Csv) {
        if (c == '"') quoted = !quoted;
        const bool rowEnd = c == '\r' && text.compare(at, 2, "\r\n") == 0;
        if (!quoted && (c == '\r' || c == '\n') && !rowEnd &&
            !(c == '\n' && at > 0 && text[at - 1] == '\r')) {
          std::abort();  // a line end outside a quoted field that ends no row
        }
        continue;
      }
      if (c == '\n' && format == poem::ReportFormat::Text && at + 1 < text.size() &&
          text.compare(at + 1, 2, "  ") != 0) {
        std::abort();  // a second verdict line
      }
      if (c < 0x20 && c != '\n' && c != '\t') std::abort();
    }
    if (quoted) std::abort();  // a quoted field left open
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static poem::InstalledProsody installed;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  poem::PoemText text;
  try {
    text = poem::poemText(bytes);
  } catch (const poem::UnreadablePoem&) {
    return 0;
  }
  for (const std::string& line : text.lines) {
    if (line.find_first_not_of(" \t") == std::string::npos) std::abort();
  }
  // Every program's form, each judging the lines padded to its line count.
#define POEM_CHECK_FORM(program) &::poem::program::form,
  static const poem::CheckForm* const forms[] = {POEM_EACH_PROGRAM(POEM_CHECK_FORM)};
#undef POEM_CHECK_FORM
  std::vector<poem::CountedLine> counted;  // the lines as a syllable form counted them
  for (const poem::CheckForm* form : forms) {
    std::vector<std::string> lines = text.lines;
    while (lines.size() < form->lineCount) lines.emplace_back();
    const poem::Verdict verdict = poem::formVerdict(*form, lines, installed.prosody());
    std::string kept = "ok";  // the text of a verdict that keeps the form: "5-7-5 ok", "ok"
    for (std::size_t n = 0; n < form->syllables.size(); ++n) {
      kept.insert(kept.size() - 2, std::to_string(form->syllables[n]) +
                                       (n + 1 < form->syllables.size() ? "-" : " "));
    }
    if (verdict.ok != (verdict.text == kept)) std::abort();
    if (!verdict.ok && form->problemsBelow &&
        verdict.text.rfind("not the form\n  line ", 0) != 0) {
      std::abort();
    }
    if (!verdict.lines.empty()) counted = verdict.lines;

    poem::PoemCheck check;
    check.file = text.lines.empty() ? bytes : text.lines.front();  // a name of any bytes
    check.outcome =
        verdict.ok ? poem::PoemCheck::Outcome::Keeps : poem::PoemCheck::Outcome::DoesNot;
    check.form = *form;
    check.verdict = verdict.text.substr(0, verdict.text.find('\n'));
    check.counts = verdict.counts;
    check.problems = verdict.problems;
    check.problemsBelow = form->problemsBelow;
    check.working = verdict.working;
    check.lines = verdict.lines.empty() ? counted : verdict.lines;
    reportAll(check);
  }
  return 0;
}
