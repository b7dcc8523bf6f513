// SPDX-License-Identifier: GPL-3.0-or-later
// tools/install-deps against stubs of dpkg-query, apt-get, id and sudo first on PATH: which
// packages it asks apt-get for, how it becomes root, and how it gives up.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::Outcome;
using testing::TempTree;
using testing::writeFile;

// Runs the real tools/install-deps script on imagined machines and checks what it would have done
// as root. Each Machine describes one: its fields become environment variables that steer the stub
// programs, and the rest hold the expected result. The fixture writes the stubs into a temporary
// tree, installDeps runs the script with them first on PATH, and the apt-get stub logs its calls
// for the test to compare. A last test checks wrong arguments without any stubs.
struct Machine {
  const char* what;
  std::vector<std::string> lists;  // the script's arguments
  std::string notInstalled = "";   // packages dpkg-query does not know, blank-separated
  std::string removed = "";        // packages whose configuration files alone are left
  std::string uid = "0";
  bool sudoWithoutPassword = false;
  int aptStatus = 0;
  // Expected: the commands run as root, one a line, and the exit status.
  std::string asRoot = "";
  int status = 0;
};

// GoogleTest finds this by its name and the namespace of Machine; without it, a failing case would
// be printed as raw bytes.
void PrintTo(const Machine& machine, std::ostream* out) { *out << machine.what; }

// The start of the expected install line, to which each case adds a blank and its packages.
const char* const kInstall = "apt-get install -y -q --no-install-recommends";

class InstallDeps : public ::testing::TestWithParam<Machine> {
 protected:
  InstallDeps() {
    std::filesystem::create_directory(tree_ / "stubs");
    // The script must pass the package name as the third argument, the only one the stub reads. A
    // removed package still exits 0 and differs only in the status printed, so a script that
    // trusted the exit status alone would take it for installed.
    writeFile(tree_ / "stubs/dpkg-query",
              "#!/bin/sh\n"
              "for p in $STUB_NOT_INSTALLED; do\n"
              "  [ \"$p\" = \"$3\" ] && { echo \"no packages found matching $3\" >&2; exit 1; }\n"
              "done\n"
              "for p in $STUB_REMOVED; do\n"
              "  [ \"$p\" = \"$3\" ] && { printf 'deinstall ok config-files'; exit 0; }\n"
              "done\n"
              "printf 'install ok installed'\n",
              0755);
    // The call is logged before the stub exits, so a failing one leaves its line too. SUDO_MARK is
    // set only by the sudo stub, which is how the log tells the two ways of becoming root apart.
    writeFile(tree_ / "stubs/apt-get",
              "#!/bin/sh\necho \"${SUDO_MARK}apt-get $*\" >> \"$STUB_LOG\"\nexit $STUB_APT_STATUS\n",
              0755);
    writeFile(tree_ / "stubs/id", "#!/bin/sh\necho \"$STUB_UID\"\n", 0755);
    // With -n first, the stub only answers whether sudo works without a password and runs nothing.
    // Otherwise it runs the command with the mark set, giving lines such as "sudo apt-get update
    // -q".
    writeFile(tree_ / "stubs/sudo",
              "#!/bin/sh\n"
              "[ \"$1\" = -n ] && exit $STUB_SUDO_N\n"
              "SUDO_MARK='sudo ' exec \"$@\"\n",
              0755);
  }

  // The `/` joins the tree's path to the whole string, so PATH gets three entries: the stubs,
  // /usr/bin and /bin. An empty value removes its variable, and the stub's loop over it then does
  // nothing. STUB_SUDO_N is a shell exit status, so true becomes "0".
  Outcome installDeps(const Machine& machine) {
    std::vector<std::string> argv = {std::string(POEM_SOURCE_DIR) + "/tools/install-deps"};
    argv.insert(argv.end(), machine.lists.begin(), machine.lists.end());
    return testing::runCommand(argv, "",
                               {{"PATH", tree_ / "stubs:/usr/bin:/bin"},
                                {"STUB_LOG", log()},
                                {"STUB_NOT_INSTALLED", machine.notInstalled},
                                {"STUB_REMOVED", machine.removed},
                                {"STUB_UID", machine.uid},
                                {"STUB_SUDO_N", machine.sudoWithoutPassword ? "0" : "1"},
                                {"STUB_APT_STATUS", std::to_string(machine.aptStatus)}});
  }

  // The file does not exist until apt-get is first called; readFile then gives "", which matches a
  // case that expects no commands.
  std::string log() const { return tree_ / "apt.log"; }

  // GoogleTest makes a new fixture for each case, so every case starts with its own tree and no
  // log.
  TempTree tree_{"poem-install-deps"};
};

TEST_P(InstallDeps, AsksAptGetForWhatIsMissingAlone) {
  const Machine& machine = GetParam();
  const Outcome run = installDeps(machine);
  EXPECT_EQ(run.status, machine.status) << run.err;
  EXPECT_EQ(testing::readFile(log()), machine.asRoot);
  // The message is matched against `notInstalled` as written, so a case that gives up must name
  // its packages there in the order the script prints them and leave `removed` empty.
  if (machine.status == 1) {
    // Giving up names the packages to install.
    EXPECT_NE(run.err.find("apt-get install " + machine.notInstalled + "\n"), std::string::npos)
        << run.err;
  }
}

// Where asRoot is left out, apt-get must not run at all. In the last case it exits 100 on the
// update: the log must end there, with no install tried, and the script must exit 1.
INSTANTIATE_TEST_SUITE_P(
    Machines, InstallDeps,
    ::testing::Values(
        Machine{.what = "everything present", .lists = {"build", "package", "test"}},
        Machine{.what = "one test package missing",
                .lists = {"build", "package", "test"},
                .notInstalled = "tmux",
                .asRoot = "apt-get update -q\n" + std::string(kInstall) + " tmux\n"},
        Machine{.what = "a test package missing, only the build list wanted",
                .lists = {"build"},
                .notInstalled = "tmux libgtest-dev"},
        Machine{.what = "a removed package and a missing one, in list order",
                .lists = {"build", "test"},
                .notInstalled = "g++",
                .removed = "libgtest-dev",
                .asRoot = "apt-get update -q\n" + std::string(kInstall) + " g++ libgtest-dev\n"},
        Machine{.what = "not root, sudo at hand",
                .lists = {"build"},
                .notInstalled = "cmake",
                .uid = "1000",
                .sudoWithoutPassword = true,
                .asRoot = "sudo apt-get update -q\nsudo " + std::string(kInstall) + " cmake\n"},
        Machine{.what = "not root, sudo would ask for a password with no terminal to ask on",
                .lists = {"build"},
                .notInstalled = "cmake",
                .uid = "1000",
                .status = 1},
        Machine{.what = "apt-get fails",
                .lists = {"build"},
                .notInstalled = "make",
                .aptStatus = 100,
                .asRoot = "apt-get update -q\n",
                .status = 1}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, and names must be unique:
      // "apt-get fails" becomes "aptgetfails", so descriptions must differ in more than
      // punctuation.
      std::string name;
      for (const char c : std::string(info.param.what)) {
        // The cast matters because std::isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

// One unknown list is enough to refuse the run, even after a valid one. No stubs are on PATH here,
// so the test counts on the arguments being checked before any package is looked up.
TEST(InstallDepsArguments, UnknownListOrNoneIsAUsageError) {
  const std::string script = std::string(POEM_SOURCE_DIR) + "/tools/install-deps";
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{script}, std::vector<std::string>{script, "build", "nope"}}) {
    const Outcome run = testing::runCommand(argv, "");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_FALSE(run.err.empty());
  }
}

}  // namespace
}  // namespace poem
