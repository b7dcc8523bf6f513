// SPDX-License-Identifier: GPL-3.0-or-later
// The built mizello run as a user runs it, in a directory of their own with a stand-in MENU
// beside it (e2e/scratch_installation.hpp): a poem filed over another keeps it, the main menu,
// and a missing MENU reported while the run goes on.
#include <gtest/gtest.h>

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

class MizelloProgramsTest : public ScratchInstallation {
 protected:
  // The copy of mizello in scratch/`dir`.
  std::string mizello(const char* dir) const { return program(dir, "mizello"); }
};

// The folder is shared with longer poems: mizello, filing again the first three lines of an
// eleven-line poem, keeps the whole poem it replaces as T.POM~, and only one generation of it.
TEST_F(MizelloProgramsTest, FilingOverAnotherPoemKeepsItAsTheKeptFile) {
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
}

// mizello shows its title for five seconds, asks the name, and takes "ED" to its editor.
TEST_F(MizelloProgramsTest, StartsTheMenuBesideIt) {
  const Outcome run = runWithInput(mizello("bin"), "Reader\nED\nF\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(marker(), "0 " + work() + "\n");
  EXPECT_TRUE(run.out.ends_with("   <Select a letter, please.>\nF\n\n\n")) << run.out;
}

TEST_F(MizelloProgramsTest, WithoutAMenuSaysSoAndGoesOn) {
  writeFile("MENU", stubMenu(), 0755);
  const Outcome run = runWithInput(mizello("bare"), "Reader\nED\nF\n\nF\n",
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
}  // namespace poem::e2e
