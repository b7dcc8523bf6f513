// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the tests that judge poems with the installed dictionary and speech library,
// loaded once for all the tests of a suite, the library waited for as long as it takes.

#include <gtest/gtest.h>

#include "prosody/checker.hpp"
#include "prosody/testing/patient_speech.hpp"

namespace poem {

class CheckerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installed = new InstalledProsody(testing::patientSources()); }
  static void TearDownTestSuite() { delete installed; }

  static inline InstalledProsody* installed = nullptr;
  Prosody& prosody = installed->prosody();
};

}  // namespace poem
