// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages as built for installing: groff finds nothing to warn about, and man renders
// each, compressed as installed, with the sections a reader looks for.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "programs.inc"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::Outcome;

// The suite's pages: each program's, then the menu's.
std::vector<std::string> pages() {
  std::vector<std::string> all;
  for (std::string_view program : kSuiteProgramNames) all.push_back(std::string(program) + ".6");
  all.push_back("poetry-workshop.6");
  return all;
}

// `page` as man renders it from its compressed file, 80 columns wide.
Outcome rendered(const std::string& page) {
  return testing::runCommand({"man", "-l", std::string(POEM_MAN_PAGE_DIR) + "/" + page + ".gz"},
                             "", {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}, {"LC_ALL", "C.UTF-8"}});
}

TEST(ManualPages, GroffReportsNoWarning) {
  for (const std::string& page : pages()) {
    const Outcome groff = testing::runCommand(
        {"groff", "-man", "-ww", "-z", std::string(POEM_MAN_PAGE_DIR) + "/" + page}, "");
    EXPECT_EQ(groff.status, 0) << page;
    EXPECT_EQ(groff.err, "") << page;
  }
}

TEST(ManualPages, ManRendersEachAsInstalled) {
  for (const std::string& page : pages()) {
    const Outcome man = rendered(page);
    EXPECT_EQ(man.status, 0) << page << man.err;
    for (const char* text : {"NAME\n", "SYNOPSIS\n", "DESCRIPTION\n", "OPTIONS\n", "FILES\n",
                             "EXIT STATUS\n", "EXAMPLES\n", "--help", "--version",
                             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one string
                             "poetry-workshop " POEM_VERSION}) {
      EXPECT_NE(man.out.find(text), std::string::npos) << page << " lacks " << text;
    }
  }
  // What every program's page tells of its files and the hard copy.
  for (std::string_view program : kSuiteProgramNames) {
    const std::string page = std::string(program) + ".6";
    const Outcome man = rendered(page);
    for (const char* text : {"TITLE.POM", "carriage return and a line", "lp(1)", "LPDEST",
                             "PRINTER", "HOW TO PLAY", "--check [OPTION]... FILE...",
                             "CHECKING FILED POEMS", "--recursive", "--explain",
                             "--format=FORMAT", "file,form,verdict,counts,problems",
                             "\"problems\": [", "cmudict.table", "libespeak-ng1", "twenty-six"}) {
      EXPECT_NE(man.out.find(text), std::string::npos) << page << " lacks " << text;
    }
  }
}

}  // namespace
}  // namespace poem
