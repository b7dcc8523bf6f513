// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/hostile_runs.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "e2e/built_programs.hpp"
#include "testing/dialogue.hpp"
#include "testing/program_runs.hpp"

namespace poem::e2e {

using testing::Launch;
using testing::Outcome;
using testing::repeat;
using testing::TempTree;

Entry fileEndingIn(std::string bytes) { return {Entry::Kind::FileEndingIn, std::move(bytes), {}}; }
Entry readOnlyFile(std::string bytes) { return {Entry::Kind::ReadOnlyFile, std::move(bytes), {}}; }
Entry unreadableFile(std::string bytes) {
  return {Entry::Kind::UnreadableFile, std::move(bytes), {}};
}
Entry executable(std::string bytes) { return {Entry::Kind::Program, std::move(bytes), {}}; }
Entry fifo() { return {Entry::Kind::Fifo, {}, {}}; }
Entry emptyDirectory() { return {Entry::Kind::Directory, {}, {}}; }
// The target is kept as written and is resolved from the directory the link lies in:
// "../outside.POM" planted in job0/work means job0/outside.POM.
Entry link(std::string target) { return {Entry::Kind::Link, {}, std::move(target)}; }
Entry sparse() { return {Entry::Kind::Sparse, {}, {}}; }

// Built on the first call and kept until the process ends. Rows hold pointers to its elements, so
// the vector must not change once it has been handed out.
const std::vector<DrivenProgram>& drivenPrograms() {
  static const std::vector<DrivenProgram> programs = [] {
    std::vector<DrivenProgram> all;
    for (const testing::SuiteProgram& suite : testing::suitePrograms()) {
      const PoemProgram& p = suite.description;
      const ProgramDrive& drive = p.drive;
      // Points into the list of suitePrograms(), which therefore has to stay in place as long as
      // this one.
      DrivenProgram driven{.suite = &suite,
                           .name = std::string(p.name),
                           .lineCount = p.lineCount,
                           .toEditor = std::string(drive.toEditor),
                           .afterFiling = std::string(drive.afterFiling),
                           .leave = std::string(drive.leave),
                           .leavingStartsMenu = drive.leavingStartsMenu,
                           .leavingEnds = std::string(drive.leavingEnds),
                           .errorExit = p.failure == FailureShown::ErrorExit,
                           .failureMark = std::string(drive.failureMark)};
      // A program that exits on an error shows nothing after it, so its map stays empty;
      // expectFailure() returns for such a program before it looks anything up here.
      if (!driven.errorExit) {
        driven.shownAfter = {{Failure::TitleRefused, std::string(drive.afterRefusedTitle)},
                             {Failure::NotFiled, std::string(drive.afterNotFiled)},
                             {Failure::NotRead, std::string(drive.afterNotRead)},
                             {Failure::NotPrinted, std::string(drive.afterNotPrinted)}};
      }
      all.push_back(driven);
    }
    return all;
  }();
  return programs;
}

// The name must match exactly. An unknown one throws, so a misspelt name stops the test instead of
// running nothing.
const DrivenProgram& drivenProgram(std::string_view name) {
  for (const DrivenProgram& driven : drivenPrograms()) {
    if (driven.name == name) return driven;
  }
  throw std::logic_error("no program " + std::string(name));
}

std::string DrivenProgram::listing(const std::string& first) const {
  // The labels are as wide as the largest line number: " 1--" under "11--".
  const std::size_t width = std::to_string(lineCount).size();
  std::string text = "\n";
  for (int n = 1; n <= lineCount; ++n) {
    const std::string number = std::to_string(n);
    text += std::string(width - number.size(), ' ') + number + "--" + (n == 1 ? first : "") + "\n";
  }
  return text;
}

namespace {

// Has to stay above the 30 seconds a program waits for an lp that never ends, or those rows would
// time out before they reach the failure they expect.
constexpr auto kTimeLimit = std::chrono::seconds(60);

// Shortens output for failure messages to its last 600 bytes: 600 bytes are shown whole, 601 lose
// the first and gain "..." in front. It counts bytes, so the cut may fall inside a multi-byte
// character.
std::string tail(const std::string& text) {
  const std::size_t keep = 600;
  std::string shown = text.size() > keep ? "..." + text.substr(text.size() - keep) : text;
  for (char& c : shown) {
    // A form feed would act on the terminal or vanish in a log; as a "~" it can be seen.
    if (c == '\f') c = '~';
  }
  return shown;
}

// 4 GiB. The shift is done in off_t because 1 << 32 does not fit an int.
constexpr off_t kSparseSize = off_t{1} << 32;

// Puts `entry` into `directory` under `name`; a name with "/" puts it into a subdirectory.
void plant(const std::string& directory, const std::string& name, const Entry& entry) {
  const std::string path = directory + "/" + name;
  // For "bin/lp" this makes bin first; for a name without "/" the parent is `directory` itself and
  // an existing one is left alone.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  switch (entry.kind) {
    case Entry::Kind::File: testing::writeFile(path, entry.bytes); break;
    case Entry::Kind::ReadOnlyFile: testing::writeFile(path, entry.bytes, 0444); break;
    case Entry::Kind::UnreadableFile: testing::writeFile(path, entry.bytes, 0200); break;
    case Entry::Kind::Program: testing::writeFile(path, entry.bytes, 0755); break;
    // ASSERT_EQ and FAIL leave by a plain return, which is why plant() returns void. They end
    // plant() only; its caller goes on.
    case Entry::Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; break;
    case Entry::Kind::Directory: std::filesystem::create_directory(path); break;
    // The target need not exist, which is how a dangling link is planted.
    case Entry::Kind::Link: std::filesystem::create_symlink(entry.target, path); break;
    case Entry::Kind::Sparse:
      // truncate() lengthens the empty file without writing data. It reads as zero bytes
      // throughout, so it is one line with no end.
      testing::writeFile(path, "");
      ASSERT_EQ(::truncate(path.c_str(), kSparseSize), 0) << path;
      break;
    // This kind is for expectations only. There are no whole contents to write, so planting it
    // fails the test.
    case Entry::Kind::FileEndingIn: FAIL() << name << ": only the end of this file is known"; break;
  }
}

// Whether the entry at `path` is what `entry` says.
::testing::AssertionResult holds(const std::string& path, const Entry& entry) {
  // lstat() looks at the entry itself and not at what a link leads to. When a poem is filed over
  // the link x.POM and a plain file is expected, a link still lying there fails the S_ISREG check
  // below even if its target has the right bytes.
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
      // With an error code read_symlink() does not throw; on an error it gives an empty path,
      // which then fails the comparison.
      std::error_code error;
      if (S_ISLNK(status.st_mode) &&
          std::filesystem::read_symlink(path, error).string() == entry.target) {
        return ::testing::AssertionSuccess();
      }
      return ::testing::AssertionFailure() << path << " is no longer the same symbolic link";
    }
    // These kinds are all regular files and share the checks below. Their permission bits are not
    // compared, only type and contents.
    case Entry::Kind::File:
    case Entry::Kind::FileEndingIn:
    case Entry::Kind::ReadOnlyFile:
    case Entry::Kind::UnreadableFile:
    case Entry::Kind::Program:
    case Entry::Kind::Sparse:
      break;
  }
  if (!S_ISREG(status.st_mode)) return ::testing::AssertionFailure() << path << " is not a file";
  // Only the size is compared, so 4 GiB are never read into a string.
  if (entry.kind == Entry::Kind::Sparse) {
    if (status.st_size == kSparseSize) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " holds " << status.st_size << " bytes";
  }
  const std::string found = testing::readFile(path);
  // A file known only by its end may hold anything before those bytes; the others must match from
  // first byte to last.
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
    for (const DrivenProgram& program : drivenPrograms()) {
      std::filesystem::copy_file(builtProgram(program.name),
                                 tree_ / ("bin/" + program.name));
    }
    // Writes the number of its arguments, so a start without arguments leaves "0\n", which
    // runRows() checks. The quoted $POEM_MENU_MARK is set separately for each run.
    testing::writeFile(tree_ / "bin/MENU", "#!/bin/sh\necho \"$#\" > \"$POEM_MENU_MARK\"\n", 0755);
    // Appends instead of overwriting, so a second hard copy in one run would show up as extra
    // bytes.
    testing::writeFile(tree_ / "tools/lp", "#!/bin/sh\ncat >> \"$POEM_PRINTED\"\n", 0755);
    std::filesystem::create_directories(tree_ / "failing-tools");
    // Reads all its input before it fails, so the program can write the whole hard copy and learns
    // of the failure from the exit status alone.
    testing::writeFile(tree_ / "failing-tools/lp", "#!/bin/sh\ncat > /dev/null\nexit 1\n", 0755);
    std::filesystem::create_directories(tree_ / "hanging-tools");
    // exec puts sleep in the place of the shell, so ending the lp process ends the sleep too and
    // leaves no child behind.
    testing::writeFile(tree_ / "hanging-tools/lp",
                       "#!/bin/sh\ncat >> \"$POEM_PRINTED\"\nexec sleep 1000\n", 0755);
    std::filesystem::create_directories(tree_ / "no-tools");
    // Open to every user, for the runs made as another user.
    std::filesystem::permissions(tree_.path(), std::filesystem::perms(0755));
  }

  std::string program(const DrivenProgram& p) const { return tree_ / ("bin/" + p.name); }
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
    // Replaces each occurrence, searching from the start every time. This ends only because the
    // path of the tools directory does not itself contain kTools. A path without kTools, such as
    // "bin", comes back unchanged.
    for (std::size_t at = path.find(kTools); at != std::string::npos; at = path.find(kTools)) {
      path.replace(at, kTools.size(), tree_ / "tools");
    }
    return path;
  }

 private:
  // The paths handed out above lead into this tree, so the Installation has to outlive the runs
  // that use them.
  TempTree tree_{"poem-hostile-bin"};
};

// One run's directories: job/work is the working directory, job the one beside which nothing
// may appear; the marks of MENU and lp lie outside job, in a directory every user may write.
struct Job {
  // Only works out names and creates nothing. Index 3 gives job3, job3/work, marks/menu3 and
  // marks/printed3, so no two runs of a batch share a path.
  Job(const TempTree& root, std::size_t index)
      : dir(root / ("job" + std::to_string(index))),
        work(dir + "/work"),
        menuMark(root / ("marks/menu" + std::to_string(index))),
        printed(root / ("marks/printed" + std::to_string(index))) {}
  // Must be declared before `work`: members are initialized in the order of declaration, and
  // `work` is built from `dir`.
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
  // The sticky bit lets any user create a mark here but not remove another user's. The mode is set
  // after the creation because the umask would take bits away from it.
  std::filesystem::permissions(root / "marks", std::filesystem::perms(01777));
}

// Where the title "/tmp/x" would lead if it were taken as a path. The name is shared with the
// whole machine, so runRows() compares its existence before and after instead of demanding its
// absence.
const std::string kTmpName = "/tmp/x.POM";

}  // namespace

// Works in three passes: prepare every job, launch them all, check them all. Every row needs its
// program set. A failed ASSERT leaves the function, so the rows after it go unchecked, while a
// failed EXPECT lets the checks go on.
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
    // Valid only until the next emplace_back(), which may move the jobs, so it is fetched anew in
    // each pass.
    const Job& job = jobs.back();
    // The directory "a" gives the title "a/b" a real place to land. Without it such a filing would
    // fail for want of a directory, whether or not the program refuses the title.
    std::filesystem::create_directories(job.work + "/a");
    // Others may pass through to `work` but may not list or write the job directory.
    std::filesystem::permissions(job.dir, std::filesystem::perms(0711));
    for (const auto& [name, bytes] : row.besideWork) testing::writeFile(job.dir + "/" + name, bytes);
    for (const auto& [name, entry] : row.inWork) plant(job.work, name, entry);
    // The planted entries are given to the user of the run, while `work` keeps its owner. In a
    // sticky directory such as mode 01733 a user may replace only files of their own, so the row
    // that replaces a poem there depends on this.
    if (!row.user.empty()) {
      const passwd* user = ::getpwnam(row.user.c_str());
      ASSERT_NE(user, nullptr) << row.user;
      for (const auto& [name, entry] : row.inWork) {
        // lchown() changes a link itself; chown() would follow it to a file outside the working
        // directory.
        ASSERT_EQ(::lchown((job.work + "/" + name).c_str(), user->pw_uid, user->pw_gid), 0);
      }
    }
    // Comes after the planting, so a mode that takes rights away limits the run and not its
    // preparation.
    std::filesystem::permissions(job.work, std::filesystem::perms(row.workMode));
    launches.push_back({.program = installation.program(*row.program),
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
  // Outcomes are matched to rows and jobs by index, so the launches must be added in the order of
  // the rows.
  const std::vector<Outcome> outcomes = testing::runAll(launches, kTimeLimit);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const Outcome& run = outcomes[i];
    const Job& job = jobs[i];
    SCOPED_TRACE(row.program->name + ": " + row.what);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, row.status) << tail(run.out) << run.err;
    // Random input may or may not end in a rescue. Stderr must then be empty or exactly one line:
    // the first newline has to be the last byte. Both messages of expectRescue() begin with this
    // text.
    if (row.errMayRescue) {
      const std::string rescue = row.program->name + ": the poem ";
      EXPECT_TRUE(run.err.empty() || (run.err.starts_with(rescue) && run.err.ends_with("\n") &&
                                      run.err.find('\n') == run.err.size() - 1))
          << run.err;
    } else {
      EXPECT_EQ(run.err, row.err);
    }
    // For random input the start of the menu cannot be foretold; if it did start, the check of its
    // arguments below still applies.
    if (!row.menuMayStart) {
      EXPECT_EQ(testing::exists(job.menuMark), row.menuStarted) << tail(run.out);
    }
    if (testing::exists(job.menuMark)) {
      EXPECT_EQ(testing::readFile(job.menuMark), "0\n");  // started with no arguments
    }
    // Each text may stand anywhere in the output; their order is not checked.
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
    // The lists are compared in order, and a name such as "outside.POM" has to come before "work".
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(testing::entries(job.dir), beside);
    EXPECT_TRUE(testing::entries(job.work + "/a").empty());

    std::vector<std::string> names;
    for (const std::string& name : testing::entries(job.work)) {
      // Leaves out the directory "a", which was made above and not by the program.
      if (name != "a") names.push_back(name);
    }
    if (row.anyPoemFiles) {
      // The names cannot be foretold here, but each entry must end in ".POM" and be a regular file
      // itself, not a link to one.
      for (const std::string& name : names) {
        struct stat status {};
        const std::string path = job.work + "/" + name;
        EXPECT_TRUE(name.ends_with(".POM") && ::lstat(path.c_str(), &status) == 0 &&
                    S_ISREG(status.st_mode))
            << "unexpected entry " << name;
      }
    } else {
      std::vector<std::string> expected;  // the entries of the working directory itself
      // "bin/lp" counts as "bin". Without a "/" find() gives npos and substr() keeps the whole
      // name.
      for (const auto& [name, entry] : row.files) expected.push_back(name.substr(0, name.find('/')));
      std::sort(expected.begin(), expected.end());
      // unique() drops only equal neighbours, so the sort has to come first. Two files under bin
      // then count as one entry.
      expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
      EXPECT_EQ(names, expected);
      for (const auto& [name, entry] : row.files) EXPECT_TRUE(holds(job.work + "/" + name, entry));
    }
    // Unset means that the hard copy is not checked; an empty string still demands that nothing
    // was printed.
    if (row.printed) {
      EXPECT_EQ(testing::readFile(job.printed), *row.printed);
    }
  }
  // Checked once for the batch, so a failure here does not tell which row caused it.
  EXPECT_EQ(testing::exists(kTmpName), tmpNameBefore) << kTmpName;
}


// The bytes of a filed poem with all lines but the first blank: "kept" with 3 lines gives
// "kept\r\n\r\n\r\n". Needs a lineCount of at least 1.
std::string poemFile(const std::string& first, int lineCount) {
  return first + "\r\n" + repeat("\r\n", lineCount - 1);
}

std::string toEditorWithKept(const DrivenProgram& program) {
  return program.toEditor + "B\n1\nY\nkept\n\n";
}

// For a run that gets as far as its leaving answers. Overwrites menuStarted and endsWith, whatever
// was set before.
void expectLeft(Row& row) {
  row.menuStarted = row.program->leavingStartsMenu;
  row.endsWith = row.program->leavingEnds;
}

void expectDone(Row& row) {
  expectLeft(row);
  // An empty mark must stay out of the list: an empty text is found in any output, so the row
  // would always fail.
  if (!row.program->failureMark.empty()) row.neverShows.push_back(row.program->failureMark);
}

// `echo` is the end of the output up to and including the answer that brings on the failure. A
// program with an error exit must stop right there, and `keptFirstLine` is not used. In any other
// the dialogue goes on: the text for this failure must follow the echo directly, and the run must
// end as an ordinary leaving does.
void expectFailure(Row& row, const std::string& echo, Failure failure,
                   std::optional<std::string> keptFirstLine) {
  const DrivenProgram& program = *row.program;
  row.menuStarted = true;
  if (program.errorExit) {
    row.endsWith = echo;
    // A rescue is expected only when the script has put "kept" into the poem. For other scripts
    // the row's `err` stays as it was, and the test may call expectRescue() itself.
    if (row.script.starts_with(toEditorWithKept(program))) {
      expectRescue(row, poemFile("kept", program.lineCount));
    }
    return;
  }
  expectLeft(row);
  // Joined into one text, so the failure must show straight after this answer and not somewhere
  // later. at() throws if the program has no text for the failure.
  row.shows.push_back(echo + program.shownAfter.at(failure));
  // An empty string is not the same as none: it demands a listing whose first line is blank, which
  // shows that a failed retrieval left the poem empty.
  if (keptFirstLine) row.shows.push_back(program.listing(*keptFirstLine));
}

// Does nothing for a program without an error exit, so a test may call it for every program. With
// a reason in `why` only the message is expected and no file; without one RESCUE.POM must hold
// `bytes`.
void expectRescue(Row& row, const std::string& bytes, const std::string& why) {
  if (!row.program->errorExit) return;
  const std::string& name = row.program->name;
  if (!why.empty()) {
    row.err = name + ": the poem could not be saved: " + why + "\n";
    return;
  }
  row.err = name + ": the poem was saved as RESCUE.POM\n";
  row.files.emplace("RESCUE.POM", bytes);
}

// The same seed gives the same bytes with the same standard library, so a failing row can be run
// again from the seed in its name. All 256 values can occur, NUL and newline among them.
std::string garbage(unsigned seed, std::size_t size) {
  std::mt19937 generator(seed);
  // Draws int because the standard does not allow a character type for this distribution.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(generator));
  return bytes;
}

// Joins `count` picks from answers that menus and questions may take, mixed with odd ones, so that
// a run gets further into a program than plain random bytes would take it.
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
  // Seeds 1 and 3 run without "F", 2 and 4 with it. The erase must come before the range of `pick`
  // is set from the size.
  if (seed % 2 == 1) std::erase(answers, "F");
  std::mt19937 generator(seed);
  // Both ends are included, so one value lies past the last answer and stands for random bytes.
  // With all 45 answers that is one pick in 46.
  std::uniform_int_distribution<std::size_t> pick(0, answers.size());
  std::string script;
  for (int i = 0; i < count; ++i) {
    const std::size_t k = pick(generator);
    // The 40 random bytes may hold newlines, so one pick can count as several answers. Their seed
    // is drawn only when this branch is taken, and still follows from the first seed.
    script += (k == answers.size() ? garbage(generator(), 40) : answers[k]) + "\n";
  }
  return script;
}

// Ends the input after 0, 1, 2 and so on up to all answers: "A" and "B" give the scripts "", "A\n"
// and "A\nB\n". Each run must exit with status 0, write nothing to stderr and not start the menu,
// so no answer in the list may be one that starts it.
void cutAfterEveryAnswer(const DrivenProgram& program, const std::vector<std::string>& answers) {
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
    // The values are given by position, so they depend on the order of Launch's members. The
    // members not named here keep their defaults.
    launches.push_back({installation.program(program),
                        jobs.back().work,
                        script,
                        {{"PATH", installation.path()},
                         {"POEM_MENU_MARK", jobs.back().menuMark},
                         {"POEM_PRINTED", jobs.back().printed}}});
  }
  const std::vector<Outcome> outcomes = testing::runAll(launches, kTimeLimit);
  // Applied to both sides of each comparison, so that what withoutChance() evens out cannot count
  // as a difference between two separate runs.
  auto same = [&program](const std::string& text) {
    return testing::withoutChance(*program.suite, text);
  };
  for (std::size_t k = 0; k < outcomes.size(); ++k) {
    SCOPED_TRACE(program.name + ", cut after " + std::to_string(k) + " answers" +
                 (k > 0 ? ", the last \"" + answers[k - 1] + "\"" : ""));
    const Outcome& run = outcomes[k];
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(testing::exists(jobs[k].menuMark));
    // The same script run in process supplies the expected transcript, files and hard copy, so no
    // expected text has to be written for each cut.
    const testing::InProcessRun expected = testing::inProcess(*program.suite, scripts[k]);
    EXPECT_EQ(same(run.out), same(expected.transcript)) << tail(run.out);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : expected.files) {
      names.push_back(name);
      EXPECT_EQ(same(testing::readFile(jobs[k].work + "/" + name)), same(bytes)) << name;
    }
    // Compared as whole lists, so a file the in-process run did not leave fails here even though
    // the loop above never looks at it.
    EXPECT_EQ(testing::entries(jobs[k].work), names);
    EXPECT_EQ(same(testing::readFile(jobs[k].printed)), same(expected.printed));
    EXPECT_EQ(testing::entries(jobs[k].dir), std::vector<std::string>{"work"});
  }
}

// Gives separate elements where repeat() gives one string, so cutAfterEveryAnswer() can cut
// between them. `n` must not be negative: the cast would turn it into a huge size.
std::vector<std::string> times(int n, const std::string& answer) {
  return std::vector<std::string>(static_cast<std::size_t>(n), answer);
}

}  // namespace poem::e2e
