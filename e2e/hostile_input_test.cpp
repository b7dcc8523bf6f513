// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile answers typed into the built programs. Every row runs a real binary in a working
// directory of its own, with a stand-in MENU beside the binary and a stand-in lp on the run's
// PATH, under a time limit, and states what must come of it: the exit status, a text of the
// transcript, whether MENU was started, and exactly which files the working directory holds
// afterwards (nothing may appear beside it or under /tmp).

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "testing/program_runs.hpp"
#include "mizello/line_banks.hpp"
#include "mizello/mizello.hpp"
#include "testing/dialogue.hpp"
#include "testing/in_process.hpp"
#include "testing/mizello_screens.hpp"
#include "trivola/trivola.hpp"

namespace poem {
namespace {

using testing::Launch;
using testing::Outcome;
using testing::Program;
using testing::repeat;
using testing::TempTree;

// The lp on a run's PATH: one that takes the hard copy, one that fails, one that takes it and
// never ends, or none.
enum class Lp { Working, Failing, Hanging, Missing };

const char* nameOf(Program program) { return program == Program::Trivola ? "trivola" : "mizello"; }

constexpr auto kTimeLimit = std::chrono::seconds(60);

std::string tail(const std::string& text) {
  const std::size_t keep = 600;
  std::string shown = text.size() > keep ? "..." + text.substr(text.size() - keep) : text;
  for (char& c : shown) {
    if (c == '\f') c = '~';
  }
  return shown;
}

// One entry of a working directory: put there before a run, or expected there after it.
struct Entry {
  enum class Kind {
    File,          // a regular file holding `bytes`
    FileEndingIn,  // expected only: a regular file whose bytes end in `bytes`
    ReadOnlyFile,  // a regular file holding `bytes` that nobody may write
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

Entry fileEndingIn(std::string bytes) { return {Entry::Kind::FileEndingIn, std::move(bytes), {}}; }
Entry readOnlyFile(std::string bytes) { return {Entry::Kind::ReadOnlyFile, std::move(bytes), {}}; }
Entry executable(std::string bytes) { return {Entry::Kind::Program, std::move(bytes), {}}; }
Entry fifo() { return {Entry::Kind::Fifo, {}, {}}; }
Entry emptyDirectory() { return {Entry::Kind::Directory, {}, {}}; }
Entry link(std::string target) { return {Entry::Kind::Link, {}, std::move(target)}; }
Entry sparse() { return {Entry::Kind::Sparse, {}, {}}; }
constexpr off_t kSparseSize = off_t{1} << 32;

// What one hostile run must come to.
struct Row {
  std::string what = {};
  Program program = Program::Trivola;
  std::string script = {};
  int status = 0;
  bool menuStarted = false;
  bool menuMayStart = false;                 // whether MENU starts is chance (garbage)
  std::vector<std::string> shows = {};       // texts the transcript holds
  std::vector<std::string> neverShows = {};  // texts it must not hold
  std::string endsWith = {};                 // the end of the transcript, when not empty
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

const std::string kTools = "<tools>";

// Puts `entry` into `directory` under `name`; a name with "/" puts it into a subdirectory.
void plant(const std::string& directory, const std::string& name, const Entry& entry) {
  const std::string path = directory + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  switch (entry.kind) {
    case Entry::Kind::File: testing::writeFile(path, entry.bytes); break;
    case Entry::Kind::ReadOnlyFile: testing::writeFile(path, entry.bytes, 0444); break;
    case Entry::Kind::Program: testing::writeFile(path, entry.bytes, 0755); break;
    case Entry::Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; break;
    case Entry::Kind::Directory: std::filesystem::create_directory(path); break;
    case Entry::Kind::Link: std::filesystem::create_symlink(entry.target, path); break;
    case Entry::Kind::Sparse:
      testing::writeFile(path, "");
      ASSERT_EQ(::truncate(path.c_str(), kSparseSize), 0) << path;
      break;
    case Entry::Kind::FileEndingIn: FAIL() << name << ": only the end of this file is known"; break;
  }
}

// Whether the entry at `path` is what `entry` says.
::testing::AssertionResult holds(const std::string& path, const Entry& entry) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return ::testing::AssertionFailure() << "no " << path;
  switch (entry.kind) {
    case Entry::Kind::Fifo:
      if (S_ISFIFO(status.st_mode)) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << path << " is no longer a named pipe";
    case Entry::Kind::Directory:
      if (S_ISDIR(status.st_mode) && testing::entries(path).empty()) {
        return ::testing::AssertionSuccess();
      }
      return ::testing::AssertionFailure() << path << " is no longer an empty directory";
    case Entry::Kind::Link: {
      std::error_code error;
      if (S_ISLNK(status.st_mode) &&
          std::filesystem::read_symlink(path, error).string() == entry.target) {
        return ::testing::AssertionSuccess();
      }
      return ::testing::AssertionFailure() << path << " is no longer the same symbolic link";
    }
    case Entry::Kind::File:
    case Entry::Kind::FileEndingIn:
    case Entry::Kind::ReadOnlyFile:
    case Entry::Kind::Program:
    case Entry::Kind::Sparse:
      break;
  }
  if (!S_ISREG(status.st_mode)) return ::testing::AssertionFailure() << path << " is not a file";
  if (entry.kind == Entry::Kind::Sparse) {
    if (status.st_size == kSparseSize) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " holds " << status.st_size << " bytes";
  }
  const std::string found = testing::readFile(path);
  if (entry.kind == Entry::Kind::FileEndingIn ? found.ends_with(entry.bytes)
                                              : found == entry.bytes) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << path << " holds \"" << tail(found) << "\"";
}

// The binaries copied into one place with a MENU beside them that notes its start in the file
// named by POEM_MENU_MARK, and an lp that appends what it is sent to the file POEM_PRINTED.
class Installation {
 public:
  Installation() {
    std::filesystem::create_directories(tree_ / "bin");
    std::filesystem::create_directories(tree_ / "tools");
    for (const char* program : {"trivola", "mizello"}) {
      std::filesystem::copy_file(std::string(POEM_BIN_DIR) + "/" + program,
                                 tree_ / ("bin/" + std::string(program)));
    }
    testing::writeFile(tree_ / "bin/MENU", "#!/bin/sh\necho \"$#\" > \"$POEM_MENU_MARK\"\n", 0755);
    testing::writeFile(tree_ / "tools/lp", "#!/bin/sh\ncat >> \"$POEM_PRINTED\"\n", 0755);
    std::filesystem::create_directories(tree_ / "failing-tools");
    testing::writeFile(tree_ / "failing-tools/lp", "#!/bin/sh\ncat > /dev/null\nexit 1\n", 0755);
    std::filesystem::create_directories(tree_ / "hanging-tools");
    testing::writeFile(tree_ / "hanging-tools/lp",
                       "#!/bin/sh\ncat >> \"$POEM_PRINTED\"\nexec sleep 1000\n", 0755);
    std::filesystem::create_directories(tree_ / "no-tools");
    // Open to every user, for the runs made as another user.
    std::filesystem::permissions(tree_.path(), std::filesystem::perms(0755));
  }

  std::string program(Program p) const { return tree_ / ("bin/" + std::string(nameOf(p))); }
  // A PATH with the given lp in front of the system's programs, which hold no MENU; without lp
  // it holds nothing else either, since the system has an lp of its own.
  std::string path(Lp lp = Lp::Working) const {
    if (lp == Lp::Missing) return tree_ / "no-tools";
    const char* tools = lp == Lp::Working ? "tools" : lp == Lp::Failing ? "failing-tools"
                                                                         : "hanging-tools";
    return (tree_ / tools) + ":/usr/bin:/bin";
  }
  // `path` with kTools replaced by the directory of the working lp.
  std::string pathOf(std::string path) const {
    for (std::size_t at = path.find(kTools); at != std::string::npos; at = path.find(kTools)) {
      path.replace(at, kTools.size(), tree_ / "tools");
    }
    return path;
  }

 private:
  TempTree tree_{"poem-hostile-bin"};
};

// One run's directories: job/work is the working directory, job the one beside which nothing
// may appear; the marks of MENU and lp lie outside job, in a directory every user may write.
struct Job {
  Job(const TempTree& root, std::size_t index)
      : dir(root / ("job" + std::to_string(index))),
        work(dir + "/work"),
        menuMark(root / ("marks/menu" + std::to_string(index))),
        printed(root / ("marks/printed" + std::to_string(index))) {}
  std::string dir;
  std::string work;
  std::string menuMark;
  std::string printed;
};

// Makes `root` a tree for jobs: open to every user on the way to the jobs, with the directory of
// the marks.
void prepareJobs(const TempTree& root) {
  std::filesystem::permissions(root.path(), std::filesystem::perms(0711));
  std::filesystem::create_directory(root / "marks");
  std::filesystem::permissions(root / "marks", std::filesystem::perms(01777));
}

const std::string kTmpName = "/tmp/x.POM";

// Runs every row at once and checks each against what it states.
void runRows(const std::vector<Row>& rows) {
  Installation installation;
  TempTree root("poem-hostile");
  std::vector<Launch> launches;
  std::vector<Job> jobs;
  const bool tmpNameBefore = testing::exists(kTmpName);
  prepareJobs(root);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    jobs.emplace_back(root, i);
    const Job& job = jobs.back();
    std::filesystem::create_directories(job.work + "/a");
    std::filesystem::permissions(job.dir, std::filesystem::perms(0711));
    for (const auto& [name, bytes] : row.besideWork) testing::writeFile(job.dir + "/" + name, bytes);
    for (const auto& [name, entry] : row.inWork) plant(job.work, name, entry);
    if (!row.user.empty()) {
      const passwd* user = ::getpwnam(row.user.c_str());
      ASSERT_NE(user, nullptr) << row.user;
      for (const auto& [name, entry] : row.inWork) {
        ASSERT_EQ(::lchown((job.work + "/" + name).c_str(), user->pw_uid, user->pw_gid), 0);
      }
    }
    std::filesystem::permissions(job.work, std::filesystem::perms(row.workMode));
    launches.push_back({.program = installation.program(row.program),
                        .directory = job.work,
                        .input = row.script,
                        .environment = {{"PATH", row.path.empty() ? installation.path(row.lp)
                                                                  : installation.pathOf(row.path)},
                                        {"POEM_MENU_MARK", job.menuMark},
                                        {"POEM_PRINTED", job.printed}},
                        .outputThroughPipe = !row.limits.empty(),
                        .limits = row.limits,
                        .user = row.user});
  }
  const std::vector<Outcome> outcomes = testing::runAll(launches, kTimeLimit);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const Outcome& run = outcomes[i];
    const Job& job = jobs[i];
    SCOPED_TRACE(std::string(nameOf(row.program)) + ": " + row.what);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, row.status) << tail(run.out) << run.err;
    EXPECT_EQ(run.err, "");
    if (!row.menuMayStart) {
      EXPECT_EQ(testing::exists(job.menuMark), row.menuStarted) << tail(run.out);
    }
    if (testing::exists(job.menuMark)) {
      EXPECT_EQ(testing::readFile(job.menuMark), "0\n");  // started with no arguments
    }
    for (const std::string& text : row.shows) {
      EXPECT_NE(run.out.find(text), std::string::npos)
          << "missing: " << tail(text) << "\nin: " << tail(run.out);
    }
    for (const std::string& text : row.neverShows) {
      EXPECT_EQ(run.out.find(text), std::string::npos) << "present: " << tail(text);
    }
    if (!row.endsWith.empty()) {
      EXPECT_TRUE(run.out.ends_with(row.endsWith))
          << "should end in: " << tail(row.endsWith) << "\nends in: " << tail(run.out);
    }

    // Nothing beside the working directory but what was put there, unchanged.
    std::vector<std::string> beside = {"work"};
    for (const auto& [name, bytes] : row.besideWork) {
      beside.push_back(name);
      EXPECT_EQ(testing::readFile(job.dir + "/" + name), bytes) << name;
    }
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(testing::entries(job.dir), beside);
    EXPECT_TRUE(testing::entries(job.work + "/a").empty());

    std::vector<std::string> names;
    for (const std::string& name : testing::entries(job.work)) {
      if (name != "a") names.push_back(name);
    }
    if (row.anyPoemFiles) {
      for (const std::string& name : names) {
        struct stat status {};
        const std::string path = job.work + "/" + name;
        EXPECT_TRUE(name.ends_with(".POM") && ::lstat(path.c_str(), &status) == 0 &&
                    S_ISREG(status.st_mode))
            << "unexpected entry " << name;
      }
    } else {
      std::vector<std::string> expected;  // the entries of the working directory itself
      for (const auto& [name, entry] : row.files) expected.push_back(name.substr(0, name.find('/')));
      std::sort(expected.begin(), expected.end());
      expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
      EXPECT_EQ(names, expected);
      for (const auto& [name, entry] : row.files) EXPECT_TRUE(holds(job.work + "/" + name, entry));
    }
    if (row.printed) {
      EXPECT_EQ(testing::readFile(job.printed), *row.printed);
    }
  }
  EXPECT_EQ(testing::exists(kTmpName), tmpNameBefore) << kTmpName;
}

// A poem file of `lineCount` lines, the first `first` and the others empty.
std::string poemFile(const std::string& first, int lineCount) {
  return first + "\r\n" + repeat("\r\n", lineCount - 1);
}

const std::string kTrivolaToEditor = "ED\nB\n1\nY\nkept\n\n";
const std::string kMizelloToEditor = "Pat\nED\nB\n1\nY\nkept\n\n";
const std::string kTrivolaToWordPrompts = "N\n" + repeat("\n", 16);
const std::string kTrivolaToWords = kTrivolaToWordPrompts + "rain\nstone\nlight\n\n";
const std::string kMizelloFiled =
    "That poem could not be filed.\n" + testing::mizello::kWorkbenchPause + "\n";
const std::string kMizelloNotRead =
    "That poem could not be read.\n" + testing::mizello::kWorkbenchPause + "\n";
const std::string kPrintFailed =
    "The poem could not be printed.\n       <Press RETURN to continue>\n";
const std::string kGoodbye = "GOODBYE FOR NOW!\n";

// Filing under `title`: trivola leaves for MENU.EXE on a refused title and files an accepted
// one; mizello says it could not file a refused one and goes on.
std::vector<Row> filingRows(const std::string& what, const std::string& title, bool accepted) {
  Row trivola{.what = "filing under " + what,
              .program = Program::Trivola,
              .script = kTrivolaToEditor + "C\nA\n" + title + "\nQ\ny\n"};
  Row mizello{.what = "filing under " + what,
              .program = Program::Mizello,
              .script = kMizelloToEditor + "C\nA\n" + title + "\n\nF\n",
              .menuStarted = true};
  if (accepted) {
    trivola.endsWith = kGoodbye;
    trivola.files = {{title + ".POM", poemFile("kept", kTrivolaLines)}};
    mizello.neverShows = {"could not"};
    mizello.files = {{title + ".POM", poemFile("kept", kMizelloLines)}};
  } else {
    trivola.menuStarted = true;
    trivola.endsWith = title + "\n";
    mizello.shows = {title + "\n\n" + kMizelloFiled};
  }
  return {trivola, mizello};
}

// Retrieving `title` with a poem file put where the title points, outside the working
// directory: neither program may read it.
std::vector<Row> outsideRetrievalRows(const std::string& what, const std::string& title,
                                      const std::map<std::string, std::string>& besideWork,
                                      const std::map<std::string, Entry>& inWork) {
  std::map<std::string, Entry> files;
  for (const auto& entry : inWork) files.insert(entry);
  Row trivola{.what = "retrieving " + what,
              .program = Program::Trivola,
              .script = "ED\nC\nB\n" + title + "\nA\n\nQ\ny\n",
              .menuStarted = true,
              .neverShows = {"SECRET"},
              .endsWith = title + "\n",
              .files = files,
              .besideWork = besideWork,
              .inWork = inWork};
  Row mizello{.what = "retrieving " + what,
              .program = Program::Mizello,
              .script = "Pat\nED\nC\nB\n" + title + "\n\nA\n\nF\n",
              .menuStarted = true,
              .shows = {title + "\n\n" + kMizelloNotRead, "\n1--\n2--\n3--\n"},
              .neverShows = {"SECRET"},
              .files = files,
              .besideWork = besideWork,
              .inWork = inWork};
  return {trivola, mizello};
}

std::string secretPoem(int lineCount) { return repeat("SECRET\r\n", lineCount); }

TEST(HostileInput, Titles) {
  std::vector<Row> rows;
  auto add = [&rows](std::vector<Row> more) { rows.insert(rows.end(), more.begin(), more.end()); };
  add(filingRows("../x", "../x", false));
  add(filingRows("a/b", "a/b", false));
  add(filingRows("/tmp/x", "/tmp/x", false));
  add(filingRows(".", ".", false));
  add(filingRows("..", "..", false));
  add(filingRows("300 characters", std::string(300, 't'), false));
  add(filingRows("the longest name, 251 characters", std::string(251, 'l'), true));
  add(filingRows("one character more, 252", std::string(252, 'm'), false));
  add(filingRows("a carriage return inside", "a\rb", true));
  add(filingRows("a tab inside", "a\tb", true));
  add(filingRows("a NUL inside", std::string("a\0b", 3), false));
  add(filingRows("non-ASCII", "Grüße, ŝi 詩", true));
  add(filingRows("blanks at both ends", "  two blanks  ", true));
  add(filingRows("a leading dash", "-rf", true));
  add(filingRows("a leading dot", ".hidden", true));

  // Each program's own poem files: a name outside must not be read, even where a file waits.
  for (Program program : {Program::Trivola, Program::Mizello}) {
    const int count = program == Program::Trivola ? kTrivolaLines : kMizelloLines;
    for (const auto& [what, title, beside, in] :
         std::vector<std::tuple<std::string, std::string, std::map<std::string, std::string>,
                                std::map<std::string, Entry>>>{
             {"../x with x.POM beside the directory", "../x", {{"x.POM", secretPoem(count)}}, {}},
             {"/tmp/x", "/tmp/x", {}, {}},
             {". with ..POM in the directory", ".", {}, {{"..POM", secretPoem(count)}}},
             {".. with ...POM in the directory", "..", {}, {{"...POM", secretPoem(count)}}},
             {"a NUL inside, with a.POM there",
              std::string("a\0b", 3),
              {},
              {{"a.POM", secretPoem(count)}}},
         }) {
      std::vector<Row> pair = outsideRetrievalRows(what, title, beside, in);
      rows.push_back(pair[program == Program::Trivola ? 0 : 1]);
    }
  }

  // An accepted non-ASCII title reads its file back.
  rows.push_back({.what = "retrieving a non-ASCII title",
                  .program = Program::Trivola,
                  .script = "ED\nC\nB\nGrüße\n\nA\n\nQ\ny\n",
                  .shows = {"\n 1--Süß, “quoted”\n 2--\n"},
                  .endsWith = kGoodbye,
                  .files = {{"Grüße.POM", poemFile("Süß, “quoted”", kTrivolaLines)}},
                  .inWork = {{"Grüße.POM", poemFile("Süß, “quoted”", kTrivolaLines)}}});
  rows.push_back({.what = "retrieving a non-ASCII title",
                  .program = Program::Mizello,
                  .script = "Pat\nED\nC\nB\nGrüße\n\nA\n\nF\n",
                  .menuStarted = true,
                  .shows = {"\n1--Süß, “quoted”\n2--\n3--\n"},
                  .files = {{"Grüße.POM", poemFile("Süß, “quoted”", kMizelloLines)}},
                  .inWork = {{"Grüße.POM", poemFile("Süß, “quoted”", kMizelloLines)}}});
  runRows(rows);
}

TEST(HostileInput, Numbers) {
  // Anything that is not a finite decimal number reads as 0.
  const std::vector<std::pair<std::string, int>> answers = {
      {"abc", 0}, {"", 0},    {"nan", 0}, {"inf", 0}, {"1e999", 0},
      {"-0", 0},  {"2.0", 2}, {" 2 ", 2}, {"0x2", 0}, {"+2", 2},
  };
  const std::string spring = "I'll write a line first.  Which line shall I write--1,2, or 3";
  std::vector<Row> rows;
  for (const auto& [answer, value] : answers) {
    const std::string at = "\"" + answer + "\" (" + std::to_string(value) + ")";
    const std::string changeQuestion = "Change which one (1/2/3)?   " + answer + "\n";
    rows.push_back(
        {.what = at + " at the change question",
         .program = Program::Trivola,
         .script = kTrivolaToWords + "N\n" + answer + "\n",
         .shows = {value == 0 ? changeQuestion + "RE-ENTER\n    1--rain\n"
                              : changeQuestion + "stone\n\nWrite your replacement word.\n"}});
    const std::string lineChoice = "Which line do you wish to change\n" + answer + "\n";
    Row editor{.what = at + " at the editor's line choice",
               .program = Program::Trivola,
               .script = "ED\nB\n" + answer + "\nY\nnew text\n\nA\n\nQ\ny\n",
               .shows = {lineChoice + "\nChange Line No. " + std::to_string(value) + " (Y/N)?\n"},
               .endsWith = kGoodbye};
    if (value == 2) {
      editor.shows.push_back("\n 2--new text\n");
    } else {
      editor.neverShows.push_back("--new text");
    }
    rows.push_back(editor);
    rows.push_back({.what = at + " at the line choice",
                    .program = Program::Mizello,
                    .script = "Pat\nN\nspring\n" + answer + "\n",
                    .shows = {value == 0 ? spring + answer + "\nAgain, please\n\n" + spring
                                         : spring + answer + "\n\n\n",
                              value == 0 ? spring : "\n\nOkay, you write lines 1 and 3\n\n"}});
    rows.push_back({.what = at + " at the editor's line choice",
                    .program = Program::Mizello,
                    .script = "Pat\nED\nB\n" + answer + "\n",
                    .shows = {value == 0 ? lineChoice + "\fSELECT LINE TO CHANGE--\n"
                                         : lineChoice + "\nChange Line No. 2 (Y/N)?\n"}});
  }
  runRows(rows);
}

// What the working directory already holds: files nobody may write, symbolic links, a
// directory and a named pipe where a poem file could be; and the roads of the hard copy.
TEST(HostileInput, EntriesInTheWayAndThePrinter) {
  const std::string old11 = repeat("old\r\n", kTrivolaLines);
  const std::string old3 = repeat("old\r\n", kMizelloLines);
  const std::string outside = "ORIGINAL\r\n";
  const std::string kept11 = poemFile("kept", kTrivolaLines);
  const std::string kept3 = poemFile("kept", kMizelloLines);
  const std::vector<Row> rows = {
      {.what = "filing over a poem nobody may write",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "C\nA\nPOEM\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "POEM\n",
       .files = {{"POEM.POM", old11}},
       .inWork = {{"POEM.POM", readOnlyFile(old11)}}},
      {.what = "filing over a poem nobody may write",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "C\nA\nPOEM\n\nF\n",
       .menuStarted = true,
       .shows = {"POEM\n\n\n" + kMizelloFiled},
       .files = {{"POEM.POM", old3}},
       .inWork = {{"POEM.POM", readOnlyFile(old3)}}},
      {.what = "filing where a link points outside",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "C\nA\nx\nQ\ny\n",
       .endsWith = kGoodbye,
       .files = {{"x.POM", kept11}},
       .besideWork = {{"outside.POM", outside}},
       .inWork = {{"x.POM", link("../outside.POM")}}},
      {.what = "filing where a link points outside",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "C\nA\nx\n\nF\n",
       .menuStarted = true,
       .neverShows = {"could not"},
       .files = {{"x.POM", kept3}},
       .besideWork = {{"outside.POM", outside}},
       .inWork = {{"x.POM", link("../outside.POM")}}},
      {.what = "filing where a dangling link points outside",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "C\nA\ny\nQ\ny\n",
       .endsWith = kGoodbye,
       .files = {{"y.POM", kept11}},
       .inWork = {{"y.POM", link("../created.POM")}}},
      {.what = "filing where a dangling link points outside",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "C\nA\ny\n\nF\n",
       .menuStarted = true,
       .neverShows = {"could not"},
       .files = {{"y.POM", kept3}},
       .inWork = {{"y.POM", link("../created.POM")}}},
      {.what = "filing where a directory has the name",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "C\nA\nd\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "d\n",
       .files = {{"d.POM", emptyDirectory()}},
       .inWork = {{"d.POM", emptyDirectory()}}},
      {.what = "filing where a directory has the name",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "C\nA\nd\n\nF\n",
       .menuStarted = true,
       .shows = {"d\n\n\n" + kMizelloFiled},
       .files = {{"d.POM", emptyDirectory()}},
       .inWork = {{"d.POM", emptyDirectory()}}},
      {.what = "retrieving a named pipe",
       .program = Program::Trivola,
       .script = "ED\nC\nB\nfifo\n\nA\n\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "fifo\n",
       .files = {{"fifo.POM", fifo()}},
       .inWork = {{"fifo.POM", fifo()}}},
      {.what = "retrieving a named pipe",
       .program = Program::Mizello,
       .script = "Pat\nED\nC\nB\nfifo\n\nA\n\nF\n",
       .menuStarted = true,
       .shows = {"fifo\n\n" + kMizelloNotRead},
       .files = {{"fifo.POM", fifo()}},
       .inWork = {{"fifo.POM", fifo()}}},
      {.what = "retrieving a directory",
       .program = Program::Trivola,
       .script = "ED\nC\nB\nd\n\nA\n\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "d\n",
       .files = {{"d.POM", emptyDirectory()}},
       .inWork = {{"d.POM", emptyDirectory()}}},
      {.what = "retrieving a directory",
       .program = Program::Mizello,
       .script = "Pat\nED\nC\nB\nd\n\nA\n\nF\n",
       .menuStarted = true,
       .shows = {"d\n\n" + kMizelloNotRead},
       .files = {{"d.POM", emptyDirectory()}},
       .inWork = {{"d.POM", emptyDirectory()}}},
      {.what = "retrieving a poem a line short",
       .program = Program::Trivola,
       .script = "ED\nC\nB\nSHORT\n\nA\n\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "SHORT\n",
       .files = {{"SHORT.POM", repeat("s\r\n", 10)}},
       .inWork = {{"SHORT.POM", repeat("s\r\n", 10)}}},
      {.what = "retrieving a poem a line short",
       .program = Program::Mizello,
       .script = "Pat\nED\nC\nB\nSHORT\n\nA\n\nF\n",
       .menuStarted = true,
       .shows = {"SHORT\n\n" + kMizelloNotRead, "\n1--\n2--\n3--\n"},
       .files = {{"SHORT.POM", std::string("s\r\ns\r\n")}},
       .inWork = {{"SHORT.POM", std::string("s\r\ns\r\n")}}},
      {.what = "the catalog among odd entries",
       .program = Program::Trivola,
       .script = "ED\nC\nC\n\n\nQ\ny\n",
       .shows = {"\nd.POM\nfifo.POM\nx.POM\n\n"},
       .endsWith = kGoodbye,
       .files = {{"d.POM", emptyDirectory()},
                 {"fifo.POM", fifo()},
                 {"x.POM", link("../outside.POM")}},
       .besideWork = {{"outside.POM", outside}},
       .inWork = {{"d.POM", emptyDirectory()},
                  {"fifo.POM", fifo()},
                  {"x.POM", link("../outside.POM")}}},
      {.what = "a hard copy",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "D\n\nQ\ny\n",
       .endsWith = kGoodbye,
       .printed = kept11},
      {.what = "a hard copy",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "D\n\nF\n",
       .menuStarted = true,
       .printed = kept3},
      {.what = "a hard copy that lp fails",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "D\n\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "D\n\n\n",
       .lp = Lp::Failing},
      {.what = "a hard copy that lp fails",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "D\n\nA\n\nF\n",
       .menuStarted = true,
       .shows = {"D\n\n\n" + kPrintFailed, "\n1--kept\n2--\n3--\n"},
       .lp = Lp::Failing},
      {.what = "a hard copy without lp",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "D\n\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "D\n",
       .lp = Lp::Missing},
      {.what = "a hard copy without lp",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "D\n\nF\n",
       .menuStarted = true,
       .shows = {"D\n" + kPrintFailed},
       .lp = Lp::Missing},
  };
  runRows(rows);
}

// A poem larger than a file-size limit of 1 KiB, filed over a poem that must stay as it was.
TEST(HostileInput, AFileSizeLimit) {
  const std::string line(2000, 'L');
  const std::string old11 = repeat("old\r\n", kTrivolaLines);
  const std::string old3 = repeat("old\r\n", kMizelloLines);
  const std::map<int, rlim_t> limits = {{RLIMIT_FSIZE, 1024}};
  runRows({
      {.what = "filing past the file-size limit",
       .program = Program::Trivola,
       .script = "ED\nB\n1\nY\n" + line + "\n\nC\nA\nPOEM\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "POEM\n",
       .files = {{"POEM.POM", old11}},
       .inWork = {{"POEM.POM", old11}},
       .limits = limits},
      {.what = "filing past the file-size limit",
       .program = Program::Mizello,
       .script = "Pat\nED\nB\n1\nY\n" + line + "\n\nC\nA\nPOEM\n\nF\n",
       .menuStarted = true,
       .shows = {"POEM\n\n\n" + kMizelloFiled},
       .files = {{"POEM.POM", old3}},
       .inWork = {{"POEM.POM", old3}},
       .limits = limits},
  });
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
  runRows({
      {.what = "retrieving a 4 GiB one-line poem file",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "C\nB\nHUGE\n\nA\n\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "HUGE\n",
       .files = {{"HUGE.POM", sparse()}},
       .inWork = {{"HUGE.POM", sparse()}},
       .limits = limits},
      {.what = "retrieving a 4 GiB one-line poem file",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "C\nB\nHUGE\n\nA\n\nF\n",
       .menuStarted = true,
       .shows = {"HUGE\n\n" + kMizelloNotRead, "\n1--kept\n2--\n3--\n"},
       .files = {{"HUGE.POM", sparse()}},
       .inWork = {{"HUGE.POM", sparse()}},
       .limits = limits},
      {.what = "a 48 MiB poem line, filed",
       .program = Program::Trivola,
       .script = "ED\nB\n1\nY\n" + line + "\n\nC\nA\nbig\nQ\ny\n",
       .endsWith = kGoodbye,
       .files = {{"big.POM", poemFile(cut, kTrivolaLines)}},
       .limits = limits},
      {.what = "a 48 MiB name",
       .program = Program::Mizello,
       .script = line + "\nED\nF\n",
       .menuStarted = true,
       .shows = {"Thanks, " + cut + "--\n"},
       .limits = limits},
  });
}

// Filing into a directory its user may write and enter but not read, as such a user.
TEST(HostileInput, ADropBox) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the programs as another user";
  if (::getpwnam("nobody") == nullptr) GTEST_SKIP() << "there is no user nobody to run as";
  const std::string old11 = repeat("old\r\n", kTrivolaLines);
  const std::string old3 = repeat("old\r\n", kMizelloLines);
  runRows({
      {.what = "replacing a poem in a drop box, 733",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "C\nA\nPOEM\nQ\ny\n",
       .endsWith = kGoodbye,
       .files = {{"POEM.POM", poemFile("kept", kTrivolaLines)}},
       .inWork = {{"POEM.POM", old11}},
       .user = "nobody",
       .workMode = 0733},
      {.what = "a new poem in a drop box, 333",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "C\nA\nNEW\nQ\ny\n",
       .endsWith = kGoodbye,
       .files = {{"NEW.POM", poemFile("kept", kTrivolaLines)}},
       .user = "nobody",
       .workMode = 0333},
      {.what = "replacing a poem in a drop box, 1733",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "C\nA\nPOEM\n\nF\n",
       .menuStarted = true,
       .neverShows = {"could not"},
       .files = {{"POEM.POM", poemFile("kept", kMizelloLines)}},
       .inWork = {{"POEM.POM", old3}},
       .user = "nobody",
       .workMode = 01733},
      {.what = "a new poem in a drop box, 733",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "C\nA\nNEW\n\nF\n",
       .menuStarted = true,
       .neverShows = {"could not"},
       .files = {{"NEW.POM", poemFile("kept", kMizelloLines)}},
       .user = "nobody",
       .workMode = 0733},
  });
}

// An lp planted in the working directory, or in a directory named relative to it, under each
// form of PATH that would name those directories: the hard copy goes to the real lp, or fails.
TEST(HostileInput, APlantedLp) {
  const Entry planted =
      executable("#!/bin/sh\n/bin/cat > /dev/null\necho planted >> \"$POEM_PRINTED\"\n");
  const std::string script = kTrivolaToEditor + "D\n\nQ\ny\n";
  const std::string printed = poemFile("kept", kTrivolaLines);
  std::vector<Row> rows;
  const std::string system = ":/usr/bin:/bin";
  for (const std::string& path : {".:" + kTools, ":" + kTools, "./:" + kTools}) {
    rows.push_back({.what = "PATH " + path,
                    .script = script,
                    .endsWith = kGoodbye,
                    .files = {{"lp", planted}},
                    .inWork = {{"lp", planted}},
                    .path = path + system,
                    .printed = printed});
  }
  rows.push_back({.what = "PATH bin:" + kTools,
                  .script = script,
                  .endsWith = kGoodbye,
                  .files = {{"bin/lp", planted}},
                  .inWork = {{"bin/lp", planted}},
                  .path = "bin:" + kTools + system,
                  .printed = printed});
  for (const std::string path : {".", ":", "bin"}) {
    rows.push_back({.what = "PATH " + path + " alone",
                    .script = script,
                    .menuStarted = true,
                    .endsWith = "D\n",
                    .files = {{"lp", planted}, {"bin/lp", planted}},
                    .inWork = {{"lp", planted}, {"bin/lp", planted}},
                    .path = path,
                    .printed = ""});
  }
  rows.push_back({.what = "PATH .:" + kTools,
                  .program = Program::Mizello,
                  .script = kMizelloToEditor + "D\n\nF\n",
                  .menuStarted = true,
                  .neverShows = {"could not"},
                  .files = {{"lp", planted}},
                  .inWork = {{"lp", planted}},
                  .path = ".:" + kTools + system,
                  .printed = poemFile("kept", kMizelloLines)});
  runRows(rows);
}

// An lp that takes the hard copy and never ends: after the printer's time limit of 30 seconds
// it is ended and the hard copy has failed.
TEST(HostileInput, AnLpThatNeverEnds) {
  runRows({
      {.what = "a hard copy that lp never finishes",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "D\n\nQ\ny\n",
       .menuStarted = true,
       .endsWith = "D\n\n\n",
       .lp = Lp::Hanging,
       .printed = poemFile("kept", kTrivolaLines)},
      {.what = "a hard copy that lp never finishes",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "D\n\nA\n\nF\n",
       .menuStarted = true,
       .shows = {"D\n\n\n" + kPrintFailed, "\n1--kept\n2--\n3--\n"},
       .lp = Lp::Hanging,
       .printed = poemFile("kept", kMizelloLines)},
  });
}

// `size` bytes of the generator's garbage, newlines and NULs among them.
std::string garbage(unsigned seed, std::size_t size) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(generator));
  return bytes;
}

// `count` answers drawn from the ones the dialogues tell apart, hostile titles, blanks and
// garbage, so that a run wanders through every screen.
// Odd seeds leave out "F", so that their runs go on past the first visit of the editor.
std::string randomAnswers(unsigned seed, int count) {
  std::vector<std::string> answers = {"",
                                      "Y",
                                      "y",
                                      "N",
                                      "n",
                                      "YES",
                                      "NO",
                                      "ED",
                                      "R",
                                      "A",
                                      "a",
                                      "B",
                                      "b",
                                      "C",
                                      "c",
                                      "D",
                                      "E",
                                      "F",
                                      "Q",
                                      "q",
                                      "H",
                                      "h",
                                      "1",
                                      "2",
                                      "3",
                                      "4",
                                      "0",
                                      "2.5",
                                      "-1",
                                      "spring",
                                      "Summer",
                                      "fall",
                                      "autumn",
                                      "WINTER",
                                      "../x",
                                      "a/b",
                                      "/tmp/x",
                                      ".",
                                      "..",
                                      "POEM",
                                      "x\r",
                                      " ",
                                      "\t",
                                      std::string(300, 'w'),
                                      std::string("N\0UL", 4)};
  if (seed % 2 == 1) std::erase(answers, "F");
  std::mt19937 generator(seed);
  std::uniform_int_distribution<std::size_t> pick(0, answers.size());
  std::string script;
  for (int i = 0; i < count; ++i) {
    const std::size_t k = pick(generator);
    script += (k == answers.size() ? garbage(generator(), 40) : answers[k]) + "\n";
  }
  return script;
}

TEST(HostileInput, LongLinesGarbageAndLineEnds) {
  const std::string big(1 << 20, 'M');
  const std::string cut = big.substr(0, kLineLimit);  // what an answer keeps of it
  std::vector<Row> rows = {
      {.what = "a 1 MiB poem line, filed",
       .program = Program::Trivola,
       .script = "ED\nB\n1\nY\n" + big + "\n\nC\nA\nbig\nA\n\nQ\ny\n",
       .shows = {"\n 1--" + cut + "\n 2--\n"},
       .endsWith = kGoodbye,
       .files = {{"big.POM", poemFile(cut, kTrivolaLines)}}},
      {.what = "a 1 MiB key word",
       .program = Program::Trivola,
       .script = kTrivolaToWordPrompts + big + "\nstone\nlight\n\n",
       .shows = {"\n" + std::string(25, ' ') + cut + "\n"}},
      {.what = "a 1 MiB title",
       .program = Program::Trivola,
       .script = kTrivolaToEditor + "C\nA\n" + big + "\nQ\ny\n",
       .menuStarted = true,
       .endsWith = cut + "\n"},
      {.what = "a 1 MiB name",
       .program = Program::Mizello,
       .script = big + "\nED\nF\n",
       .menuStarted = true,
       .shows = {"Thanks, " + cut + "--\n"}},
      {.what = "a 1 MiB haiku line, filed",
       .program = Program::Mizello,
       .script = "Pat\nN\nspring\n1\n" + big + "\nthree\nn\ne\nC\nA\nbig\nF\n",
       .menuStarted = true,
       .files = {{"big.POM", fileEndingIn("\r\n" + cut + "\r\nthree\r\n")}}},
      {.what = "a 1 MiB title",
       .program = Program::Mizello,
       .script = kMizelloToEditor + "C\nA\n" + big + "\n\nF\n",
       .menuStarted = true,
       .shows = {cut + "\n\n" + kMizelloFiled}},
      {.what = "CR LF line ends",
       .program = Program::Trivola,
       .script = "ED\r\nB\r\n1\r\nY\r\nkept\r\n\r\nC\r\nA\r\ncrlf\r\nQ\r\ny\r\n",
       .neverShows = {"\r"},
       .endsWith = kGoodbye,
       .files = {{"crlf.POM", poemFile("kept", kTrivolaLines)}}},
      {.what = "CR LF line ends",
       .program = Program::Mizello,
       .script = "Pat\r\nED\r\nB\r\n1\r\nY\r\nkept\r\n\r\nC\r\nA\r\ncrlf\r\nF\r\n",
       .menuStarted = true,
       .shows = {"Thanks, Pat--\n"},
       .neverShows = {"\r"},
       .files = {{"crlf.POM", poemFile("kept", kMizelloLines)}}},
  };
  for (unsigned seed = 1; seed <= 4; ++seed) {
    for (Program program : {Program::Trivola, Program::Mizello}) {
      rows.push_back({.what = "random bytes, seed " + std::to_string(seed),
                      .program = program,
                      .script = garbage(seed, 64 * 1024),
                      .menuMayStart = true,
                      .anyPoemFiles = true});
      rows.push_back({.what = "random answers, seed " + std::to_string(seed),
                      .program = program,
                      .script = randomAnswers(seed, 3000),
                      .menuMayStart = true,
                      .anyPoemFiles = true});
    }
  }
  runRows(rows);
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
  std::sort(bankLines.begin(), bankLines.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& line : bankLines) {
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at)) {
      text.replace(at, line.size(), "<drawn>");
    }
  }
  return text;
}

// Runs the script cut after each of its answers, from none to all, and compares every run with
// the same cut in process: the same transcript, the same files, the same hard copies, status 0.
void cutAfterEveryAnswer(Program program, const std::vector<std::string>& answers) {
  Installation installation;
  TempTree root("poem-cuts");
  prepareJobs(root);
  std::vector<Launch> launches;
  std::vector<Job> jobs;
  std::vector<std::string> scripts;
  for (std::size_t k = 0; k <= answers.size(); ++k) {
    std::string script;
    for (std::size_t i = 0; i < k; ++i) script += answers[i] + "\n";
    scripts.push_back(script);
    jobs.emplace_back(root, k);
    std::filesystem::create_directories(jobs.back().work);
    launches.push_back({installation.program(program),
                        jobs.back().work,
                        script,
                        {{"PATH", installation.path()},
                         {"POEM_MENU_MARK", jobs.back().menuMark},
                         {"POEM_PRINTED", jobs.back().printed}}});
  }
  const std::vector<Outcome> outcomes = testing::runAll(launches, kTimeLimit);
  auto same = [program](const std::string& text) {
    return program == Program::Mizello ? withoutBankLines(text) : text;
  };
  for (std::size_t k = 0; k < outcomes.size(); ++k) {
    SCOPED_TRACE(std::string(nameOf(program)) + ", cut after " + std::to_string(k) + " answers" +
                 (k > 0 ? ", the last \"" + answers[k - 1] + "\"" : ""));
    const Outcome& run = outcomes[k];
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(testing::exists(jobs[k].menuMark));
    const testing::InProcessRun expected = testing::inProcess(program, scripts[k]);
    EXPECT_EQ(same(run.out), same(expected.transcript)) << tail(run.out);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : expected.files) {
      names.push_back(name);
      EXPECT_EQ(same(testing::readFile(jobs[k].work + "/" + name)), same(bytes)) << name;
    }
    EXPECT_EQ(testing::entries(jobs[k].work), names);
    EXPECT_EQ(same(testing::readFile(jobs[k].printed)), same(expected.printed));
    EXPECT_EQ(testing::entries(jobs[k].dir), std::vector<std::string>{"work"});
  }
}

std::vector<std::string> times(int n, const std::string& answer) {
  return std::vector<std::string>(static_cast<std::size_t>(n), answer);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(HostileInput, EndOfInputAtEveryPromptOfTrivola) {
  std::vector<std::string> lines = {"first", "maybe", "N", "first again", "Y"};
  for (int step = 2; step <= 12; ++step)
    lines = lines + std::vector<std::string>{"line " + std::to_string(step), "Y"};
  const std::vector<std::string> answers =
      std::vector<std::string>{"Y"} + times(3, "") + std::vector<std::string>{"R"} + times(3, "") +
      std::vector<std::string>{"", ""} + times(16, "") +
      std::vector<std::string>{"rain", "stone", "light", "", "No", "N", "0", "2", "moon", "y"} +
      lines +
      std::vector<std::string>{"the end", "",      "",  "maybe", "n", "A",    "",  "B", "3",
                               "Y",       "third", "",  "C",     "A", "mine", "C", "B", "mine",
                               "",        "C",     "C", "",      "",  "D",    "",  "E", "ED",
                               "A",       "",      "Q", "n",     "Q", "y"};
  cutAfterEveryAnswer(Program::Trivola, answers);
}

TEST(HostileInput, EndOfInputAtEveryPromptOfMizello) {
  const std::vector<std::string> answers = {
      "Pat", "Y", "",        "",      "maybe", "Y", "",       "",  "N",      "Spring",
      "0",   "2", "one",     "three", "maybe", "Y", "autumn", "1", "two",    "three",
      "n",   "x", "q",       "n",     "e",     "A", "",       "B", "4",      "2",
      "yes", "y", "new two", "",      "C",     "A", "haiku",  "C", "B",      "haiku",
      "",    "C", "C",       "",      "",      "D", "",       "E", "winter", "3",
      "a",   "b", "n",       "q",     "y"};
  cutAfterEveryAnswer(Program::Mizello, answers);
}

}  // namespace
}  // namespace poem
