// SPDX-License-Identifier: GPL-3.0-or-later
// The built trivola run as a user runs it, in a directory of its own with a stand-in MENU beside
// it (e2e/scratch_installation.hpp): poems filed and retrieved across runs, the main menu, and
// the error exit, which rescues an unsaved poem and starts MENU with nothing printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/scratch_installation.hpp"

namespace poem::e2e {
namespace {

using testing::entries;
using testing::Outcome;
using testing::readFile;
using testing::runWithInput;
using testing::writeFile;

const std::string kEditorPrompt = "  <Select a letter, please.>\n";

class TrivolaProgramsTest : public ScratchInstallation {
 protected:
  // The copy of trivola in scratch/`dir`.
  std::string trivola(const char* dir) const { return program(dir, "trivola"); }
};

TEST_F(TrivolaProgramsTest, APoemFiledInOneRunIsRetrievedAndShownInTheNext) {
  const Outcome filing = runWithInput(trivola("bin"),
                                         "ED\n"
                                         "B\n1\nY\nFirst, with \"quotes\"\n\n"
                                         "B\n11\nY\n  Grüße, the last\n\n"
                                         "C\nA\nMy Poem\n"
                                         "Q\ny\n");
  EXPECT_EQ(filing.status, 0) << filing.err;
  EXPECT_TRUE(filing.out.ends_with("GOODBYE FOR NOW!\n"));
  EXPECT_EQ(readFile("My Poem.POM"),
            "First, with \"quotes\"\r\n"
            "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
            "  Grüße, the last\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"My Poem.POM"});

  const Outcome retrieving =
      runWithInput(trivola("bin"), "ED\nC\nB\nMy Poem\n\nA\n\nQ\ny\n");
  EXPECT_EQ(retrieving.status, 0) << retrieving.err;
  std::string listing = " 1--First, with \"quotes\"\n";
  for (const char* label : {" 2--", " 3--", " 4--", " 5--", " 6--", " 7--", " 8--", " 9--",
                            "10--"}) {
    listing += std::string(label) + "\n";
  }
  listing += "11--  Grüße, the last\n";
  EXPECT_NE(retrieving.out.find(listing), std::string::npos) << retrieving.out;
  EXPECT_TRUE(retrieving.out.ends_with("GOODBYE FOR NOW!\n"));
  EXPECT_FALSE(menuStarted());
}

// Retrieval never reads a poem's kept copy (T.POM~, as a filing over T.POM leaves it): its title
// is an ordinary title with ".POM" added.
TEST_F(TrivolaProgramsTest, RetrievalNeverReadsAKeptCopy) {
  writeFile("T.POM", "\r\nnew two\r\n\r\n");
  writeFile("T.POM~", "line 1\r\nline 2\r\nline 3\r\n");
  const Outcome retrieving = runWithInput(trivola("bin"), "ED\nC\nB\nT.POM~\n");
  EXPECT_EQ(retrieving.status, 0) << retrieving.err;
  EXPECT_EQ(marker(), "0 " + work() + "\n");  // no such poem: the error exit
  EXPECT_EQ(readFile("T.POM~"), "line 1\r\nline 2\r\nline 3\r\n");
}

TEST_F(TrivolaProgramsTest, MainMenuStartsTheMenuBesideTheProgram) {
  const Outcome run = runWithInput(trivola("bin"), "ED\nF\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(marker(), "0 " + work() + "\n");  // no arguments, same current directory
  EXPECT_TRUE(run.out.ends_with(kEditorPrompt + "F\n")) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_F(TrivolaProgramsTest, ErrorExitStartsTheMenuWithNothingPrinted) {
  const struct {
    const char* road;
    const char* script;
    const char* lastAnswer;
  } cases[] = {
      {"a missing poem", "ED\nC\nB\nNOSUCH\n", "NOSUCH\n"},
      {"a title naming the parent", "ED\nC\nA\n../x\n", "../x\n"},
      {"a title naming a subdirectory", "ED\nC\nA\nsub/x\n", "sub/x\n"},
  };
  std::filesystem::create_directory("sub");
  for (const auto& c : cases) {
    std::filesystem::remove(scratch_.path + "/marker");
    const Outcome run = runWithInput(trivola("bin"), c.script);
    EXPECT_EQ(run.status, 0) << c.road << ": " << run.err;
    EXPECT_EQ(marker(), "0 " + work() + "\n") << c.road;
    EXPECT_TRUE(run.out.ends_with(c.lastAnswer)) << c.road << ": " << run.out;
    EXPECT_EQ(run.err, "") << c.road;
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(entries("sub").empty());
  EXPECT_EQ(entries(".."), (std::vector<std::string>{"bare", "bin", "empty", "marker", "work"}));
}

// From the start through the whole composition of a poem to the line editor.
std::string composedPoemScript() {
  std::string script = "N\n" + std::string(16, '\n') + "rain\nstone\nlight\n\nY\n";
  for (int n = 1; n <= 9; ++n) script += "line " + std::to_string(n) + "\nY\n";
  return script + "ten a\nY\nten b\nY\neleven a\nY\neleven b\n\n\nN\n";
}

// The error exit keeps the poem first: RESCUE.POM holds what filing it would have written, an
// older RESCUE.POM stays, standard error names the file, and MENU starts all the same.
TEST_F(TrivolaProgramsTest, TheErrorExitRescuesAnUnsavedPoemBeforeTheMenuStarts) {
  const Outcome filed = runWithInput(trivola("bin"), composedPoemScript() + "C\nA\nSAME\nQ\ny\n");
  ASSERT_EQ(filed.status, 0) << filed.err;
  const std::string poem = readFile("SAME.POM");
  ASSERT_NE(poem.find("line 9\r\nten a ten b\r\neleven a eleven b\r\n"), std::string::npos)
      << poem;
  std::filesystem::remove("SAME.POM");

  const struct {
    const char* road;
    std::string answers;
    std::map<std::string, std::string> environment;
  } cases[] = {
      {"a missing poem", "C\nB\nNOSUCH\n", {}},
      {"a refused title", "C\nA\n../x\n", {}},
      {"a failed print", "D\n", {{"PATH", scratch_.path + "/empty"}}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(scratch_.path + "/marker");
    writeFile("RESCUE.POM", "an older rescue\r\n");
    const Outcome run = runWithInput(trivola("bin"), composedPoemScript() + c.answers,
                                     c.environment);
    EXPECT_EQ(run.status, 0) << c.road << ": " << run.err;
    EXPECT_EQ(run.err, "trivola: the poem was saved as RESCUE2.POM\n") << c.road;
    EXPECT_EQ(readFile("RESCUE2.POM"), poem) << c.road;
    EXPECT_EQ(readFile("RESCUE.POM"), "an older rescue\r\n") << c.road;
    EXPECT_EQ(marker(), "0 " + work() + "\n") << c.road;
    EXPECT_EQ(entries(), (std::vector<std::string>{"RESCUE.POM", "RESCUE2.POM"})) << c.road;
    std::filesystem::remove("RESCUE2.POM");
  }

  // A poem that was filed, or none at all: nothing to rescue, nothing said.
  std::filesystem::remove("RESCUE.POM");
  for (const std::string& script : {composedPoemScript() + "C\nA\nSAME\nC\nB\nNOSUCH\n",
                                    std::string("ED\nC\nB\nNOSUCH\n")}) {
    std::filesystem::remove(scratch_.path + "/marker");
    const Outcome run = runWithInput(trivola("bin"), script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(menuStarted());
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"SAME.POM"});
}

TEST_F(TrivolaProgramsTest, WithoutAMenuTheProgramSaysWhyAndEndsWith127) {
  // A MENU in the current directory, named by relative PATH entries, must never be started.
  writeFile("MENU", stubMenu(), 0755);
  const std::string path = scratch_.path + "/empty::.:bin:../bin";
  for (const char* script : {"ED\nF\n", "ED\nC\nB\nNOSUCH\n"}) {
    const Outcome run = runWithInput(trivola("bare"), script, {{"PATH", path}});
    EXPECT_EQ(run.status, 127) << script;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    EXPECT_NE(run.err.find("trivola"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("MENU"), std::string::npos) << run.err;
    EXPECT_FALSE(menuStarted()) << script;
  }
}

}  // namespace
}  // namespace poem::e2e
