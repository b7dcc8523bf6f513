// SPDX-License-Identifier: GPL-3.0-or-later
// trivola's dialogue over the platform doubles with one failure injected at each operation the
// workbench performs (e2e/fault_runs.hpp): it must leave through its error exit at once, an
// unsaved poem rescued, MENU.EXE started once, nothing more printed; a poem file that was there
// before must be there unchanged. And the runs stopped in its own dialogue, before the editor.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/fault_runs.hpp"
#include "trivola/trivola.hpp"

namespace poem::e2e {
namespace {

using testing::FakePlatform;

const testing::SuiteProgram& trivola() { return testing::suiteProgram("trivola"); }

// The answers that open the editor and put a line into its poem.
const std::string kTrivolaToEditor = toEditorWithKeptOne(trivola().description);

// What trivola prints after the failing answer and before the operation fails: the empty lines
// that begin the catalog and the hard copy.
std::string beforeFailure(const Fault& fault) {
  const std::map<std::string, std::string> printed = {
      {"list", "\n"}, {"printer write", "\n\n"}, {"printer exit status", "\n\n"}};
  const auto found = printed.find(fault.operation);
  return found == printed.end() ? "" : found->second;
}

struct TrivolaOutcome {
  std::string transcript;
  std::string err;
  int status = -1;
  bool endedByInput = false;
};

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
      EXPECT_EQ(failed.transcript, before.transcript + fault.failingAnswer + beforeFailure(fault))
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

// From the start, without instructions and past the sample, to the key words taken.
const std::string kTrivolaWords = "N\n" + std::string(16, '\n') + "sun\nrain\nwind\n\nY\n";

// trivola's own runs stopped by a signal: in its composition, after a retrieval, at its start.
std::vector<Stopped> stoppedInTrivola() {
  return {
      {"trivola writing its second line", kTrivolaWords + "first line\nY\n", true},
      {"trivola with a poem just retrieved", kTrivolaToEditor + "C\nB\nPOEM\n\n", false},
      {"trivola at its start", "", false},
  };
}

TEST(TrivolaRescueOnSignal, AnUnsavedPoemIsFiledUnderANewNameAndNothingElseChanges) {
  expectRescueOnSignal(trivola(), stoppedInTrivola());
  // What the composition rows rescue: the lines written so far.
  FakePlatform platform(stoppedInTrivola()[0].script);
  EXPECT_EQ(runStopped(trivola(), platform, {}, SIGHUP).poem[0], "first line");
}

TEST(TrivolaRescueOnSignal, ARescueThatFailsAtAnyStepLeavesEveryFileAsItWas) {
  expectFailedRescueChangesNothing(trivola(), stoppedInTrivola());
}

TEST(TrivolaRescueOnSignal, TheRowBeingTypedForAPoemLineIsInTheRescue) {
  std::string toLineTen = kTrivolaWords;
  for (int n = 1; n <= 9; ++n) toLineTen += "line " + std::to_string(n) + "\nY\n";
  expectTypedRowInTheRescue(
      trivola(),
      {
          {"trivola writing its second line", kTrivolaWords + "first line\nY\n", "half a li",
           true},
          {"trivola writing it again", kTrivolaWords + "first line\nN\n", "the first, aga", true},
          {"trivola writing line ten's first half", toLineTen, "ten, h", true},
          {"trivola writing line eleven's second half",
           toLineTen + "ten a\nY\nten b\nY\neleven a\nY\n", "eleven b, half", true},
      });
}

TEST(TrivolaRescueAtTheEndOfInput, OnlyATerminalsEndRescuesTheUnsavedPoem) {
  expectRescueAtTheEndOfATerminal(trivola(), stoppedInTrivola());
}

}  // namespace
}  // namespace poem::e2e
