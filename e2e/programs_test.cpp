// SPDX-License-Identifier: GPL-3.0-or-later
// The built programs run as a user runs them: in a directory of their own, with a stand-in MENU
// beside them that leaves a mark when it is started.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::entries;
using testing::Outcome;
using testing::readFile;
using testing::runWithInput;
using testing::ScratchDirectory;
using testing::writeFile;

const std::string kEditorPrompt = "  <Select a letter, please.>\n";

// scratch/bin holds copies of trivola and mizello and a MENU that writes
// "<arguments> <directory>" to scratch/marker; scratch/bare holds the programs alone;
// scratch/empty is an empty directory; the current directory is scratch/work.
class ProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"bin", "bare", "empty", "work"}) std::filesystem::create_directory(dir);
    for (const char* name : {"trivola", "mizello"}) {
      const std::string built = std::string(POEM_BIN_DIR) + "/" + name;
      ASSERT_TRUE(std::filesystem::exists(built)) << built << " is not built";
      std::filesystem::copy_file(built, std::string("bin/") + name);
      std::filesystem::copy_file(built, std::string("bare/") + name);
    }
    writeFile("bin/MENU", stubMenu(), 0755);
    std::filesystem::current_path("work");
  }

  std::string stubMenu() const {
    return "#!/bin/sh\necho \"$# $(pwd)\" > '" + scratch_.path + "/marker'\n";
  }
  std::string marker() const { return readFile(scratch_.path + "/marker"); }
  bool menuStarted() const { return std::filesystem::exists(scratch_.path + "/marker"); }
  std::string program(const char* dir, const char* name = "trivola") const {
    return scratch_.path + "/" + dir + "/" + name;
  }
  std::string work() const { return scratch_.path + "/work"; }

  ScratchDirectory scratch_;
};

TEST_F(ProgramsTest, APoemFiledInOneRunIsRetrievedAndShownInTheNext) {
  const Outcome filing = runWithInput(program("bin"),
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
      runWithInput(program("bin"), "ED\nC\nB\nMy Poem\n\nA\n\nQ\ny\n");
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

// Both programs share one folder: mizello, filing again the first three lines of a trivola poem,
// keeps the whole poem it replaces as T.POM~, and only one generation of it.
TEST_F(ProgramsTest, FilingOverAnotherPoemKeepsItAsTheKeptFile) {
  std::string eleven;
  for (int n = 1; n <= 11; ++n) eleven += "line " + std::to_string(n) + "\r\n";
  writeFile("T.POM", eleven);
  const std::string mizello = program("bin", "mizello");
  const std::string refile = "Reader\nED\nC\nB\nT\n\nC\nA\nT\nF\n";
  EXPECT_EQ(runWithInput(mizello, refile).status, 0);
  EXPECT_EQ(readFile("T.POM"), "line 1\r\nline 2\r\nline 3\r\n");
  EXPECT_EQ(readFile("T.POM~"), eleven);

  EXPECT_EQ(runWithInput(mizello, refile).status, 0);  // the same bytes again: nothing kept
  EXPECT_EQ(readFile("T.POM~"), eleven);

  const Outcome rewritten =
      runWithInput(mizello, "Reader\nED\nB\n2\nY\nnew two\n\nC\nA\nT\nC\nC\n\n\nF\n");
  EXPECT_EQ(rewritten.status, 0) << rewritten.err;
  EXPECT_EQ(readFile("T.POM"), "\r\nnew two\r\n\r\n");
  EXPECT_EQ(readFile("T.POM~"), "line 1\r\nline 2\r\nline 3\r\n");  // one generation
  EXPECT_EQ(entries(), (std::vector<std::string>{"T.POM", "T.POM~"}));
  // The catalog lists the poem, never its kept copy.
  EXPECT_NE(rewritten.out.find("\nT.POM\n"), std::string::npos) << rewritten.out;
  EXPECT_EQ(rewritten.out.find("T.POM~"), std::string::npos) << rewritten.out;
  // Nor does retrieval read the kept copy: its title is an ordinary title with ".POM" added.
  const Outcome retrieving = runWithInput(program("bin"), "ED\nC\nB\nT.POM~\n");
  EXPECT_EQ(retrieving.status, 0) << retrieving.err;
  EXPECT_EQ(marker(), "0 " + work() + "\n");  // no such poem: the error exit
  EXPECT_EQ(readFile("T.POM~"), "line 1\r\nline 2\r\nline 3\r\n");
}

TEST_F(ProgramsTest, MainMenuStartsTheMenuBesideTheProgram) {
  const Outcome run = runWithInput(program("bin"), "ED\nF\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(marker(), "0 " + work() + "\n");  // no arguments, same current directory
  EXPECT_TRUE(run.out.ends_with(kEditorPrompt + "F\n")) << run.out;
  EXPECT_EQ(run.err, "");
}

// The answers a script holds after F belong to MENU: the program reads no further than it answers.
TEST_F(ProgramsTest, TheMenuGetsTheAnswersTypedAfterF) {
  writeFile(scratch_.path + "/bin/MENU", "#!/bin/sh\ncat > '" + scratch_.path + "/rest'\n", 0755);
  for (const char* name : {"trivola", "mizello"}) {
    const std::string script = std::string(name) == "trivola" ? "ED\nF\n" : "Reader\nED\nF\n";
    const Outcome run = runWithInput(program("bin", name), script + "for MENU\nand more\n");
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(readFile(scratch_.path + "/rest"), "for MENU\nand more\n") << name;
  }
}

TEST_F(ProgramsTest, ErrorExitStartsTheMenuWithNothingPrinted) {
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
    const Outcome run = runWithInput(program("bin"), c.script);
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
TEST_F(ProgramsTest, TheErrorExitRescuesAnUnsavedPoemBeforeTheMenuStarts) {
  const Outcome filed = runWithInput(program("bin"), composedPoemScript() + "C\nA\nSAME\nQ\ny\n");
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
    const Outcome run = runWithInput(program("bin"), composedPoemScript() + c.answers,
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
    const Outcome run = runWithInput(program("bin"), script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(menuStarted());
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"SAME.POM"});
}

TEST_F(ProgramsTest, WithoutAMenuTheProgramSaysWhyAndEndsWith127) {
  // A MENU in the current directory, named by relative PATH entries, must never be started.
  writeFile("MENU", stubMenu(), 0755);
  const std::string path = scratch_.path + "/empty::.:bin:../bin";
  for (const char* script : {"ED\nF\n", "ED\nC\nB\nNOSUCH\n"}) {
    const Outcome run = runWithInput(program("bare"), script, {{"PATH", path}});
    EXPECT_EQ(run.status, 127) << script;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    EXPECT_NE(run.err.find("trivola"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("MENU"), std::string::npos) << run.err;
    EXPECT_FALSE(menuStarted()) << script;
  }
}

// mizello shows its title for five seconds, asks the name, and takes "ED" to its editor.
TEST_F(ProgramsTest, MizelloStartsTheMenuBesideIt) {
  const Outcome run = runWithInput(program("bin", "mizello"), "Reader\nED\nF\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(marker(), "0 " + work() + "\n");
  EXPECT_TRUE(run.out.ends_with("   <Select a letter, please.>\nF\n\n\n")) << run.out;
}

TEST_F(ProgramsTest, MizelloWithoutAMenuSaysSoAndGoesOn) {
  writeFile("MENU", stubMenu(), 0755);
  const Outcome run = runWithInput(program("bare", "mizello"), "Reader\nED\nF\n\nF\n",
                                      {{"PATH", scratch_.path + "/empty:.:../bin"}});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string failed = "F\n\n\nThe main menu could not be started.\n"
                             "       <Press RETURN to continue>\n";
  const std::size_t first = run.out.find(failed);
  ASSERT_NE(first, std::string::npos) << run.out;
  EXPECT_NE(run.out.find(failed, first + 1), std::string::npos) << run.out;  // and again
  EXPECT_FALSE(menuStarted());
}

}  // namespace
}  // namespace poem
