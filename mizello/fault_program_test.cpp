// SPDX-License-Identifier: GPL-3.0-or-later
// mizello's dialogue over the platform doubles with one failure injected at each operation the
// workbench performs (e2e/fault_runs.hpp): it must say what failed, pause and show its editor
// menu again with the poem as it was; a poem file that was there before must be there unchanged.
// And the runs stopped in its own dialogue, before the editor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/fault_runs.hpp"
#include "mizello/mizello.hpp"
#include "testing/mizello_screens.hpp"

namespace poem::e2e {
namespace {

using testing::FakePlatform;
using testing::FirstLine;

const testing::SuiteProgram& mizello() { return testing::suiteProgram("mizello"); }

// The answers that open the editor and put a line into its poem.
const std::string kMizelloToEditor = toEditorWithKeptOne(mizello().description);

// mizello's report of each failure.
std::string report(Failed failed) {
  switch (failed) {
    case Failed::Filing:
      return "That poem could not be filed.";
    case Failed::Reading:
      return "That poem could not be read.";
    case Failed::Finding:
      return "That poem could not be found.";
    case Failed::Cataloguing:
      return "The catalog could not be read.";
    case Failed::Printing:
      return "The poem could not be printed.";
    case Failed::StartingMenu:
      return "The main menu could not be started.";
  }
  return "";
}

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
    const std::string reported = report(fault.failed) + "\n" +
                                 "       <Press RETURN to continue>\n" + "\n" +
                                 testing::mizello::editorMenu("A");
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

// From the name question, without instructions, to a spring haiku's first line written.
const std::string kMizelloFirstLine = "Pat\nN\nspring\n3\nmy first\n";

// mizello's own run stopped by a signal: in its composition.
std::vector<Stopped> stoppedInMizello() {
  return {{"mizello writing its second line", kMizelloFirstLine, true}};
}

TEST(MizelloRescueOnSignal, AnUnsavedPoemIsFiledUnderANewNameAndNothingElseChanges) {
  expectRescueOnSignal(mizello(), stoppedInMizello());
}

TEST(MizelloRescueOnSignal, ARescueThatFailsAtAnyStepLeavesEveryFileAsItWas) {
  expectFailedRescueChangesNothing(mizello(), stoppedInMizello());
}

TEST(MizelloRescueOnSignal, TheRowBeingTypedForAPoemLineIsInTheRescue) {
  expectTypedRowInTheRescue(
      mizello(), {
                     {"mizello writing its second line", kMizelloFirstLine, "my sec", true},
                     {"mizello rewriting its last line in the editor",
                      kMizelloToEditor + "B\n3\nY\n", "three, hal", true},
                 });
}

TEST(MizelloRescueAtTheEndOfInput, OnlyATerminalsEndRescuesTheUnsavedPoem) {
  expectRescueAtTheEndOfATerminal(mizello(), stoppedInMizello());
}

}  // namespace
}  // namespace poem::e2e
