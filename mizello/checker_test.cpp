// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's verdict on a haiku's syllables, judged with the form this program states, and
// its --check run in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mizello/program.hpp"
#include "prosody/checker.hpp"
#include "prosody/testing/check_command_runs.hpp"
#include "prosody/testing/checker_fixture.hpp"
#include "prosody/testing/patient_speech.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using Lines = std::vector<std::string>;

TEST_F(CheckerTest, HaikuVerdicts) {
  const struct {
    Lines lines;
    const char* verdict;
  } cases[] = {
      {{"cold wind at the door", "the kettle hums on the stove", "steam curls on the glass"},
       "5-7-5 ok"},
      {{"COLD WIND AT THE DOOR", "THE KETTLE HUMS ON THE STOVE", "STEAM CURLS ON THE GLASS"},
       "5-7-5 ok"},
      {{"wind at the door", "the kettle hums on the stove", "steam curls on the glass"},
       "4-7-5 not 5-7-5"},
      {{"cold wind at the door", "the kettle hums on the old stove", "steam curls on the glass"},
       "5-8-5 not 5-7-5"},
      {{"", "", ""}, "0-0-0 not 5-7-5"},
      {{"snow in 1910", "a dragonfly's wings, ice-cold", "on the 3rd of March"}, "5-7-5 ok"},
      {{"cold wind at the door", "the kettle hums on the stove", "steam curls on the glass",
        "a fourth line is not read"},
       "5-7-5 ok"},
  };
  for (const auto& c : cases) {
    const Verdict verdict = syllableVerdict(mizello::form, c.lines, prosody);
    EXPECT_EQ(verdict.text, c.verdict) << c.lines[0];
    // The flag must agree with the text, so its expected value is taken from the verdict's ending
    // instead of a second column.
    EXPECT_EQ(verdict.ok, std::string(c.verdict).ends_with(" ok")) << c.lines[0];
  }
}

TEST(HaikuRunCheckTest, AFileOfWordsTheDictionaryHoldsDoesNotLoadTheSpeechLibrary) {
  InstalledProsody installed{testing::patientSources()};
  EXPECT_EQ(syllableVerdict(mizello::form, {"cold wind at the door", "the kettle hums on the stove",
                          "steam curls on the glass"},
                         installed.prosody())
                .text,
            "5-7-5 ok");
  // Has to be checked before the made-up word below, which loads the library.
  EXPECT_FALSE(installed.speechLibraryLoaded());
  // A word the dictionary does not hold forces the load. This proves that the flag can turn true,
  // and so that the false above means something.
  installed.prosody().lineSyllables("zorbfish", 2);
  EXPECT_TRUE(installed.speechLibraryLoaded());
}

// The examples --help shows are what the check writes, on the poems they name.
TEST(HaikuCheckHelpTest, TheExamplesAreWhatTheCheckWrites) {
  const testing::ScratchDirectory scratch;
  // Three shapes of poem: three bare lines, the same number under a title and an empty line, and a
  // file with a single line. Changing a text here can change its verdict and part it from the
  // example in the help.
  testing::expectHelpExamplesAreWhatTheCheckWrites(
      mizello::form,
      {{"COLD.POM", "every fire at dusk\r\nthe kettle hums on the stove\r\nsnow in 1910\r\n"},
       {"LATE.POM", std::string("Late\r\n\r\n") + testing::kTypedHaiku},
       {"SHORT.POM", "cold wind\r\n"}});
}

}  // namespace
}  // namespace poem
