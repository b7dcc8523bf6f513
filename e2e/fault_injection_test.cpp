// SPDX-License-Identifier: GPL-3.0-or-later
// Both whole programs over the platform doubles, with one failure injected at each operation the
// workbench performs. trivola must leave through its error exit at once: an unsaved poem rescued,
// MENU.EXE started once, nothing more printed. mizello must say what failed, pause and show its editor menu again with
// the poem as it was. A poem file that was there before must be there unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "mizello/mizello.hpp"
#include "testing/dialogue.hpp"
#include "testing/in_process.hpp"
#include "testing/mizello_screens.hpp"
#include "trivola/trivola.hpp"
#include "workbench/poem_file.hpp"

namespace poem {
namespace {

using testing::DirectoryOp;
using testing::FakePlatform;
using testing::PrinterOp;

// One injected failure: the answers that lead from the editor menu to the prompt whose answer
// sets off the failing operation, that answer, and how the platform is made to fail.
struct Fault {
  const char* operation;
  std::string toPrompt;
  std::string failingAnswer;
  std::function<void(FakePlatform&)> inject;
  // What trivola prints after that answer and before the operation fails.
  std::string trivolaBeforeFailure;
  // mizello's report of the failure.
  std::string report;
};

const std::string kFiled = "That poem could not be filed.";
const std::string kNotFound = "That poem could not be found.";
const std::string kNotRead = "That poem could not be read.";

std::vector<Fault> faults() {
  auto directory = [](DirectoryOp op) {
    return [op](FakePlatform& p) { p.directory.failAt = op; };
  };
  auto printer = [](PrinterOp op) { return [op](FakePlatform& p) { p.printer.failAt = op; }; };
  auto nothing = [](FakePlatform&) {};
  return {
      {"keeping the poem replaced", "C\nA\n", "POEM\n", directory(DirectoryOp::Keep), "", kFiled},
      {"create", "C\nA\n", "POEM\n", directory(DirectoryOp::Create), "", kFiled},
      {"write", "C\nA\n", "POEM\n", directory(DirectoryOp::Write), "", kFiled},
      {"flush", "C\nA\n", "POEM\n", directory(DirectoryOp::Flush), "", kFiled},
      {"rename", "C\nA\n", "POEM\n", directory(DirectoryOp::Rename), "", kFiled},
      {"open", "C\nB\n", "POEM\n", directory(DirectoryOp::Open), "", kNotRead},
      {"open of a missing file", "C\nB\n", "NOSUCH\n", nothing, "", kNotFound},
      {"read", "C\nB\n", "POEM\n", directory(DirectoryOp::Read), "", kNotRead},
      {"short file", "C\nB\n", "SHORT\n", nothing, "", kNotRead},
      {"list", "C\nC\n", "\n", directory(DirectoryOp::List), "\n",
       "The catalog could not be read."},
      {"printer start", "", "D\n", printer(PrinterOp::Open), "", "The poem could not be printed."},
      {"printer write", "", "D\n", printer(PrinterOp::Write), "\n\n",
       "The poem could not be printed."},
      {"printer exit status", "", "D\n", printer(PrinterOp::Close), "\n\n",
       "The poem could not be printed."},
      {"program start", "", "F\n", [](FakePlatform& p) { p.starter.missing = {"MENU"}; }, "",
       "The main menu could not be started."},
  };
}

// The poem files in the directory before each run: a whole poem titled POEM and one that ends a
// line too early titled SHORT.
std::map<std::string, std::string> filesBefore(int lineCount) {
  std::string whole;
  std::string shorter;
  for (int n = 1; n <= lineCount; ++n) {
    whole += "filed line " + std::to_string(n) + ", kept\r\n";
    if (n < lineCount) shorter += "short " + std::to_string(n) + "\r\n";
  }
  return {{"POEM.POM", whole}, {"SHORT.POM", shorter}};
}

// The answers that open the editor and put a line into its poem.
const std::string kTrivolaToEditor = "ED\nB\n1\nY\nkept one\n\n";
const std::string kMizelloToEditor = "Pat\nED\nB\n1\nY\nkept one\n\n";

struct TrivolaOutcome {
  std::string transcript;
  std::string err;
  int status = -1;
  bool endedByInput = false;
};

// A platform with the poem files of filesBefore, failing as `fault` says (if given).
void prepare(FakePlatform& platform, int lineCount, const Fault* fault) {
  platform.directory.files = filesBefore(lineCount);
  if (fault) fault->inject(platform);
}

TrivolaOutcome runTrivolaOn(FakePlatform& platform) {
  std::ostringstream err;
  TrivolaOutcome outcome;
  try {
    outcome.status = runTrivola(platform.services(), err);
  } catch (const EndOfInput&) {
    outcome.endedByInput = true;
  }
  outcome.transcript = platform.transcript();
  outcome.err = err.str();
  return outcome;
}

// The bytes of the poem kTrivolaToEditor leaves in the editor.
std::string keptOnePoem() {
  std::string bytes = "kept one\r\n";
  for (int n = 2; n <= kTrivolaLines; ++n) bytes += "\r\n";
  return bytes;
}

// True when the fault also fails the rescue file's creation.
bool failsCreation(const FakePlatform& platform) {
  const std::optional<DirectoryOp> op = platform.directory.failAt;
  return op == DirectoryOp::Create || op == DirectoryOp::Write || op == DirectoryOp::Flush ||
         op == DirectoryOp::Rename;
}

TEST(TrivolaFaults, EveryFailureEndsInOneStartOfMenuExeWithNothingPrintedAfterIt) {
  // The error exit stays armed after Run Program Again cleared the run, poem and all.
  std::vector<std::string> roads = {kTrivolaToEditor, kTrivolaToEditor + "E\nED\n"};
  for (const std::string& road : roads) {
    const bool unsaved = road == kTrivolaToEditor;
    for (const Fault& fault : faults()) {
      const std::string where = std::string(fault.operation) +
                                (unsaved ? "" : ", after Run Program Again");
      const std::string cut = road + fault.toPrompt;
      FakePlatform first(cut);
      prepare(first, kTrivolaLines, nullptr);
      const TrivolaOutcome before = runTrivolaOn(first);
      ASSERT_TRUE(before.endedByInput) << where;

      FakePlatform platform(cut + fault.failingAnswer + "\nA\n\nQ\ny\n");
      prepare(platform, kTrivolaLines, &fault);
      const TrivolaOutcome failed = runTrivolaOn(platform);
      EXPECT_FALSE(failed.endedByInput) << where << ": the dialogue went on after the failure";
      EXPECT_EQ(failed.status, 0) << where;
      EXPECT_EQ(failed.transcript,
                before.transcript + fault.failingAnswer + fault.trivolaBeforeFailure)
          << where;
      EXPECT_EQ(platform.starter.started, std::vector<std::string>{"MENU.EXE"}) << where;
      const std::vector<std::string> attempts = fault.failingAnswer == "F\n"
                                                    ? std::vector<std::string>{"MENU", "MENU.EXE"}
                                                    : std::vector<std::string>{"MENU.EXE"};
      EXPECT_EQ(platform.starter.attempts, attempts) << where;
      // The unsaved poem is rescued first, where the fault lets a new file be made.
      std::map<std::string, std::string> files = filesBefore(kTrivolaLines);
      std::string err;
      if (unsaved && failsCreation(platform)) {
        err = "trivola: the poem could not be saved: injected failure\n";
      } else if (unsaved) {
        err = "trivola: the poem was saved as RESCUE.POM\n";
        files["RESCUE.POM"] = keptOnePoem();
      }
      EXPECT_EQ(failed.err, err) << where;
      EXPECT_EQ(platform.directory.files, files) << where;
      EXPECT_EQ(platform.printer.received, "") << where;
    }
  }
}

TEST(TrivolaFaults, WithoutMenuExeTheErrorExitSaysSoOnceAndEndsWith127) {
  const Fault fault = faults().front();
  FakePlatform platform(kTrivolaToEditor + fault.toPrompt + fault.failingAnswer + "Q\ny\n");
  prepare(platform, kTrivolaLines, &fault);
  platform.starter.missing = {"MENU.EXE"};
  const TrivolaOutcome failed = runTrivolaOn(platform);
  EXPECT_FALSE(failed.endedByInput);
  EXPECT_EQ(failed.status, 127);
  const std::string rescued = "trivola: the poem was saved as RESCUE.POM\n";
  EXPECT_EQ(failed.err.substr(0, rescued.size()), rescued);
  EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 2) << failed.err;
  EXPECT_EQ(platform.starter.attempts, std::vector<std::string>{"MENU.EXE"});
  std::map<std::string, std::string> files = filesBefore(kTrivolaLines);
  files["RESCUE.POM"] = keptOnePoem();
  EXPECT_EQ(platform.directory.files, files);
}

using testing::FirstLine;

TEST(MizelloFaults, EveryFailureIsReportedThenTheEditorComesBackWithThePoemUnchanged) {
  for (const Fault& fault : faults()) {
    const std::string cut = kMizelloToEditor + fault.toPrompt;
    FakePlatform first(cut);
    prepare(first, kMizelloLines, nullptr);
    FirstLine random;
    EXPECT_THROW(runMizello(first.services(), random), EndOfInput) << fault.operation;
    const std::string before = first.transcript();

    FakePlatform platform(cut + fault.failingAnswer + "\nA\n\n");
    prepare(platform, kMizelloLines, &fault);
    Mizello mizello(platform.services(), random);
    EXPECT_THROW(mizello.run(), EndOfInput) << fault.operation;

    const std::string transcript = platform.transcript();
    ASSERT_EQ(transcript.substr(0, before.size()), before) << fault.operation;
    std::string after = transcript.substr(before.size());
    ASSERT_EQ(after.rfind(fault.failingAnswer, 0), 0u) << fault.operation << ":\n" << after;
    after.erase(0, fault.failingAnswer.size());
    after.erase(0, after.find_first_not_of('\n'));  // the empty lines the screen had begun with
    const std::string reported = fault.report + "\n" + "       <Press RETURN to continue>\n" +
                                 "\n" + testing::mizello::editorMenu("A");
    EXPECT_EQ(after.substr(0, reported.size()), reported) << fault.operation << ":\n" << after;
    EXPECT_NE(after.find("\n1--kept one\n2--\n3--\n"), std::string::npos)
        << fault.operation << ":\n"
        << after;

    EXPECT_EQ(mizello.state().haikuLines.lines(), (std::vector<std::string>{"kept one", "", ""}))
        << fault.operation;
    EXPECT_EQ(platform.directory.files, filesBefore(kMizelloLines)) << fault.operation;
    EXPECT_EQ(platform.printer.received, "") << fault.operation;
    EXPECT_TRUE(platform.starter.started.empty()) << fault.operation;
  }
}

// A run that an ending signal stops where its script is used up.
struct Stopped {
  const char* where;
  bool trivola;  // else mizello
  std::string script;
  bool unsaved;  // the poem then holds text not yet filed
};

std::vector<Stopped> stoppedRuns() {
  const std::string trivolaWords = "N\n" + std::string(16, '\n') + "sun\nrain\nwind\n\nY\n";
  return {
      {"trivola writing its second line", true, trivolaWords + "first line\nY\n", true},
      {"trivola in the editor", true, kTrivolaToEditor, true},
      {"trivola with its poem just filed", true, kTrivolaToEditor + "C\nA\nMINE\n", false},
      {"trivola with a poem just retrieved", true, kTrivolaToEditor + "C\nB\nPOEM\n\n", false},
      {"trivola at its start", true, "", false},
      {"mizello writing its second line", false, "Pat\nN\nspring\n3\nmy first\n", true},
      {"mizello in the editor", false, kMizelloToEditor, true},
      {"mizello with its poem just filed", false, kMizelloToEditor + "C\nA\nMINE\n\n", false},
  };
}

// How a stopped run ended, and its poem then.
struct Stop {
  std::optional<Interrupted> interrupted;
  std::optional<EndOfInput> ended;
  std::vector<std::string> poem;
};

// Runs `run` on `platform`, whose directory holds `files`; with `signal`, that signal has come
// by the time the script is used up.
Stop runStopped(const Stopped& run, FakePlatform& platform,
                const std::map<std::string, std::string>& files, int signal) {
  platform.directory.files = files;
  platform.io.signal = signal;
  Stop stop;
  auto go = [&stop](auto& dialogue, const Poem& poem) {
    try {
      dialogue.run();
    } catch (const Interrupted& interrupted) {
      stop.interrupted = interrupted;
    } catch (const EndOfInput& ended) {
      stop.ended = ended;
    }
    stop.poem = poem.lines();
  };
  if (run.trivola) {
    std::ostringstream err;
    Trivola trivola(platform.services(), err);
    go(trivola, trivola.state().poemLines);
  } else {
    FirstLine random;
    Mizello mizello(platform.services(), random);
    go(mizello, mizello.state().haikuLines);
  }
  return stop;
}

std::map<std::string, std::string> filesWithARescue(int lineCount) {
  std::map<std::string, std::string> files = filesBefore(lineCount);
  files["RESCUE.POM"] = "an earlier rescue\r\n";
  return files;
}

TEST(RescueOnSignal, AnUnsavedPoemIsFiledUnderANewNameAndNothingElseChanges) {
  for (const Stopped& run : stoppedRuns()) {
    const int lineCount = run.trivola ? kTrivolaLines : kMizelloLines;
    const std::string program = run.trivola ? "trivola" : "mizello";
    // The same run ended by its input instead: the files as they stood when the signal came.
    FakePlatform unstopped(run.script);
    const Stop ended = runStopped(run, unstopped, filesWithARescue(lineCount), 0);
    ASSERT_FALSE(ended.interrupted) << run.where;

    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
      FakePlatform platform(run.script);
      const Stop stop = runStopped(run, platform, filesWithARescue(lineCount), signal);
      ASSERT_TRUE(stop.interrupted) << run.where;
      EXPECT_EQ(stop.interrupted->signal, signal) << run.where;
      EXPECT_EQ(stop.poem, ended.poem) << run.where;
      EXPECT_EQ(platform.transcript(), unstopped.transcript()) << run.where;
      std::map<std::string, std::string> expected = unstopped.directory.files;
      if (run.unsaved) {
        std::string bytes;
        for (const std::string& line : stop.poem) bytes += line + "\r\n";
        expected["RESCUE2.POM"] = bytes;
        EXPECT_EQ(stop.interrupted->note, program + ": the poem was saved as RESCUE2.POM")
            << run.where;
      } else {
        EXPECT_EQ(stop.interrupted->note, "") << run.where;
      }
      EXPECT_EQ(platform.directory.files, expected) << run.where;
    }
  }
  // What the composition rows rescue: the lines written so far.
  FakePlatform platform(stoppedRuns()[0].script);
  EXPECT_EQ(runStopped(stoppedRuns()[0], platform, {}, SIGHUP).poem[0], "first line");
}

TEST(RescueOnSignal, ARescueThatFailsAtAnyStepLeavesEveryFileAsItWas) {
  for (const Stopped& run : stoppedRuns()) {
    if (!run.unsaved) continue;
    const int lineCount = run.trivola ? kTrivolaLines : kMizelloLines;
    const std::string program = run.trivola ? "trivola" : "mizello";
    for (const DirectoryOp op :
         {DirectoryOp::Create, DirectoryOp::Write, DirectoryOp::Flush, DirectoryOp::Rename}) {
      FakePlatform platform(run.script);
      platform.directory.failAt = op;
      const Stop stop = runStopped(run, platform, filesWithARescue(lineCount), SIGTERM);
      ASSERT_TRUE(stop.interrupted) << run.where;
      EXPECT_EQ(stop.interrupted->note, program + ": the poem could not be saved: injected failure")
          << run.where;
      EXPECT_EQ(platform.directory.files, filesWithARescue(lineCount)) << run.where;
    }
  }
}

// The row being typed when the signal comes: a run whose script ends in it without a newline.
// The oracle is the same run with the row ended by RETURN and the input ending at the next
// prompt: a poem line's row is in the rescue as if it had been answered. A row that answers
// anything else (a menu letter, a title) is not, nor does it act: the oracle is the run without it.
TEST(RescueOnSignal, TheRowBeingTypedForAPoemLineIsInTheRescue) {
  const std::string trivolaWords = "N\n" + std::string(16, '\n') + "sun\nrain\nwind\n\nY\n";
  std::string toLineTen = trivolaWords;
  for (int n = 1; n <= 9; ++n) toLineTen += "line " + std::to_string(n) + "\nY\n";
  const struct {
    const char* where;
    bool trivola;
    std::string script;
    std::string row;
    bool poemLine;
  } cases[] = {
      {"trivola writing its second line", true, trivolaWords + "first line\nY\n", "half a li",
       true},
      {"trivola writing it again", true, trivolaWords + "first line\nN\n", "the first, aga",
       true},
      {"trivola writing line ten's first half", true, toLineTen, "ten, h", true},
      {"trivola writing line eleven's second half", true,
       toLineTen + "ten a\nY\nten b\nY\neleven a\nY\n", "eleven b, half", true},
      {"trivola rewriting a line in the editor", true, kTrivolaToEditor + "B\n2\nY\n", "a new tw",
       true},
      {"trivola typing a menu letter", true, kTrivolaToEditor, "F", false},
      {"trivola typing a title", true, kTrivolaToEditor + "C\nA\n", "TITL", false},
      {"mizello writing its second line", false, "Pat\nN\nspring\n3\nmy first\n", "my sec",
       true},
      {"mizello rewriting a line in the editor", false, kMizelloToEditor + "B\n3\nY\n",
       "three, hal", true},
      {"mizello typing a menu letter", false, kMizelloToEditor, "F", false},
  };
  for (const auto& c : cases) {
    const Stopped oracleRun{c.where, c.trivola, c.script + (c.poemLine ? c.row + "\n" : ""), true};
    FakePlatform unstopped(oracleRun.script);
    const Stop ended = runStopped(oracleRun, unstopped, {}, 0);
    ASSERT_FALSE(ended.interrupted) << c.where;

    const Stopped run{c.where, c.trivola, c.script + c.row, true};
    FakePlatform platform(run.script);
    const Stop stop = runStopped(run, platform, {}, SIGHUP);
    ASSERT_TRUE(stop.interrupted) << c.where;
    EXPECT_EQ(stop.interrupted->typed, c.row) << c.where;
    EXPECT_EQ(stop.poem, ended.poem) << c.where;
    EXPECT_EQ(platform.directory.files,
              (std::map<std::string, std::string>{{"RESCUE.POM", encodePoemFile(ended.poem)}}))
        << c.where;
    EXPECT_TRUE(platform.starter.attempts.empty()) << c.where;
  }
}

// Input that ends on a terminal (Ctrl-D) rescues an unsaved poem and says so; input from a file
// or a pipe that ends is a script that ended: nothing is filed.
TEST(RescueAtTheEndOfInput, OnlyATerminalsEndRescuesTheUnsavedPoem) {
  for (const Stopped& run : stoppedRuns()) {
    const int lineCount = run.trivola ? kTrivolaLines : kMizelloLines;
    const std::string program = run.trivola ? "trivola" : "mizello";
    std::map<std::string, std::string> byTheScript;  // what the run itself leaves
    for (const bool terminal : {false, true}) {
      FakePlatform platform(run.script, false, terminal);
      const Stop stop = runStopped(run, platform, filesWithARescue(lineCount), 0);
      const std::optional<EndOfInput>& end = stop.ended;
      const std::string where = std::string(run.where) + (terminal ? ", on a terminal" : "");
      ASSERT_TRUE(end) << where;
      EXPECT_EQ(end->fromTerminal, terminal) << where;
      if (!terminal) byTheScript = platform.directory.files;
      std::map<std::string, std::string> expected = byTheScript;
      if (terminal && run.unsaved) {
        expected["RESCUE2.POM"] = encodePoemFile(stop.poem);
        EXPECT_EQ(end->note, program + ": the poem was saved as RESCUE2.POM") << where;
      } else {
        EXPECT_EQ(end->note, "") << where;
      }
      EXPECT_EQ(platform.directory.files, expected) << where;
    }
  }
}

}  // namespace
}  // namespace poem
