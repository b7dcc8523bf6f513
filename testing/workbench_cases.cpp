// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/workbench_cases.hpp"

namespace poem::testing {

// Supplies the shared data of the workbench tests: poem file bytes, a table of failures, and
// scripts that end too soon. A test takes a row of the table, calls arm on a fresh Bench built
// with that row's script, then runs the workbench and looks for the row's outcome. Every line of a
// poem file ends in "\r\n", the last included, so poemBytes({"a", "b"}) gives "a\r\nb\r\n".
std::string poemBytes(std::initializer_list<std::string> texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += text + "\r\n";
  return bytes;
}

// An empty `{}` means that no operation is made to fail: those rows fail through the title typed,
// or through a file that is absent or too short. The script of "list" has one more RETURN than its
// menu letters, for the pause ahead of the listing.
const std::vector<FailureCase> kWorkbenchFailures = {
    {"create", "C\nA\nkept\n", DirectoryOp::Create, {}, false, "That poem could not be filed."},
    {"write", "C\nA\nkept\n", DirectoryOp::Write, {}, false, "That poem could not be filed."},
    {"flush", "C\nA\nkept\n", DirectoryOp::Flush, {}, false, "That poem could not be filed."},
    {"rename", "C\nA\nkept\n", DirectoryOp::Rename, {}, false, "That poem could not be filed."},
    {"refused title", "C\nA\n../kept\n", {}, {}, false, "That poem could not be filed."},
    {"slash in title", "C\nA\na/b\n", {}, {}, false, "That poem could not be filed."},
    {"dot title", "C\nA\n..\n", {}, {}, false, "That poem could not be filed."},
    {"open", "C\nB\nkept\n", DirectoryOp::Open, {}, false, "That poem could not be read."},
    {"read", "C\nB\nkept\n", DirectoryOp::Read, {}, false, "That poem could not be read."},
    {"missing file", "C\nB\nnone\n", {}, {}, false, "That poem could not be found."},
    {"short file", "C\nB\nshort\n", {}, {}, false, "That poem could not be read."},
    {"list", "C\nC\n\n", DirectoryOp::List, {}, false, "The catalog could not be read."},
    {"printer open", "D\n", {}, PrinterOp::Open, false, "The poem could not be printed."},
    {"printer write", "D\n", {}, PrinterOp::Write, false, "The poem could not be printed."},
    {"printer close", "D\n", {}, PrinterOp::Close, false, "The poem could not be printed."},
    {"menu start", "F\n", {}, {}, true, "The main menu could not be started."},
};

void arm(Bench& bench, const FailureCase& failure) {
  std::string kept;
  // The length follows the form, so "kept.POM" is a whole poem for either program; with eleven
  // lines it is 11 * 6 = 66 bytes.
  for (std::size_t n = 0; n < bench.poem.lineCount(); ++n) kept += "kept\r\n";
  bench.platform.directory.files["kept.POM"] = kept;
  bench.platform.directory.files["short.POM"] = "s1\r\ns2\r\n";
  bench.platform.directory.failAt = failure.directoryOp;
  bench.platform.printer.failAt = failure.printerOp;
  // This only ever adds "MENU" to the missing programs, so a bench armed once for that case keeps
  // it; use a new bench for each case.
  if (failure.menuMissing) bench.platform.starter.missing.insert("MENU");
}

// Each script stops just before an answer is due. "B\n1\ny\n", for example, chooses a line and
// confirms it, then ends where the new text should be typed.
const std::vector<std::string> kEditorEndOfInputScripts = {
    "", "A\n", "B\n", "B\n1\n", "B\n1\ny\n", "C\n", "C\nA\n", "C\nB\n", "C\nC\n", "D\n", "Q\n"};

}  // namespace poem::testing
