// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/check_command.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <thread>
#include <sstream>
#include <streambuf>

#include "prosody/testing/check_command_runs.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::check;
using testing::CheckRun;
using testing::kTypedHaiku;
using testing::kTypedKeyWordPoem;

// A form of three lines of 5, 7 and 5 syllables, as a program named quill would state it.
constexpr int kTercetSyllables[] = {5, 7, 5};
// Its program name is what `formProgram` is expected to give, so the error lines below begin with
// "quill:". `lineCount` and the three entries of `syllables` must agree: a poem with another
// number of lines is turned down before `syllableVerdict` sees it.
constexpr CheckForm kTercet = {
    .name = "tercet",
    .program = "quill",
    .lineCount = 3,
    .syllables = kTercetSyllables,
    .verdict = &syllableVerdict,
};

// Calls the parser directly, so no file has to exist and no dictionary is loaded; only the last
// run goes through `runCheck`.
TEST(CheckArgumentsTest, OptionsFilesAndUsageErrors) {
  // "--form=text" is cut at its "=" before the name is compared, and "--form" begins only one of
  // the long options. "--format" "json" uses up two arguments, so "json" must not turn up among
  // the files. In "x", "--", "--" the first "--" ends the options and the second is then a file.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> files;
    bool recursive;
    bool explain;
    ReportFormat format;
  } accepted[] = {
      {{"A.POM", "-", "B.POM"}, {"A.POM", "-", "B.POM"}, false, false, ReportFormat::Text},
      {{"-r", "poems", "--explain"}, {"poems"}, true, true, ReportFormat::Text},
      {{"--recursive", "--format=csv", "x"}, {"x"}, true, false, ReportFormat::Csv},
      {{"--format", "json", "x"}, {"x"}, false, false, ReportFormat::Json},
      {{"--rec", "--exp", "--form=text", "x"}, {"x"}, true, true, ReportFormat::Text},
      {{"-rr", "x"}, {"x"}, true, false, ReportFormat::Text},
      {{"--", "-x.POM", "--explain", "-"}, {"-x.POM", "--explain", "-"}, false, false,
       ReportFormat::Text},
      {{"x", "--", "--"}, {"x", "--"}, false, false, ReportFormat::Text},
  };
  for (const auto& c : accepted) {
    std::ostringstream err;
    const std::optional<CheckArguments> parsed = parseCheckArguments("quill", c.arguments, err);
    // An assertion rather than an expectation, because the lines after it dereference `parsed`.
    ASSERT_TRUE(parsed) << c.arguments.front() << err.str();
    EXPECT_EQ(parsed->files, c.files) << c.arguments.front();
    EXPECT_EQ(parsed->recursive, c.recursive) << c.arguments.front();
    EXPECT_EQ(parsed->explain, c.explain) << c.arguments.front();
    EXPECT_EQ(parsed->format, c.format) << c.arguments.front();
    EXPECT_EQ(err.str(), "");
  }

  // Follows every usage error, so it is kept out of the table and added to each expected reason.
  const std::string tryHelp = "Try 'quill --help' for more information.\n";
  // A long option may be shortened but not lengthened: "--explained" is no beginning of
  // "--explain", so nothing matches. Letters after a single dash are taken one by one, so "-r\x1b"
  // accepts the r and then refuses the escape character. "--format=" has a value, the empty one,
  // so it is an invalid argument and not a missing one. The clash of --explain with JSON is looked
  // for after all arguments are parsed, so their order does not matter.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } refused[] = {
      {{"--explained", "x"}, "quill: unrecognized option '--explained'\n"},
      {{"--x.POM"}, "quill: unrecognized option '--x.POM'\n"},
      {{"-x.POM"}, "quill: invalid option -- 'x'\n"},
      {{"-r\x1b", "x"}, "quill: invalid option -- '^['\n"},
      {{"--explain=yes", "x"}, "quill: option '--explain' doesn't allow an argument\n"},
      {{"x", "--format"}, "quill: option '--format' requires an argument\n"},
      {{"--format=xml", "x"},
       "quill: invalid argument 'xml' for '--format'\n"
       "Valid arguments are:\n  - 'text'\n  - 'csv'\n  - 'json'\n"},
      {{"--format=", "x"},
       "quill: invalid argument '' for '--format'\n"
       "Valid arguments are:\n  - 'text'\n  - 'csv'\n  - 'json'\n"},
      {{"--explain", "--format=json", "x"}, "quill: --explain goes with the text output only\n"},
      {{"-r"}, "quill: missing file operand\n"},
      {{"--"}, "quill: missing file operand\n"},
  };
  for (const auto& c : refused) {
    std::ostringstream err;
    EXPECT_FALSE(parseCheckArguments("quill", c.arguments, err)) << c.arguments.front();
    EXPECT_EQ(err.str(), c.err + tryHelp) << c.arguments.front();
  }
  // The same refusal through `runCheck`: it returns 2 before the dictionary is opened or anything
  // is reported, hence the empty output.
  const CheckRun run = check(kTercet, {"--frobnicate", "x"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quill: unrecognized option '--frobnicate'\n" + tryHelp);
}

// The tally's numbers are the poems that keep the form, those that do not, and those that could
// not be read; the total is their sum, as in 10 + 3 + 1 = 14. The first part is shown even at 0,
// the other two only when they are not 0, and the verb follows the number beside it.
TEST(CheckSummaryTest, CountsEachOutcomeInItsNumber) {
  const struct {
    CheckTally tally;
    const char* line;
  } cases[] = {
      {{2, 0, 0}, "2 poems: 2 keep the form"},
      {{0, 2, 0}, "2 poems: 0 keep the form, 2 do not"},
      {{1, 1, 0}, "2 poems: 1 keeps the form, 1 does not"},
      {{1, 0, 1}, "2 poems: 1 keeps the form, 1 could not be read"},
      {{0, 0, 3}, "3 poems: 0 keep the form, 3 could not be read"},
      {{10, 3, 1}, "14 poems: 10 keep the form, 3 do not, 1 could not be read"},
  };
  for (const auto& c : cases) EXPECT_EQ(summaryLine(c.tally), c.line);
}

// A teacher's folder of three-line poems: the reading rules, each file's verdict in byte order
// of the names, the summary, and the worst status.
TEST(RunCheckTest, AFolderOfPoems) {
  const testing::ScratchDirectory scratch;
  ::mkdir("class", 0755);
  ::mkdir("class/late", 0755);
  testing::writeFile("class/A.POM", kTypedHaiku);
  // The title counts as a line and the blank line after it does not, which makes 1 + 3 = 4 lines.
  testing::writeFile("class/B.POM", std::string("MY HAIKU\r\n\r\n") + kTypedHaiku);
  testing::writeFile("class/C.POM", "");
  testing::writeFile("class/D.POM", "cold wind at the door steam curls on the glass\r\n");
  // The byte \xe9 is followed by a carriage return, so it begins no valid UTF-8 sequence. It
  // stands on the second line, which is the line the reason must name.
  testing::writeFile("class/E.POM", "the first snow\r\nfalls on the caf\xe9\r\n");
  // The length is given because the string would otherwise end at the zero byte: 4 letters, the
  // zero, 4 letters, CR and LF make 11.
  testing::writeFile("class/F.POM", std::string("cold\0wind\r\n", 11));
  // A UTF-8 byte order mark before the first word must not spoil the reading or the count of that
  // word.
  testing::writeFile("class/G.POM", std::string("\xEF\xBB\xBF") + kTypedHaiku);
  // The ending is in lower case and blank lines stand before, between and after the lines of the
  // poem; the file is still found and has three lines. The first of them has 4 syllables, so it
  // fails on its count alone.
  testing::writeFile("class/h.pom", "\r\nwind at the door\r\n\r\nthe kettle hums on the stove\r\n"
                                    "\r\nsteam curls on the glass\r\n\r\n");
  testing::writeFile("class/notes.txt", "not a poem\n");
  // Found only when the folder is checked recursively, so the first run below leaves it out of its
  // 8 poems.
  testing::writeFile("class/late/I.POM", kTypedHaiku);

  // A and G keep the form, B, C, D and h do not, E and F cannot be read: 2 + 4 + 2 = 8. The status
  // is 2 because an unreadable file outranks a poem that fails its form.
  const CheckRun folder = check(kTercet, {"class"});
  EXPECT_EQ(folder.out,
            "class/A.POM: 5-7-5 ok\n"
            "class/B.POM: 4 lines, not 3\n"
            "class/C.POM: 0 lines, not 3\n"
            "class/D.POM: 1 line, not 3\n"
            "class/E.POM: cannot be read: not UTF-8 text (line 2)\n"
            "class/F.POM: cannot be read: not UTF-8 text (line 1)\n"
            "class/G.POM: 5-7-5 ok\n"
            "class/h.pom: 4-7-5 not 5-7-5\n"
            "8 poems: 2 keep the form, 4 do not, 2 could not be read\n");
  EXPECT_EQ(folder.err, "");
  EXPECT_EQ(folder.status, 2);

  // -r stands between the folders yet holds for both, since parsing ends before the run begins.
  // I.POM is reported twice, once for each folder that leads to it, so the total is 1 + 9 = 10
  // with 4 that keep the form. The slash after "class" must not be doubled in the paths.
  const CheckRun recursive = check(kTercet, {"class/late", "-r", "class/"});
  EXPECT_EQ(recursive.status, 2);
  EXPECT_TRUE(recursive.out.starts_with("class/late/I.POM: 5-7-5 ok\nclass/A.POM: 5-7-5 ok\n"))
      << recursive.out;
  EXPECT_NE(recursive.out.find("\nclass/h.pom: 4-7-5 not 5-7-5\nclass/late/I.POM: 5-7-5 ok\n"
                               "10 poems: 4 keep the form, 4 do not, 2 could not be read\n"),
            std::string::npos)
      << recursive.out;

  // One poem, no summary; the status of the worst.
  const CheckRun one = check(kTercet, {"class/A.POM"});
  EXPECT_EQ(one.out, "class/A.POM: 5-7-5 ok\n");
  EXPECT_EQ(one.status, 0);
  // With no unreadable file, one poem that does not keep the form is enough for status 1.
  EXPECT_EQ(check(kTercet, {"class/A.POM", "class/B.POM"}).status, 1);
  // A missing file named on the command line gets its own line with the system's reason, and is
  // counted as a poem in the summary.
  EXPECT_EQ(check(kTercet, {"class/A.POM", "NONE.POM"}).out,
            "class/A.POM: 5-7-5 ok\nNONE.POM: cannot be read: No such file or directory\n"
            "2 poems: 1 keeps the form, 1 could not be read\n");
  // Nothing is written.
  EXPECT_EQ(testing::entries("class"),
            (std::vector<std::string>{"A.POM", "B.POM", "C.POM", "D.POM", "E.POM", "F.POM",
                                      "G.POM", "h.pom", "late", "notes.txt"}));
}

TEST(RunCheckTest, StandardInputAndAFileNamedLikeAnOption) {
  const testing::ScratchDirectory scratch;
  testing::writeFile("-x.POM", kTypedHaiku);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string poem = std::string("\r\n") + kTypedHaiku + "\r\n";
  // The poem is short enough for the pipe to hold it, so the write returns though nobody is
  // reading yet. The writing end is closed next, or the check would wait for more input instead of
  // finding its end.
  ASSERT_EQ(::write(ends[1], poem.data(), poem.size()), static_cast<ssize_t>(poem.size()));
  ::close(ends[1]);
  // "-" means standard input on both sides of "--", because the run recognizes it by its text and
  // not by where it stood. The braces at the end set the system calls and the descriptor to read
  // in place of the real standard input.
  const CheckRun run =
      check(kTercet, {"-", "--", "-x.POM", "-"}, {}, {systemPoemFileCalls(), ends[0]});
  ::close(ends[0]);
  // Standard input read twice: the second time it has ended.
  EXPECT_EQ(run.out,
            "-: 5-7-5 ok\n"
            "-x.POM: 5-7-5 ok\n"
            "-: 0 lines, not 3\n"
            "3 poems: 2 keep the form, 1 does not\n");
  // Input that has ended reads as an empty poem, which has the wrong number of lines but is not
  // unreadable, so the status is 1 and not 2.
  EXPECT_EQ(run.status, 1);
}

// A tree of poems for the reading ahead: 120 files in a folder and one in a folder below it,
// among them poems that keep the form and that do not, an empty one, one that is not UTF-8, one
// with a word only the speech library says, and a FIFO; a "fine" folder for the speech
// library's stand-in.
void writeReadAheadTree(const testing::TempTree& tree) {
  std::filesystem::create_directories(tree / "class/late");
  std::filesystem::create_directory(tree / "fine");
  // The files take these six kinds in rotation, 20 of each. P100.POM therefore holds a poem that
  // keeps the form, and P101.POM one of two lines.
  const std::string kinds[] = {kTypedHaiku, "a\nb\n", "", "caf\xe9\r\n", "a zorbfish\nb\nc\n",
                               std::string("MY HAIKU\r\n\r\n") + kTypedHaiku};
  for (int n = 0; n < 120; ++n) {
    // Numbers from 100 to 219 all have three digits, so the byte order of the names is also their
    // numeric order.
    const std::string name = "class/P" + std::to_string(100 + n) + ".POM";
    testing::writeFile(tree / name, kinds[n % std::size(kinds)]);
  }
  testing::writeFile(tree / "class/late/L.POM", kTypedHaiku);
  // No process ever opens the writing end, so an open that waited for a writer would hang the
  // check, whether in a reader or in its own thread.
  ASSERT_EQ(::mkfifo((tree / "class/FIFO.POM").c_str(), 0644), 0);
}

// The files are read ahead of their judging by threads of the check's own; what is reported is
// what reading each in its turn gives, whatever the number of readers and the format: folders in
// their places, a file named twice, a missing one, a FIFO, standard input between them, and the
// speech library's process started while the readers run.
TEST(RunCheckTest, FilesReadAheadAreReportedAsReadInTheirTurn) {
  const testing::TempTree tree;
  writeReadAheadTree(tree);
  const CheckerSources sources{.espeak = {.library = POEM_ESPEAK_DOUBLE, .data = tree / "fine"}};
  // The same run with `readers`, standard input the poem P100.POM.
  const auto run = [&](const std::vector<std::string>& arguments, std::size_t readers) {
    // Opened anew for each run, because reading moves the offset: a descriptor shared between runs
    // would be at its end for every run after the first.
    const int input = ::open((tree / "class/P100.POM").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(input, 0);
    CheckRun done = check(kTercet, arguments, sources,
                                {.standardInput = input, .readers = readers});
    ::close(input);
    return done;
  };
  for (const char* format : {"--format=text", "--explain", "--format=csv", "--format=json"}) {
    // P101.POM and the "class" folder each come twice, and the files of a folder must be put
    // before the arguments still waiting after it. This makes `folder` insert at the front of the
    // queue while later files may already have been handed to the readers.
    const std::vector<std::string> arguments = {
        format,           tree / "class/P101.POM", "-r", tree / "class", tree / "NONE.POM",
        tree / "class/P101.POM", "-", tree / "class/FIFO.POM", tree / "class/late", tree / "class"};
    // With 0 readers no `PoemReadAhead` is made and each file is read when its turn comes; this
    // run is what the others are compared with.
    const CheckRun inTurn = run(arguments, 0);
    // P219.POM is the last of the 120 files. Finding it shows that the run got through the folder,
    // so that equal outputs below are not merely equally cut short.
    EXPECT_NE(inTurn.out.find("P219.POM"), std::string::npos) << inTurn.out;
    EXPECT_EQ(inTurn.err, "");
    for (const std::size_t readers : {1, 3}) {
      const CheckRun ahead = run(arguments, readers);
      EXPECT_EQ(ahead.out, inTurn.out) << format << ", " << readers;
      EXPECT_EQ(ahead.err, inTurn.err) << format << ", " << readers;
      EXPECT_EQ(ahead.status, inTurn.status) << format << ", " << readers;
    }
  }
}

// A reader that finds the process out of descriptors leaves its file, and the files after it,
// to be read in their turn, as they would have been with no reader.
TEST(RunCheckTest, AReaderShortOfDescriptorsLeavesTheReadingToTheCheck) {
  const testing::TempTree tree;
  writeReadAheadTree(tree);
  // This and the counter are static so that the lambda below can use them without a capture; both
  // are set again at the start of the test.
  static std::thread::id checking;
  checking = std::this_thread::get_id();
  // Atomic because several readers may add to it at the same time.
  static std::atomic<int> refused{0};
  refused = 0;
  PoemFileCalls starved = systemPoemFileCalls();
  // Opens by the thread that runs the test go through, while those by other threads fail with
  // EMFILE. The check then takes a reading marked as starved, stops the reading ahead and reads
  // that file itself, which succeeds.
  starved.open = [](const char* path, int flags) {
    if (std::this_thread::get_id() == checking) return ::open(path, flags);
    ++refused;
    errno = EMFILE;
    return -1;
  };
  const CheckerSources sources{.espeak = {.library = POEM_ESPEAK_DOUBLE, .data = tree / "fine"}};
  const std::vector<std::string> arguments = {"-r", tree / "class"};
  const CheckRun inTurn = check(kTercet, arguments, sources, {.readers = 0});
  // The number of readers must be given here: with calls other than the system's own object, the
  // default is no readers at all, and nothing would be tested.
  const CheckRun ahead = check(kTercet, arguments, sources, {.calls = starved, .readers = 3});
  // Without this the comparison could hold simply because no reader ever tried to open a file.
  EXPECT_GT(refused, 0);
  EXPECT_EQ(ahead.out, inTurn.out);
  EXPECT_EQ(ahead.err, inTurn.err);
  EXPECT_EQ(ahead.status, inTurn.status);
  // As the two outputs are equal, this also shows that the readers' error was not reported for any
  // file.
  EXPECT_EQ(inTurn.out.find("Too many open files"), std::string::npos);
}

// Names and words from the files cannot act on the terminal or forge a verdict, whatever the
// output is.
TEST(RunCheckTest, NamesAndWordsAreShownInTheirVisibleForm) {
  const testing::ScratchDirectory scratch;
  ::mkdir("names", 0755);
  // The name holds the control sequence that sets a terminal's window title, from the escape
  // character to the bell; both must come out as ^[ and ^G.
  testing::writeFile("names/x\x1b]2;NAME-PWNED\a.POM", kTypedHaiku);
  // Printed raw, the newline in this name would leave "names/y.POM: 5-7-5 ok" on a line of its
  // own, just like a real verdict. Shown as ^J it stays on one line with the true verdict.
  testing::writeFile("names/y.POM: 5-7-5 ok\nREAL.POM", "one line\r\n");
  // The name is not valid UTF-8. That makes only its display differ, as \xe9, and the poem in it
  // is still read and judged.
  testing::writeFile("names/caf\xe9.POM", kTypedHaiku);

  EXPECT_EQ(check(kTercet, {"names"}).out,
            "names/caf\\xe9.POM: 5-7-5 ok\n"
            "names/x^[]2;NAME-PWNED^G.POM: 5-7-5 ok\n"
            "names/y.POM: 5-7-5 ok^JREAL.POM: 1 line, not 3\n"
            "3 poems: 2 keep the form, 1 does not\n");
}

// A stream whose writes fail once `room` bytes have gone.
class FullBuffer : public std::streambuf {
 public:
  explicit FullBuffer(std::size_t room) : room_(room) {}

 protected:
  // No buffer is ever set, so each character written comes here and `room_` counts single bytes.
  // Returning eof makes the stream go bad, which is how the report learns that it cannot be
  // written.
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  std::size_t room_;
};

TEST(RunCheckTest, OutputThatCannotBeWrittenIsAFailure) {
  const testing::ScratchDirectory scratch;
  testing::writeFile("A.POM", kTypedHaiku);
  for (const ReportFormat format : {ReportFormat::Text, ReportFormat::Csv, ReportFormat::Json}) {
    // In the text format a verdict on A.POM takes 16 bytes. So 0 fails at the first byte, 10
    // within the first verdict, and 30 within the second, after one has been written whole.
    for (std::size_t room : {0, 10, 30}) {
      FullBuffer full(room);
      std::ostream out(&full);
      std::ostringstream err;
      const char* formats[] = {"--format=text", "--format=csv", "--format=json"};
      const std::vector<std::string> arguments = {formats[static_cast<int>(format)], "A.POM",
                                                  "A.POM"};
      // Calls `runCheck` itself in order to pass the failing stream as its output. The poems keep
      // their form, so the 2 can only come from the writing.
      EXPECT_EQ(runCheck(kTercet, arguments, out, err), 2) << room;
      EXPECT_EQ(err.str(), "quill: cannot write to standard output\n") << room;
    }
  }
}

TEST(RunCheckTest, SaysWhyTheDictionaryCannotBeUsedAndNamesTheMissingPackage) {
  const testing::TempTree tree;
  testing::writeFile(tree / "POEM.POM", "a\nb\nc\n");
  testing::writeFile(tree / "cmudict.table", "PWCMUTB1 but cut short");
  // The first table does not exist and the second is the short one just written, so each gives a
  // reason of its own.
  for (const char* table : {"missing.table", "cmudict.table"}) {
    const CheckRun noDictionary =
        check(kTercet, {tree / "POEM.POM"}, {tree / table, kEspeakLibrary});
    EXPECT_EQ(noDictionary.status, 2);
    // The dictionary is opened before any poem is read, so no verdict can have been written.
    EXPECT_EQ(noDictionary.out, "");
    EXPECT_EQ(noDictionary.err, "quill: --check cannot use the dictionary table " + tree / table +
                                    (table[0] == 'm' ? ": No such file or directory\n"
                                                     : ": it is truncated\n"));
  }

  // espeak-ng is loaded only for a word the dictionary lacks ("zorbfish").
  testing::writeFile(tree / "ZORB.POM", "a zorbfish\nb\nc\n");
  const CheckerSources noEspeak{.espeak = {.library = "libespeak-ng-not-installed.so.1"}};
  // "a", "b" and "c" are all in the dictionary, so the absent library goes unnoticed and the poem
  // gets its ordinary verdict.
  const CheckRun held = check(kTercet, {tree / "POEM.POM"}, noEspeak);
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.out, tree / "POEM.POM" + ": 1-1-1 not 5-7-5\n");
  EXPECT_EQ(held.err, "");
  // The first poem's verdict stays, but no summary follows: the exception leaves the run before
  // the report is ended.
  const CheckRun guessed =
      check(kTercet, {tree / "POEM.POM", tree / "ZORB.POM"}, noEspeak);
  EXPECT_EQ(guessed.status, 2);
  EXPECT_EQ(guessed.out, tree / "POEM.POM" + ": 1-1-1 not 5-7-5\n");
  // Only the beginning is compared, as the rest of the line is the loader's own message, which may
  // differ between systems.
  EXPECT_TRUE(
      guessed.err.starts_with("quill: --check needs the Debian package libespeak-ng1 "
                              "(cannot load libespeak-ng-not-installed.so.1"))
      << guessed.err;
}

// A failure of the speech library is one line and status 2, never a verdict: the files before
// keep theirs, the file at hand and those after get none.
TEST(RunCheckTest, AFailingSpeechLibraryEndsTheCheckWithOneLine) {
  const testing::TempTree tree;
  std::filesystem::create_directory(tree / "crash-at-start");
  std::filesystem::create_directory(tree / "fine");
  testing::writeFile(tree / "COLD.POM", kTypedHaiku);
  testing::writeFile(tree / "ZORB.POM", "a zorbfish\nb\nc\n");
  testing::writeFile(tree / "CRASH.POM", "a zzcrash\nb\nc\n");
  // The library is the same in both cases and the data folder decides when it fails: while loading
  // the voice with "crash-at-start", and only on the word "zzcrash" with "fine".
  const struct {
    const char* data;
    const char* file;
    const char* err;
  } cases[] = {
      {"crash-at-start", "ZORB.POM",
       "quill: --check failed: espeak-ng crashed (Segmentation fault) while loading its English "
       "voice\n"},
      {"fine", "CRASH.POM",
       "quill: --check failed: espeak-ng crashed (Segmentation fault) while saying "
       "\"zzcrash\"\n"},
  };
  for (const auto& c : cases) {
    // COLD.POM stands before and after the failing file. Its words are in the dictionary, so its
    // first verdict needs no speech library; its single appearance in the output shows that the
    // check stopped at the failure.
    const CheckRun run =
        check(kTercet, {tree / "COLD.POM", tree / c.file, tree / "COLD.POM"},
              {.espeak = {.library = POEM_ESPEAK_DOUBLE, .data = tree / c.data}});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, tree / "COLD.POM" + ": 5-7-5 ok\n");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(RunCheckTest, ExplainsASyllableFormWordByWord) {
  const testing::ScratchDirectory scratch;
  // A word with several readings may take whichever one suits the line: "every aged fire" can
  // reach its target as 3 + 1 + 1 = 5. The second line has no such choice, and its 2 + 1 + 1 + 5 =
  // 9 misses the 7.
  testing::writeFile("SNOW.POM",
                     "every aged fire\r\n"  // three words of two readings each
                     "Saoirse sings in 2026\r\n"  // a name the dictionary lacks, a numeral
                     "steam curls on the glass\r\n");
  // A wrong number of lines is settled before the form's verdict is worked out, so --explain has
  // nothing to add beneath this file.
  testing::writeFile("SHORT.POM", "cold wind\r\n");
  const CheckRun run = check(kTercet, {"--explain", "SNOW.POM", "SHORT.POM"});
  EXPECT_EQ(run.out,
            "SNOW.POM: 5-9-5 not 5-7-5\n"
            "  line 1, 5 of 5: every 3 or 2, aged 1 or 2, fire 1 or 2\n"
            "  line 2, 9 of 7: Saoirse 2 [guessed], sings 1, in 1, 2026 5 [twenty twenty-six]\n"
            "  line 3, 5 of 5: steam 1, curls 1, on 1, the 1, glass 1\n"
            "SHORT.POM: 1 line, not 3\n"
            "2 poems: 0 keep the form, 2 do not\n");
}

// CSV and JSON read back by Python's own readers, with the names that text would escape.
using testing::MachineFormatsTest;

TEST_F(MachineFormatsTest, CsvIsOneRowPerFile) {
  EXPECT_EQ(readBack(kTercet, "--format=csv", kCsvRows),
            "['file', 'form', 'verdict', 'counts', 'problems']\n"
            "['a,\"b\"\\nc.POM', 'tercet', 'ok', '5-7-5', '']\n"
            "['BAD.POM', 'tercet', 'unreadable', '', 'not UTF-8 text (line 1)']\n"
            "['caf\\udce9.POM', 'tercet', 'not', '4-7-8', "
            "'line 1 has 4 syllables, not 5; line 3 has 8 syllables, not 5']\n"
            "['RAIN.POM', 'tercet', 'not', '', '11 lines, not 3']\n");
}

TEST_F(MachineFormatsTest, JsonIsAnArrayOfAnObjectPerFile) {
  // The strict decoding fails on any byte that is not UTF-8, so the output as a whole is tested
  // too. `get` is used for the keys an object may lack: counts, lines and a line's target. At most
  // four lines are shown for a poem, and words only where it has three lines.
  const char* const script =
      "import json, sys\n"
      "for poem in json.loads(sys.stdin.buffer.read().decode('utf-8')):\n"
      "  print(ascii([poem['file'], poem['form'], poem['verdict'], poem.get('counts'),\n"
      "              poem['problems']]))\n"
      "  lines = poem.get('lines', [])\n"
      "  for line in lines[:4]:\n"
      "    shown = [line['text'], line['syllables'], line.get('target')]\n"
      "    if len(lines) == 3:\n"
      "      shown.append([(w['word'], w['syllables'], w['source']) for w in line['words']])\n"
      "    print(' ', ascii(shown))\n"
      "  if len(lines) > 4: print(' ', len(lines) - 4, 'lines more')\n";
  // The byte that is not UTF-8 becomes U+FFFD here, since JSON text must be valid UTF-8. RAIN.POM
  // has no counts for its form, yet its lines are still counted for this format: 4 are shown and
  // 11 - 4 = 7 are left. Its fourth line lies beyond the form's three and so has no target.
  EXPECT_EQ(readBack(kTercet, "--format=json", script),
            "['a,\"b\"\\nc.POM', 'tercet', 'ok', '5-7-5', []]\n"
            "  ['cold wind at the door', 5, 5, [('cold', [1], 'dictionary'), ('wind', [1], "
            "'dictionary'), ('at', [1], 'dictionary'), ('the', [1], 'dictionary'), ('door', [1], "
            "'dictionary')]]\n"
            "  ['the kettle hums on the stove', 7, 7, [('the', [1], 'dictionary'), ('kettle', "
            "[2], 'dictionary'), ('hums', [1], 'dictionary'), ('on', [1], 'dictionary'), ('the', "
            "[1], 'dictionary'), ('stove', [1], 'dictionary')]]\n"
            "  ['steam curls on the glass', 5, 5, [('steam', [1], 'dictionary'), ('curls', [1], "
            "'dictionary'), ('on', [1], 'dictionary'), ('the', [1], 'dictionary'), ('glass', "
            "[1], 'dictionary')]]\n"
            "['BAD.POM', 'tercet', 'unreadable', None, ['not UTF-8 text (line 1)']]\n"
            "['caf\\ufffd.POM', 'tercet', 'not', '4-7-8', "
            "['line 1 has 4 syllables, not 5', 'line 3 has 8 syllables, not 5']]\n"
            "  ['wind at the door', 4, 5, [('wind', [1], 'dictionary'), ('at', [1], "
            "'dictionary'), ('the', [1], 'dictionary'), ('door', [1], 'dictionary')]]\n"
            "  ['the kettle hums on the stove', 7, 7, [('the', [1], 'dictionary'), ('kettle', "
            "[2], 'dictionary'), ('hums', [1], 'dictionary'), ('on', [1], 'dictionary'), ('the', "
            "[1], 'dictionary'), ('stove', [1], 'dictionary')]]\n"
            "  ['Saoirse in 2026', 8, 5, [('Saoirse', [2], 'guessed'), ('in', [1], 'dictionary'), "
            "('2026', [5], 'numeral')]]\n"
            "['RAIN.POM', 'tercet', 'not', None, ['11 lines, not 3']]\n"
            "  ['Morning opens slowly in the rain', 9, 5]\n"
            "  ['the garden wall is grey with stone', 8, 7]\n"
            "  ['and every leaf holds a little light', 9, 5]\n"
            "  ['a kettle sings, a window fills with light;', 10, None]\n"
            "  7 lines more\n");
}

}  // namespace
}  // namespace poem
