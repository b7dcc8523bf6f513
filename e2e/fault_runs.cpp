// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/fault_runs.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "workbench/poem_file.hpp"

namespace poem::e2e {

using testing::DirectoryOp;
using testing::FakePlatform;
using testing::PrinterOp;
using testing::SuiteProgram;

// Builds the scripts, poem files and injected failures for whole dialogues, runs them on a fake
// platform and judges what is left. The expect functions follow one path: for each case they make
// a fresh platform, call runStopped, then compare the returned Stop and the platform's directory
// with what is expected. Failures are set on the platform before that call, while files and signal
// go in as arguments because runStopped overwrites both. Whether RESCUE.POM is already among those
// files decides the name a rescue must get.
std::vector<Fault> faults() {
  // The returned function captures op by value, since it is called long after this helper has
  // returned.
  auto directory = [](DirectoryOp op) {
    return [op](FakePlatform& p) { p.directory.failAt = op; };
  };
  auto printer = [](PrinterOp op) { return [op](FakePlatform& p) { p.printer.failAt = op; }; };
  auto nothing = [](FakePlatform&) {};
  return {
      {"keeping the poem replaced", "C\nA\n", "POEM\n", directory(DirectoryOp::Keep),
       Failed::Filing},
      {"create", "C\nA\n", "POEM\n", directory(DirectoryOp::Create), Failed::Filing},
      {"write", "C\nA\n", "POEM\n", directory(DirectoryOp::Write), Failed::Filing},
      {"flush", "C\nA\n", "POEM\n", directory(DirectoryOp::Flush), Failed::Filing},
      {"rename", "C\nA\n", "POEM\n", directory(DirectoryOp::Rename), Failed::Filing},
      {"open", "C\nB\n", "POEM\n", directory(DirectoryOp::Open), Failed::Reading},
      {"open of a missing file", "C\nB\n", "NOSUCH\n", nothing, Failed::Finding},
      {"read", "C\nB\n", "POEM\n", directory(DirectoryOp::Read), Failed::Reading},
      {"short file", "C\nB\n", "SHORT\n", nothing, Failed::Reading},
      {"list", "C\nC\n", "\n", directory(DirectoryOp::List), Failed::Cataloguing},
      {"printer start", "", "D\n", printer(PrinterOp::Open), Failed::Printing},
      {"printer write", "", "D\n", printer(PrinterOp::Write), Failed::Printing},
      {"printer exit status", "", "D\n", printer(PrinterOp::Close), Failed::Printing},
      {"program start", "", "F\n", [](FakePlatform& p) { p.starter.missing = {"MENU"}; },
       Failed::StartingMenu},
  };
}

// For three lines, POEM.POM gets three rows and SHORT.POM two; for one line, SHORT.POM is empty.
std::map<std::string, std::string> filesBefore(int lineCount) {
  std::string whole;
  std::string shorter;
  for (int n = 1; n <= lineCount; ++n) {
    whole += "filed line " + std::to_string(n) + ", kept\r\n";
    if (n < lineCount) shorter += "short " + std::to_string(n) + "\r\n";
  }
  return {{"POEM.POM", whole}, {"SHORT.POM", shorter}};
}

void prepare(FakePlatform& platform, int lineCount, const Fault* fault) {
  platform.directory.files = filesBefore(lineCount);
  if (fault) fault->inject(platform);
}

// With no failure set the optional is empty and equals none of these, giving false. Keep is left
// out because it concerns a poem being replaced, and a rescue takes a new name.
bool failsCreation(const FakePlatform& platform) {
  const std::optional<DirectoryOp> op = platform.directory.failAt;
  return op == DirectoryOp::Create || op == DirectoryOp::Write || op == DirectoryOp::Flush ||
         op == DirectoryOp::Rename;
}

std::string toEditorWithKeptOne(const PoemProgram& program) {
  return std::string(program.drive.toEditor) + "B\n1\nY\nkept one\n\n";
}

// The second script goes on from the first by filing the poem as MINE, then gives whatever answers
// the program still wants after filing, such as mizello's extra RETURN.
std::vector<Stopped> stoppedInTheEditor(const SuiteProgram& program) {
  const PoemProgram& described = program.description;
  const std::string name(described.name);
  const std::string toEditor = toEditorWithKeptOne(described);
  return {
      {name + " in the editor", toEditor, true},
      {name + " with its poem just filed",
       toEditor + "C\nA\nMINE\n" + std::string(described.drive.afterFiling), false},
  };
}

// The dialogue writes the poem through the pointer to stop.poem, so it can still be read after an
// exception has ended the run. A dialogue that returns normally leaves both optionals empty; an
// exception of another type passes through to the test.
Stop runStopped(const SuiteProgram& program, FakePlatform& platform,
                const std::map<std::string, std::string>& files, int signal) {
  platform.directory.files = files;
  platform.io.signal = signal;
  Stop stop;
  std::ostringstream err;
  testing::FirstLine random;
  try {
    program.runDialogue({platform.services(), random, err, &stop.poem});
  } catch (const Interrupted& interrupted) {
    stop.interrupted = interrupted;
  } catch (const EndOfInput& ended) {
    stop.ended = ended;
  }
  return stop;
}

std::map<std::string, std::string> filesWithARescue(int lineCount) {
  std::map<std::string, std::string> files = filesBefore(lineCount);
  // Occupies the first rescue name, so a new rescue has to choose RESCUE2.POM, and overwriting
  // this one would show in the comparison.
  files["RESCUE.POM"] = "an earlier rescue\r\n";
  return files;
}

void expectRescueOnSignal(const SuiteProgram& program, const std::vector<Stopped>& runs) {
  const int lineCount = program.description.lineCount;
  const std::string name(program.description.name);
  for (const Stopped& run : runs) {
    // The same run ended by its input instead: the files as they stood when the signal came.
    FakePlatform unstopped(run.script);
    const Stop ended = runStopped(program, unstopped, filesWithARescue(lineCount), 0);
    // A failed ASSERT returns from the whole function, so the remaining runs are not tried.
    ASSERT_FALSE(ended.interrupted) << run.where;

    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
      FakePlatform platform(run.script);
      const Stop stop = runStopped(program, platform, filesWithARescue(lineCount), signal);
      ASSERT_TRUE(stop.interrupted) << run.where;
      EXPECT_EQ(stop.interrupted->signal, signal) << run.where;
      EXPECT_EQ(stop.poem, ended.poem) << run.where;
      EXPECT_EQ(platform.transcript(), unstopped.transcript()) << run.where;
      // Starts from what the unsignalled run left, not from the initial files, because a script
      // may itself have filed MINE.
      std::map<std::string, std::string> expected = unstopped.directory.files;
      if (run.unsaved) {
        // Spelled out by hand instead of calling the encoder: the lines "a" and "" must give "a",
        // CR LF, CR LF.
        std::string bytes;
        for (const std::string& line : stop.poem) bytes += line + "\r\n";
        expected["RESCUE2.POM"] = bytes;
        EXPECT_EQ(stop.interrupted->note, name + ": the poem was saved as RESCUE2.POM")
            << run.where;
      } else {
        EXPECT_EQ(stop.interrupted->note, "") << run.where;
      }
      EXPECT_EQ(platform.directory.files, expected) << run.where;
    }
  }
}

void expectFailedRescueChangesNothing(const SuiteProgram& program,
                                      const std::vector<Stopped>& runs) {
  const int lineCount = program.description.lineCount;
  const std::string name(program.description.name);
  for (const Stopped& run : runs) {
    // A poem already filed needs no rescue, and that script's own filing would run into the
    // injected failure first.
    if (!run.unsaved) continue;
    for (const DirectoryOp op :
         {DirectoryOp::Create, DirectoryOp::Write, DirectoryOp::Flush, DirectoryOp::Rename}) {
      FakePlatform platform(run.script);
      platform.directory.failAt = op;
      const Stop stop = runStopped(program, platform, filesWithARescue(lineCount), SIGTERM);
      ASSERT_TRUE(stop.interrupted) << run.where;
      EXPECT_EQ(stop.interrupted->note, name + ": the poem could not be saved: injected failure")
          << run.where;
      // These scripts file nothing themselves, so the starting files are the right expectation,
      // with no partial RESCUE2.POM among them.
      EXPECT_EQ(platform.directory.files, filesWithARescue(lineCount)) << run.where;
    }
  }
}

void expectRescueAtTheEndOfATerminal(const SuiteProgram& program,
                                     const std::vector<Stopped>& runs) {
  const int lineCount = program.description.lineCount;
  const std::string name(program.description.name);
  for (const Stopped& run : runs) {
    std::map<std::string, std::string> byTheScript;  // what the run itself leaves
    // The order matters: the run without a terminal fills byTheScript, which the terminal run is
    // then measured against.
    for (const bool terminal : {false, true}) {
      FakePlatform platform(run.script, false, terminal);
      const Stop stop = runStopped(program, platform, filesWithARescue(lineCount), 0);
      const std::optional<EndOfInput>& end = stop.ended;
      const std::string where = run.where + (terminal ? ", on a terminal" : "");
      ASSERT_TRUE(end) << where;
      EXPECT_EQ(end->fromTerminal, terminal) << where;
      if (!terminal) byTheScript = platform.directory.files;
      std::map<std::string, std::string> expected = byTheScript;
      if (terminal && run.unsaved) {
        expected["RESCUE2.POM"] = encodePoemFile(stop.poem);
        EXPECT_EQ(end->note, name + ": the poem was saved as RESCUE2.POM") << where;
      } else {
        EXPECT_EQ(end->note, "") << where;
      }
      EXPECT_EQ(platform.directory.files, expected) << where;
    }
  }
}

std::vector<TypedRow> typedInTheEditor(const SuiteProgram& program) {
  const std::string name(program.description.name);
  const std::string toEditor = toEditorWithKeptOne(program.description);
  return {
      {name + " rewriting a line in the editor", toEditor + "B\n2\nY\n", "a new tw", true},
      {name + " typing a menu letter", toEditor, "F", false},
      {name + " typing a title", toEditor + "C\nA\n", "TITL", false},
  };
}

void expectTypedRowInTheRescue(const SuiteProgram& program, const std::vector<TypedRow>& rows) {
  for (const TypedRow& c : rows) {
    // For the poem line the oracle answers "a new tw" with RETURN; for the menu letter and the
    // title it leaves the row out, as if never typed.
    FakePlatform unstopped(c.script + (c.poemLine ? c.row + "\n" : ""));
    const Stop ended = runStopped(program, unstopped, {}, 0);
    ASSERT_FALSE(ended.interrupted) << c.where;

    FakePlatform platform(c.script + c.row);
    const Stop stop = runStopped(program, platform, {}, SIGHUP);
    ASSERT_TRUE(stop.interrupted) << c.where;
    EXPECT_EQ(stop.interrupted->typed, c.row) << c.where;
    EXPECT_EQ(stop.poem, ended.poem) << c.where;
    // The directory began empty, so the rescue takes the plain name RESCUE.POM and must be the
    // only file; a title that had acted would add another.
    EXPECT_EQ(platform.directory.files,
              (std::map<std::string, std::string>{{"RESCUE.POM", encodePoemFile(ended.poem)}}))
        << c.where;
    // F at the editor menu starts another program, so an empty list of attempts shows that the
    // typed letter did not act.
    EXPECT_TRUE(platform.starter.attempts.empty()) << c.where;
  }
}

}  // namespace poem::e2e
