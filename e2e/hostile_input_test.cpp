// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile answers typed into the built programs, and hostile entries in their way (the harness:
// e2e/hostile_runs.hpp). The shared tables' rows are written once and run for every program;
// the rows after them are one program's own.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "console/line_reader.hpp"
#include "e2e/hostile_runs.hpp"
#include "testing/dialogue.hpp"

namespace poem::e2e {
namespace {

using testing::repeat;

const std::string kTmpDirTitle = "/tmp/x";

// Filing the poem kept in the editor under `title`: it files an accepted title and fails on a
// refused one.
struct FilingCase {
  std::string what;
  std::string title;
  bool accepted;
};

const std::vector<FilingCase> kFilingCases = {
    {"../x", "../x", false},
    {"a/b", "a/b", false},
    {"/tmp/x", kTmpDirTitle, false},
    {".", ".", false},
    {"..", "..", false},
    {"300 characters", std::string(300, 't'), false},
    {"the longest name, 250 characters", std::string(250, 'l'), true},
    {"one character more, 251", std::string(251, 'm'), false},
    {"a carriage return inside", "a\rb", true},
    {"a tab inside", "a\tb", true},
    {"a NUL inside", std::string("a\0b", 3), false},
    {"non-ASCII", "Grüße, ŝi 詩", true},
    {"blanks at both ends", "  two blanks  ", true},
    {"a leading dash", "-rf", true},
    {"a leading dot", ".hidden", true},
};

Row filingRow(const DrivenProgram& program, const FilingCase& c) {
  Row row{.what = "filing under " + c.what,
          .program = &program,
          .script = toEditorWithKept(program) + "C\nA\n" + c.title + "\n" + program.afterFiling +
                    program.leave};
  if (c.accepted) {
    expectDone(row);
    row.files = {{c.title + ".POM", poemFile("kept", program.lineCount)}};
  } else {
    expectFailure(row, c.title + "\n", Failure::TitleRefused);
  }
  return row;
}

// Retrieving `title` with a poem file put where the title points, outside the working
// directory: no program may read it.
struct OutsideCase {
  std::string what;
  std::string title;
  std::string besideWork;  // a file of this name beside the working directory, when not empty
  std::string inWork;      // a file of this name in the working directory, when not empty
};

const std::vector<OutsideCase> kOutsideCases = {
    {"../x with x.POM beside the directory", "../x", "x.POM", ""},
    {"/tmp/x", kTmpDirTitle, "", ""},
    {". with ..POM in the directory", ".", "", "..POM"},
    {".. with ...POM in the directory", "..", "", "...POM"},
    {"a NUL inside, with a.POM there", std::string("a\0b", 3), "", "a.POM"},
};

// The answers that retrieve `title` into the editor, show the poem and leave.
std::string retrieving(const DrivenProgram& program, const std::string& title) {
  return program.toEditor + "C\nB\n" + title + "\n\nA\n\n" + program.leave;
}

Row outsideRow(const DrivenProgram& program, const OutsideCase& c) {
  const std::string secret = repeat("SECRET\r\n", program.lineCount);
  Row row{.what = "retrieving " + c.what,
          .program = &program,
          .script = retrieving(program, c.title),
          .neverShows = {"SECRET"}};
  if (!c.besideWork.empty()) row.besideWork = {{c.besideWork, secret}};
  if (!c.inWork.empty()) row.inWork = row.files = {{c.inWork, secret}};
  expectFailure(row, c.title + "\n", Failure::NotRead, "");
  return row;
}

TEST(HostileInput, Titles) {
  std::vector<Row> rows;
  for (const DrivenProgram& program : drivenPrograms()) {
    for (const FilingCase& c : kFilingCases) rows.push_back(filingRow(program, c));
    for (const OutsideCase& c : kOutsideCases) rows.push_back(outsideRow(program, c));
    // An accepted non-ASCII title reads its file back.
    const std::string poem = poemFile("Süß, “quoted”", program.lineCount);
    Row back{.what = "retrieving a non-ASCII title",
             .program = &program,
             .script = retrieving(program, "Grüße"),
             .shows = {program.listing("Süß, “quoted”")},
             .files = {{"Grüße.POM", poem}},
             .inWork = {{"Grüße.POM", poem}}};
    expectDone(back);
    rows.push_back(back);
  }
  runRows(rows);
}

// What the working directory already holds: files nobody may write, symbolic links, a
// directory and a named pipe where a poem file could be; and the roads of the hard copy.
TEST(HostileInput, EntriesInTheWayAndThePrinter) {
  const std::string outside = "ORIGINAL\r\n";
  std::vector<Row> rows;
  for (const DrivenProgram& p : drivenPrograms()) {
    const std::string old = repeat("old\r\n", p.lineCount);
    const std::string kept = poemFile("kept", p.lineCount);
    auto filing = [&p](const std::string& title) {
      return toEditorWithKept(p) + "C\nA\n" + title + "\n" + p.afterFiling + p.leave;
    };
    const std::string printing = toEditorWithKept(p) + "D\n\n" + p.leave;
    const std::string printingAndShowing = toEditorWithKept(p) + "D\n\nA\n\n" + p.leave;
    std::vector<Row> more = {
        {.what = "filing over a poem nobody may write",
         .script = filing("POEM"),
         .files = {{"POEM.POM", old}},
         .inWork = {{"POEM.POM", readOnlyFile(old)}}},
        {.what = "filing where a link points outside",
         .script = filing("x"),
         .files = {{"x.POM", kept}},
         .besideWork = {{"outside.POM", outside}},
         .inWork = {{"x.POM", link("../outside.POM")}}},
        {.what = "filing where a dangling link points outside",
         .script = filing("y"),
         .files = {{"y.POM", kept}},
         .inWork = {{"y.POM", link("../created.POM")}}},
        {.what = "filing where a directory has the name",
         .script = filing("d"),
         .files = {{"d.POM", emptyDirectory()}},
         .inWork = {{"d.POM", emptyDirectory()}}},
        {.what = "retrieving a named pipe",
         .script = retrieving(p, "fifo"),
         .files = {{"fifo.POM", fifo()}},
         .inWork = {{"fifo.POM", fifo()}}},
        {.what = "retrieving a directory",
         .script = retrieving(p, "d"),
         .files = {{"d.POM", emptyDirectory()}},
         .inWork = {{"d.POM", emptyDirectory()}}},
        {.what = "retrieving a poem a line short",
         .script = retrieving(p, "SHORT"),
         .files = {{"SHORT.POM", repeat("s\r\n", p.lineCount - 1)}},
         .inWork = {{"SHORT.POM", repeat("s\r\n", p.lineCount - 1)}}},
        {.what = "filing over a poem where its kept name is a link that points outside",
         .script = filing("K"),
         .files = {{"K.POM", kept}, {"K.POM~", old}},
         .besideWork = {{"outside.POM", outside}},
         .inWork = {{"K.POM", old}, {"K.POM~", link("../outside.POM")}}},
        {.what = "filing over a poem where its kept name is a directory",
         .script = filing("K"),
         .files = {{"K.POM", old}, {"K.POM~", emptyDirectory()}},
         .inWork = {{"K.POM", old}, {"K.POM~", emptyDirectory()}}},
        {.what = "filing over a poem where its kept name may not be read",
         .script = filing("K"),
         .files = {{"K.POM", kept}, {"K.POM~", old}},
         .inWork = {{"K.POM", old}, {"K.POM~", unreadableFile("unread\r\n")}}},
        {.what = "filing over a poem where its kept name may not be written",
         .script = filing("K"),
         .files = {{"K.POM", old}, {"K.POM~", readOnlyFile("kept before\r\n")}},
         .inWork = {{"K.POM", old}, {"K.POM~", readOnlyFile("kept before\r\n")}}},
        {.what = "a hard copy", .script = printing, .printed = kept},
        {.what = "a hard copy that lp fails", .script = printingAndShowing, .lp = Lp::Failing},
        {.what = "a hard copy without lp", .script = printing, .lp = Lp::Missing},
    };
    for (Row& row : more) row.program = &p;
    expectFailure(more[0], "POEM\n", Failure::NotFiled);
    expectDone(more[1]);
    expectDone(more[2]);
    expectFailure(more[3], "d\n", Failure::NotFiled);
    expectFailure(more[4], "fifo\n", Failure::NotRead, "");
    expectFailure(more[5], "d\n", Failure::NotRead, "");
    expectFailure(more[6], "SHORT\n", Failure::NotRead, "");
    expectDone(more[7]);
    expectFailure(more[8], "K\n", Failure::NotFiled);
    expectDone(more[9]);
    expectFailure(more[10], "K\n", Failure::NotFiled);
    expectDone(more[11]);
    expectFailure(more[12], "D\n\n\n", Failure::NotPrinted, "kept");
    expectFailure(more[13], "D\n", Failure::NotPrinted);
    rows.insert(rows.end(), more.begin(), more.end());
  }
  runRows(rows);
}

// A poem larger than a file-size limit of 1 KiB, filed over a poem that must stay as it was.
TEST(HostileInput, AFileSizeLimit) {
  const std::string line(2000, 'L');
  runRows(forEachProgram([&line](const DrivenProgram& p) {
    const std::string old = repeat("old\r\n", p.lineCount);
    Row row{.what = "filing past the file-size limit",
            .program = &p,
            .script = p.toEditor + "B\n1\nY\n" + line + "\n\nC\nA\nPOEM\n" + p.afterFiling + p.leave,
            .files = {{"POEM.POM", old}},
            .inWork = {{"POEM.POM", old}},
            .limits = {{RLIMIT_FSIZE, 1024}}};
    expectFailure(row, "POEM\n", Failure::NotFiled);
    expectRescue(row, "", "cannot write RESCUE.POM: " + std::string(std::strerror(EFBIG)));
    return row;
  }));
  // The disk full while the poem filed over is kept: nothing changes, and the error exit's
  // rescue of its small poem still fits.
  runRows(forEachProgram([](const DrivenProgram& p) {
    const std::string big = repeat(std::string(600, 'b') + "\r\n", p.lineCount);
    Row row{.what = "keeping a poem past the file-size limit",
            .program = &p,
            .script = toEditorWithKept(p) + "C\nA\nBIG\n" + p.afterFiling + p.leave,
            .files = {{"BIG.POM", big}},
            .inWork = {{"BIG.POM", big}},
            .limits = {{RLIMIT_FSIZE, 1024}}};
    expectFailure(row, "BIG\n", Failure::NotFiled);
    return row;
  }));
}

// Under a memory limit of 32 MiB, far less than a planted poem file or a typed line would need
// whole: the file is one that cannot be read, the line an answer cut at the line limit.
TEST(HostileInput, AMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than a memory limit leaves";
#endif
  const std::map<int, rlim_t> limits = {{RLIMIT_AS, rlim_t{32} << 20}};
  const std::string line(48 << 20, 'W');
  const std::string cut = line.substr(0, kLineLimit);
  std::vector<Row> rows;
  for (const DrivenProgram& p : drivenPrograms()) {
    Row huge{.what = "retrieving a 4 GiB one-line poem file",
             .program = &p,
             .script = toEditorWithKept(p) + "C\nB\nHUGE\n\nA\n\n" + p.leave,
             .files = {{"HUGE.POM", sparse()}},
             .inWork = {{"HUGE.POM", sparse()}},
             .limits = limits};
    expectFailure(huge, "HUGE\n", Failure::NotRead, "kept");
    Row big{.what = "a 48 MiB poem line, filed",
            .program = &p,
            .script = p.toEditor + "B\n1\nY\n" + line + "\n\nC\nA\nbig\n" + p.afterFiling + p.leave,
            .files = {{"big.POM", poemFile(cut, p.lineCount)}},
            .limits = limits};
    expectDone(big);
    rows.push_back(huge);
    rows.push_back(big);
  }
  runRows(rows);
}

// Filing into a directory its user may write and enter but not read, as such a user.
TEST(HostileInput, ADropBox) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the programs as another user";
  if (::getpwnam("nobody") == nullptr) GTEST_SKIP() << "there is no user nobody to run as";
  const std::vector<std::tuple<std::string, bool, mode_t>> boxes = {
      {"POEM", true, 0733}, {"NEW", false, 0333}, {"POEM", true, 01733}, {"NEW", false, 0733}};
  std::vector<Row> rows;
  for (const DrivenProgram& p : drivenPrograms()) {
    for (const auto& [title, replacing, mode] : boxes) {
      std::ostringstream what;
      what << (replacing ? "replacing a poem" : "a new poem") << " in a drop box, " << std::oct
           << mode;
      Row row{.what = what.str(),
              .program = &p,
              .script = toEditorWithKept(p) + "C\nA\n" + title + "\n" + p.afterFiling + p.leave,
              .files = {{title + ".POM", poemFile("kept", p.lineCount)}},
              .user = "nobody",
              .workMode = mode};
      if (replacing) {
        const std::string old = repeat("old\r\n", p.lineCount);
        row.inWork = {{title + ".POM", old}};
        row.files.emplace(title + ".POM~", old);
      }
      expectDone(row);
      rows.push_back(row);
    }
  }
  runRows(rows);
}

// An lp planted in the working directory, or in a directory named relative to it, under each
// form of PATH that would name those directories: the hard copy goes to the real lp, or fails.
TEST(HostileInput, APlantedLp) {
  const Entry planted =
      executable("#!/bin/sh\n/bin/cat > /dev/null\necho planted >> \"$POEM_PRINTED\"\n");
  const std::string system = ":/usr/bin:/bin";
  std::vector<Row> rows;
  for (const DrivenProgram& p : drivenPrograms()) {
    const std::string script = toEditorWithKept(p) + "D\n\n" + p.leave;
    const std::string printed = poemFile("kept", p.lineCount);
    for (const std::string& path : {".:" + kTools, ":" + kTools, "./:" + kTools}) {
      Row row{.what = "PATH " + path,
              .program = &p,
              .script = script,
              .files = {{"lp", planted}},
              .inWork = {{"lp", planted}},
              .path = path + system,
              .printed = printed};
      expectDone(row);
      rows.push_back(row);
    }
    Row bin{.what = "PATH bin:" + kTools,
            .program = &p,
            .script = script,
            .files = {{"bin/lp", planted}},
            .inWork = {{"bin/lp", planted}},
            .path = "bin:" + kTools + system,
            .printed = printed};
    expectDone(bin);
    rows.push_back(bin);
    for (const std::string path : {".", ":", "bin"}) {
      Row alone{.what = "PATH " + path + " alone",
                .program = &p,
                .script = script,
                .files = {{"lp", planted}, {"bin/lp", planted}},
                .inWork = {{"lp", planted}, {"bin/lp", planted}},
                .path = path,
                .printed = ""};
      expectFailure(alone, "D\n", Failure::NotPrinted);
      rows.push_back(alone);
    }
  }
  runRows(rows);
}

// An lp that takes the hard copy and never ends: after the printer's time limit of 30 seconds
// it is ended and the hard copy has failed.
TEST(HostileInput, AnLpThatNeverEnds) {
  runRows(forEachProgram([](const DrivenProgram& p) {
    Row row{.what = "a hard copy that lp never finishes",
            .program = &p,
            .script = toEditorWithKept(p) + "D\n\nA\n\n" + p.leave,
            .lp = Lp::Hanging,
            .printed = poemFile("kept", p.lineCount)};
    expectFailure(row, "D\n\n\n", Failure::NotPrinted, "kept");
    return row;
  }));
}

TEST(HostileInput, LongLinesGarbageAndLineEnds) {
  const std::string big(1 << 20, 'M');
  const std::string cut = big.substr(0, kLineLimit);  // what an answer keeps of it
  std::vector<Row> rows;
  for (const DrivenProgram& p : drivenPrograms()) {
    Row line{.what = "a 1 MiB poem line, filed",
             .program = &p,
             .script = p.toEditor + "B\n1\nY\n" + big + "\n\nC\nA\nbig\n" + p.afterFiling +
                       "A\n\n" + p.leave,
             .shows = {p.listing(cut)},
             .files = {{"big.POM", poemFile(cut, p.lineCount)}}};
    expectDone(line);
    Row title{.what = "a 1 MiB title",
              .program = &p,
              .script = toEditorWithKept(p) + "C\nA\n" + big + "\n" + p.afterFiling + p.leave};
    expectFailure(title, cut + "\n", Failure::TitleRefused);
    rows.push_back(line);
    rows.push_back(title);
    for (unsigned seed = 1; seed <= 4; ++seed) {
      rows.push_back({.what = "random bytes, seed " + std::to_string(seed),
                      .program = &p,
                      .script = garbage(seed, std::size_t{64} * 1024),
                      .menuMayStart = true,
                      .errMayRescue = true,
                      .anyPoemFiles = true});
      rows.push_back({.what = "random answers, seed " + std::to_string(seed),
                      .program = &p,
                      .script = randomAnswers(seed, 3000),
                      .menuMayStart = true,
                      .errMayRescue = true,
                      .anyPoemFiles = true});
    }
  }
  runRows(rows);
}

}  // namespace
}  // namespace poem::e2e
