// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hostile runs of the built programs. Every row runs a real binary in a working directory of its
// own, with a stand-in MENU beside the binary and a stand-in lp on the run's PATH, under a time
// limit, and states what must come of it: the exit status, a text of the transcript, whether MENU
// was started, and exactly which files the working directory holds afterwards (nothing may appear
// beside it or under /tmp).
//
// A table's row is written once for every program: it reaches the program's line editor with
// `toEditor`, does its deed there and leaves with `leave`; `expectLeft` and `expectFailure` turn
// what the deed must come to into what each program shows of it.

#include <sys/resource.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/lists.hpp"
#include "testing/in_process.hpp"

namespace poem::e2e {

// The lp on a run's PATH: one that takes the hard copy, one that fails, one that takes it and
// never ends, or none.
enum class Lp { Working, Failing, Hanging, Missing };

// What the editor failed to do, for the programs that say so and go on.
enum class Failure {
  TitleRefused,  // a title that names no poem file of the working directory
  NotFiled,      // the poem file could not be written
  NotRead,       // the poem file could not be read
  NotPrinted,    // the hard copy failed
};

// One program as the shared rows drive it, made from its description.
struct DrivenProgram {
  const testing::SuiteProgram* suite = nullptr;
  std::string name = {};  // of its binary
  int lineCount = 0;
  std::string toEditor = {};     // from its start to its line editor, the poem empty
  std::string afterFiling = {};  // the answers after a filing, done or not, back to the editor
  std::string leave = {};        // from the editor to the end of the run
  bool leavingStartsMenu = false;
  std::string leavingEnds = {};  // the end of the transcript after `leave`, or empty
  // A failure of the platform takes the error exit: MENU starts at once in the program's place.
  bool errorExit = false;
  // Otherwise what the program shows after the answer that failed, and the run goes on; a run
  // that fails nothing never shows `failureMark`.
  std::map<Failure, std::string> shownAfter = {};
  std::string failureMark = {};

  // The listing of a poem whose first line is `first` and the others empty.
  std::string listing(const std::string& first) const;
};

// Every program, in the suite's order.
const std::vector<DrivenProgram>& drivenPrograms();
const DrivenProgram& drivenProgram(std::string_view name);

// One entry of a working directory: put there before a run, or expected there after it.
struct Entry {
  enum class Kind {
    File,          // a regular file holding `bytes`
    FileEndingIn,  // expected only: a regular file whose bytes end in `bytes`
    ReadOnlyFile,  // a regular file holding `bytes` that nobody may write
    UnreadableFile,  // a regular file holding `bytes` that nobody may read, but its owner write
    Program,       // a regular file holding `bytes` that everybody may run
    Fifo,          // a named pipe
    Directory,     // an empty directory
    Link,          // a symbolic link to `target`
    Sparse,        // a regular file of 4 GiB of NUL bytes that take no room on the disk
  };

  // A regular file holding `fileBytes`; implicit, so that a row names a file by its bytes alone.
  Entry(std::string fileBytes) : bytes(std::move(fileBytes)) {}
  Entry(Kind k, std::string b, std::string t) : kind(k), bytes(std::move(b)), target(std::move(t)) {}

  Kind kind = Kind::File;
  std::string bytes;
  std::string target;
};

Entry fileEndingIn(std::string bytes);
Entry readOnlyFile(std::string bytes);
Entry unreadableFile(std::string bytes);
Entry executable(std::string bytes);
Entry fifo();
Entry emptyDirectory();
Entry link(std::string target);
Entry sparse();

// What one hostile run must come to.
struct Row {
  std::string what = {};
  const DrivenProgram* program = nullptr;
  std::string script = {};
  int status = 0;
  bool menuStarted = false;
  bool menuMayStart = false;                 // whether MENU starts is chance (garbage)
  std::vector<std::string> shows = {};       // texts the transcript holds
  std::vector<std::string> neverShows = {};  // texts it must not hold
  std::string endsWith = {};                 // the end of the transcript, when not empty
  std::string err = {};                      // all that standard error holds
  bool errMayRescue = false;  // instead of `err`: it may hold one line of the rescue (chance)
  // The working directory afterwards holds exactly these entries besides its empty
  // subdirectory "a".
  std::map<std::string, Entry> files = {};
  // Instead of `files`: any number of poem files (regular files named "*.POM") may be there.
  bool anyPoemFiles = false;
  // Files put beside the working directory before the run; they must be there unchanged after.
  std::map<std::string, std::string> besideWork = {};
  // Entries put into the working directory before the run; list them in `files` as well.
  std::map<std::string, Entry> inWork = {};
  Lp lp = Lp::Working;
  // The run's PATH instead of the one for `lp`: kTools stands for the directory of the working
  // lp.
  std::string path = {};
  // What lp was sent, when given.
  std::optional<std::string> printed = std::nullopt;
  // Resource limits of the run (see testing::Launch).
  std::map<int, rlim_t> limits = {};
  // The user the run is made as, when not this process's: the entries planted in the working
  // directory are then that user's, and the working directory, this process's, has the
  // permission bits `workMode`.
  std::string user = {};
  mode_t workMode = 0755;
};

inline const std::string kTools = "<tools>";

// The run leaves as the program's `leave` does.
void expectLeft(Row& row);
// The run fails nothing and leaves.
void expectDone(Row& row);
// The answer that ends in `echo` fails: the error exit ends the transcript there and starts MENU,
// once it has rescued the poem of a script that begins with toEditorWithKept; a program that goes
// on shows what it shows of `failure` after `echo`, and when `keptFirstLine` is given, the
// listing of the poem kept.
void expectFailure(Row& row, const std::string& echo, Failure failure,
                   std::optional<std::string> keptFirstLine = std::nullopt);

// A program that takes the error exit leaves the poem as RESCUE.POM holding `bytes`, and says so;
// with `why`, the rescue fails and standard error says `why` instead.
void expectRescue(Row& row, const std::string& bytes, const std::string& why = {});

// `make(program)` for every program.
template <typename Make>
std::vector<Row> forEachProgram(Make make) {
  std::vector<Row> rows;
  for (const DrivenProgram& program : drivenPrograms()) rows.push_back(make(program));
  return rows;
}

// Runs every row at once and checks each against what it states.
void runRows(const std::vector<Row>& rows);

// Runs the script cut after each of its answers, from none to all, and compares every run with
// the same cut in process: the same transcript, the same files, the same hard copies, status 0.
void cutAfterEveryAnswer(const DrivenProgram& program, const std::vector<std::string>& answers);

// A poem file of `lineCount` lines, the first `first` and the others empty.
std::string poemFile(const std::string& first, int lineCount);
// The answers from a program's start to its editor with "kept" as the poem's first line.
std::string toEditorWithKept(const DrivenProgram& program);

// `size` bytes of the generator's garbage, newlines and NULs among them.
std::string garbage(unsigned seed, std::size_t size);
// `count` answers drawn from the ones the dialogues tell apart, hostile titles, blanks and
// garbage, so that a run wanders through every screen. Odd seeds leave out "F", so that their
// runs go on past the first visit of the editor.
std::string randomAnswers(unsigned seed, int count);

std::vector<std::string> times(int n, const std::string& answer);

}  // namespace poem::e2e
