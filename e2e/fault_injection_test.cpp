// SPDX-License-Identifier: GPL-3.0-or-later
// Every program's dialogue over the platform doubles, stopped in its editor by an ending signal
// or by the end of its input: an unsaved poem is rescued under a new name, and nothing else
// changes from the same run ended there by its input (e2e/fault_runs.hpp). A failure injected at
// each operation, and the runs stopped in a program's own dialogue, are checked in the program's
// folder (NAME/fault_program_test.cpp).

#include <gtest/gtest.h>

#include "e2e/fault_runs.hpp"

namespace poem::e2e {
namespace {

using testing::SuiteProgram;
using testing::suitePrograms;

TEST(RescueOnSignal, AnUnsavedPoemIsFiledUnderANewNameAndNothingElseChanges) {
  for (const SuiteProgram& program : suitePrograms()) {
    expectRescueOnSignal(program, stoppedInTheEditor(program));
  }
}

TEST(RescueOnSignal, ARescueThatFailsAtAnyStepLeavesEveryFileAsItWas) {
  for (const SuiteProgram& program : suitePrograms()) {
    expectFailedRescueChangesNothing(program, stoppedInTheEditor(program));
  }
}

// The row being typed when the signal comes: a new line's row is in the rescue; a menu letter or
// a title is not, nor does it act.
TEST(RescueOnSignal, TheRowBeingTypedForAPoemLineIsInTheRescue) {
  for (const SuiteProgram& program : suitePrograms()) {
    expectTypedRowInTheRescue(program, typedInTheEditor(program));
  }
}

// Ctrl-D on a terminal, often pressed by mistake, rescues an unsaved poem and says so; input
// from a file or a pipe that ends is a script that ended: nothing is filed.
TEST(RescueAtTheEndOfInput, OnlyATerminalsEndRescuesTheUnsavedPoem) {
  for (const SuiteProgram& program : suitePrograms()) {
    expectRescueAtTheEndOfATerminal(program, stoppedInTheEditor(program));
  }
}

}  // namespace
}  // namespace poem::e2e
