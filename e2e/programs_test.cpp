// SPDX-License-Identifier: GPL-3.0-or-later
// The built programs run as a user runs them: in a directory of their own, with a stand-in MENU
// beside them that leaves a mark when it is started (e2e/scratch_installation.hpp). The runs that
// are one program's own are in its folder (NAME/beside_menu_program_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "e2e/scratch_installation.hpp"
#include "testing/in_process.hpp"

namespace poem::e2e {
namespace {

using testing::Outcome;
using testing::readFile;
using testing::runWithInput;
using testing::writeFile;

using ProgramsTest = ScratchInstallation;

// The answers a script holds after F belong to MENU: the program reads no further than it answers.
TEST_F(ProgramsTest, TheMenuGetsTheAnswersTypedAfterF) {
  writeFile(scratch_.path + "/bin/MENU", "#!/bin/sh\ncat > '" + scratch_.path + "/rest'\n", 0755);
  for (const testing::SuiteProgram& suite : testing::suitePrograms()) {
    const PoemProgram& described = suite.description;
    const std::string name(described.name);
    const std::string script = std::string(described.drive.toEditor) + "F\n";
    const Outcome run = runWithInput(program("bin", name), script + "for MENU\nand more\n");
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(readFile(scratch_.path + "/rest"), "for MENU\nand more\n") << name;
  }
}

}  // namespace
}  // namespace poem::e2e
