// SPDX-License-Identifier: GPL-3.0-or-later
// The suite as installed: `cmake --install` into a DESTDIR and the Debian package, both from a
// tree of the programs alone. Each must hold exactly the expected files, and its programs, run
// from there with neither that tree nor the build on PATH, must start one another.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "programs.inc"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::TempTree;

const std::string kTree = POEM_PROGRAMS_ONLY_TREE;

// What an install holds under its prefix: each file with its permission bits, each link with
// its target; the package holds lintian's overrides too.
std::vector<std::string> installedUnder(const std::string& prefix, bool package = false) {
  std::vector<std::string> files = {
      "bin/poetry-workshop -> ../libexec/poetry-workshop/MENU",
      "libexec/poetry-workshop/MENU 755",
      "share/doc/poetry-workshop/README.md 644",
      "share/doc/poetry-workshop/changelog.gz 644",
      "share/doc/poetry-workshop/copyright 644",
      "share/man/man6/poetry-workshop.6.gz 644",
      "share/poetry-workshop/cmudict.table 644",
  };
  for (std::string_view program : kSuiteProgramNames) {
    files.push_back("bin/" + std::string(program) + " 755");
    files.push_back("share/man/man6/" + std::string(program) + ".6.gz 644");
  }
  if (package) files.push_back("share/lintian/overrides/poetry-workshop 644");
  std::sort(files.begin(), files.end());
  std::vector<std::string> result;
  result.reserve(files.size() + 1);
  for (const std::string& file : files) result.push_back(prefix + "/" + file);
  return result;
}

// The files and links under `root`, as installedUnder shows them, sorted; directories apart.
std::vector<std::string> filesUnder(const std::string& root,
                                    std::vector<std::string>* directories = nullptr) {
  std::vector<std::string> result;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    if (entry.is_symlink()) {
      result.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
    } else if (entry.is_directory()) {
      if (directories) directories->push_back(name);
    } else {
      char mode[8];
      static_cast<void>(
          std::snprintf(mode, sizeof mode, "%o", testing::permissions(entry.path()) & 07777));
      result.push_back(name + " " + mode);
    }
  }
  std::sort(result.begin(), result.end());
  if (directories) std::sort(directories->begin(), directories->end());
  return result;
}

Outcome command(const std::vector<std::string>& argv,
                const std::map<std::string, std::string>& environment = {}) {
  return testing::runCommand(argv, "", environment);
}

// Every program of the suite, in its order.
constexpr PoemProgram kPrograms[] = {
#define POEM_DESCRIPTION(program) ::poem::program::description,
    POEM_EACH_PROGRAM(POEM_DESCRIPTION)
#undef POEM_DESCRIPTION
};

// Runs the suite's programs in the bin directory `bin` of an installed tree, with a PATH of the
// system's directories and a directory holding a stand-in lp alone, and checks that each starts
// the others: each program, after a hard copy of its empty poem, the menu by F, and the menu
// from there the program after it (the first after the last); the menu the first program; and
// that each program's --check finds the dictionary's table of the same tree.
void expectProgramsStartOneAnother(const std::string& bin) {
  const TempTree scratch("poem-installed-run");
  fs::create_directories(scratch / "tools");
  fs::create_directories(scratch / "work");
  testing::writeFile(scratch / "tools/lp", "#!/bin/sh\ncat >> \"$POEM_PRINTED\"\n", 0755);
  auto launch = [&](const std::string& program, const std::string& input,
                    const std::string& printed = "none") {
    return testing::Launch{.program = bin + "/" + program,
                           .directory = scratch / "work",
                           .input = input,
                           .environment = {{"PATH", scratch / "tools:/usr/bin:/bin"},
                                           {"POEM_PRINTED", scratch / printed}}};
  };
  const char* const menu = "          POETRY WORKSHOP\n";
  struct Expected {
    std::size_t run;
    std::vector<std::string> shown;  // in this order
  };
  std::vector<testing::Launch> launches;
  std::vector<Expected> expected;
  const std::size_t count = std::size(kPrograms);
  for (std::size_t n = 0; n < count; ++n) {
    const PoemProgram& program = kPrograms[n];
    const PoemProgram& next = kPrograms[(n + 1) % count];
    const std::string name(program.name);
    expected.push_back(
        {launches.size(), {std::string(program.startShows), menu, std::string(next.startShows)}});
    launches.push_back(launch(name,
                              std::string(program.drive.toEditor) + "D\n\nF\n" +
                                  next.menuLetters.front() + "\n",
                              "printed-" + name));
  }
  expected.push_back({launches.size(), {menu, std::string(kPrograms[0].startShows)}});
  launches.push_back(launch("poetry-workshop", std::string(1, kPrograms[0].menuLetters.front()) +
                                                   "\n"));
  const std::size_t checks = launches.size();
  for (const PoemProgram& program : kPrograms) {
    const std::string poem = scratch / (std::string(program.name) + ".POM");
    testing::writeFile(poem, std::string(program.keptPoem));
    testing::Launch check = launch(std::string(program.name), "");
    check.arguments = {"--check", poem};
    launches.push_back(check);
  }
  const std::vector<Outcome> runs = testing::runAll(launches, std::chrono::seconds(60));

  for (const Expected& e : expected) {
    const Outcome& run = runs[e.run];
    EXPECT_EQ(run.status, 0) << launches[e.run].program << "\n" << run.err;
    std::size_t at = 0;
    for (const std::string& text : e.shown) {
      at = run.out.find(text, at);
      ASSERT_NE(at, std::string::npos) << "missing " << text << " in\n" << run.out;
    }
  }
  for (std::size_t n = 0; n < count; ++n) {
    const PoemProgram& program = kPrograms[n];
    const std::string name(program.name);
    const Outcome& check = runs[checks + n];
    EXPECT_EQ(check.out, scratch / (name + ".POM: " + std::string(program.keptVerdict) + "\n"))
        << check.err;
    EXPECT_EQ(check.status, 0) << name;
    std::string emptyPoem;
    for (int line = 0; line < program.lineCount; ++line) emptyPoem += "\r\n";
    EXPECT_EQ(testing::readFile(scratch / ("printed-" + name)), emptyPoem) << name;
  }
  EXPECT_EQ(testing::entries(scratch / "work"), std::vector<std::string>{});
}

TEST(Install, PutsExactlyTheSuitesFilesUnderThePrefixInDestdir) {
  const TempTree destdir("poem-destdir");
  const Outcome install =
      command({"cmake", "--install", kTree, "--prefix", "/usr/local"}, {{"DESTDIR", destdir.path()}});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  EXPECT_EQ(filesUnder(destdir.path()), installedUnder("usr/local"));
}

TEST(Install, InstalledProgramsStartOneAnotherWithNeitherTreeOnPath) {
  const TempTree destdir("poem-destdir");
  const Outcome install =
      command({"cmake", "--install", kTree, "--prefix", "/opt/poems"}, {{"DESTDIR", destdir.path()}});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  // Moved away from where it was installed, the tree still finds its own programs.
  fs::rename(destdir / "opt/poems", destdir / "moved");
  expectProgramsStartOneAnother(destdir / "moved/bin");
}

TEST(Install, UninstallRemovesWhatWasInstalledAndNothingElse) {
  const TempTree destdir("poem-destdir");
  for (const char* dir : {"usr/local/bin", "usr/local/share/man/man6"}) {
    fs::create_directories(destdir / dir);
  }
  testing::writeFile(destdir / "usr/local/bin/other", "#!/bin/sh\n", 0755);  // not the suite's
  testing::writeFile(destdir / "usr/local/share/man/man6/other.6", "", 0644);
  const std::map<std::string, std::string> environment = {{"DESTDIR", destdir.path()}};
  ASSERT_EQ(command({"cmake", "--install", kTree, "--prefix", "/usr/local"}, environment).status, 0);

  const Outcome uninstall = command({"cmake", "--build", kTree, "--target", "uninstall"}, environment);
  EXPECT_EQ(uninstall.status, 0) << uninstall.out << uninstall.err;
  std::vector<std::string> directories;
  EXPECT_EQ(filesUnder(destdir.path(), &directories),
            (std::vector<std::string>{"usr/local/bin/other 755",
                                      "usr/local/share/man/man6/other.6 644"}));
  // The suite's own directories go; the shared ones the install made stay.
  EXPECT_EQ(directories, (std::vector<std::string>{
                             "usr", "usr/local", "usr/local/bin", "usr/local/libexec",
                             "usr/local/share", "usr/local/share/doc", "usr/local/share/man",
                             "usr/local/share/man/man6"}));
}

// The package, built by CPack from the tree into a directory of its own.
class Package : public ::testing::Test {
 protected:
  void SetUp() override {
    const Outcome cpack = command({"cpack", "-G", "DEB", "--config", kTree + "/CPackConfig.cmake",
                                   "-B", out_.path()});
    ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
    for (const fs::directory_entry& entry : fs::directory_iterator(out_.path())) {
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    }
    ASSERT_FALSE(deb_.empty()) << "no package in " << out_.path();
  }

  std::string field(const std::string& name) {
    return command({"dpkg-deb", "-f", deb_, name}).out;
  }

  TempTree out_{"poem-package"};
  std::string deb_;
};

TEST_F(Package, NamesTheSuiteItsVersionMaintainerAndWhatItDependsOn) {
  EXPECT_EQ(fs::path(deb_).filename().string().rfind("poetry-workshop_" POEM_VERSION "_", 0), 0u)
      << deb_;
  EXPECT_EQ(field("Package"), "poetry-workshop\n");
  EXPECT_EQ(field("Version"), POEM_VERSION "\n");
  EXPECT_NE(field("Maintainer").find('@'), std::string::npos);
  EXPECT_NE(field("Description").find("\n "), std::string::npos) << "no long description";
  // Worked out from the programs' libraries.
  const std::string depends = field("Depends");
  for (const char* library : {"libc6 (", "libstdc++6 ("}) {
    EXPECT_NE(depends.find(library), std::string::npos) << depends;
  }
  // What the hard copy and --check use, which the dialogues run without.
  const std::string recommends = field("Recommends");
  for (const char* package : {"cups-client", "libespeak-ng1"}) {
    EXPECT_NE(recommends.find(package), std::string::npos) << recommends;
  }
  // The pronouncing dictionary comes with the suite; festival's copy is wanted nowhere.
  for (const char* field : {"Depends", "Recommends", "Suggests"}) {
    for (const char* package : {"festlex", "festival"}) {
      EXPECT_EQ(this->field(field).find(package), std::string::npos) << field;
    }
  }
}

TEST_F(Package, HoldsTheSuiteUnderUsrAndRunsWhereverItIsExtracted) {
  const TempTree root("poem-dpkg-x");
  const Outcome extract = command({"dpkg", "-x", deb_, root.path()});
  ASSERT_EQ(extract.status, 0) << extract.err;
  EXPECT_EQ(filesUnder(root.path()), installedUnder("usr", true));
  EXPECT_EQ(testing::readFile(root / "usr/share/doc/poetry-workshop/copyright"),
            testing::readFile(std::string(POEM_SOURCE_DIR) + "/dist/copyright"));

  // The listing of the package itself: the same entries, owned by root.
  const Outcome listing = command({"dpkg-deb", "-c", deb_});
  ASSERT_EQ(listing.status, 0) << listing.err;
  for (const std::string& file : installedUnder("usr", true)) {
    const std::string name = file.substr(0, file.find(' '));
    EXPECT_NE(listing.out.find(" ./" + name), std::string::npos) << name << "\n" << listing.out;
  }
  std::istringstream lines(listing.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
  }
  EXPECT_EQ(listing.out.find(" ./usr/local"), std::string::npos);

  expectProgramsStartOneAnother(root / "usr/bin");
}

TEST_F(Package, PassesLintianWithoutAnErrorAWarningOrAHardeningNote) {
  const Outcome lintian = command({"lintian", "--fail-on", "error,warning", "--display-info", deb_});
  EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;
  for (const char* found : {"E: ", "W: ", "hardening"}) {
    EXPECT_EQ(lintian.out.find(found), std::string::npos) << found << "\n" << lintian.out;
  }
}

// The programs as the package holds them are built as Debian hardens its own: position-
// independent, bound at start-up with a read-only relocation table, with a stack protector; and
// their build fortifies the libc calls it can check.
TEST_F(Package, ProgramsAreHardened) {
  const TempTree root("poem-dpkg-x");
  ASSERT_EQ(command({"dpkg", "-x", deb_, root.path()}).status, 0);
  std::vector<std::string> programs = {"usr/libexec/poetry-workshop/MENU"};
  for (std::string_view name : kSuiteProgramNames) {
    programs.push_back("usr/bin/" + std::string(name));
  }
  for (const std::string& program : programs) {
    const std::string file = root / program;
    const std::string header = command({"readelf", "--file-header", "--wide", file}).out;
    EXPECT_NE(header.find("DYN (Position-Independent Executable file)"), std::string::npos)
        << program << "\n" << header;
    const std::string dynamic = command({"readelf", "--dynamic", "--wide", file}).out;
    EXPECT_NE(dynamic.find("(FLAGS)              BIND_NOW"), std::string::npos)
        << program << "\n" << dynamic;
    EXPECT_NE(dynamic.find("Flags: NOW PIE"), std::string::npos) << program << "\n" << dynamic;
    const std::string segments = command({"readelf", "--segments", "--wide", file}).out;
    EXPECT_NE(segments.find("GNU_RELRO"), std::string::npos) << program;
    const std::string symbols = command({"readelf", "--dyn-syms", "--wide", file}).out;
    EXPECT_NE(symbols.find(" __stack_chk_fail@"), std::string::npos) << program;
  }
  const Outcome probe = command(
      {"nm", kTree + "/dist/CMakeFiles/hardening_probe.dir/hardening_probe.cpp.o"});
  EXPECT_EQ(probe.status, 0) << probe.err;
  EXPECT_NE(probe.out.find(" U __read_chk\n"), std::string::npos) << probe.out;
}

}  // namespace
}  // namespace poem
