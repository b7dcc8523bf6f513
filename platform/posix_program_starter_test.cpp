// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_program_starter.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::readFile;
using testing::ScratchDirectory;
using testing::writeFile;

// The search tests never run this script; they only need a regular file whose mode can be set.
const char* const kScript = "#!/bin/sh\nexit 0\n";

// A scratch tree: own/ (the running program's directory), p1/ and p2/ (absolute PATH entries)
// and the scratch directory itself as the current directory.
class FindProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"own", "p1", "p2"}) std::filesystem::create_directory(dir);
    own_ = scratch_.path + "/own";
    p1_ = scratch_.path + "/p1";
    p2_ = scratch_.path + "/p2";
  }

  ScratchDirectory scratch_;
  std::string own_, p1_, p2_;
};

// MENU lies in all three directories, so each answer shows the order: own/ wins when given, and
// p1/ wins over p2/ without it. "other" is in p2/ alone, so the search must go on past two misses.
TEST_F(FindProgramTest, LooksBesideTheProgramFirstThenOnThePathInOrder) {
  writeFile("own/MENU", kScript, 0755);
  writeFile("p1/MENU", kScript, 0755);
  writeFile("p2/MENU", kScript, 0755);
  writeFile("p2/other", kScript, 0755);
  const std::string path = p1_ + ":" + p2_;
  EXPECT_EQ(findProgram("MENU", own_, path), own_ + "/MENU");
  EXPECT_EQ(findProgram("MENU.EXE", own_, path), own_ + "/MENU");
  EXPECT_EQ(findProgram("MENU", "", path), p1_ + "/MENU");
  EXPECT_EQ(findProgram("other", own_, path), p2_ + "/other");
  EXPECT_EQ(findProgram("other.EXE", own_, path), p2_ + "/other");
}

// Each name tests one boundary: quill is both beside the program and in a suite directory, MENU is
// in both suite directories and on PATH, and inkwell is on PATH alone.
TEST_F(FindProgramTest, LooksInTheSuitesDirectoriesFromItsOwnAfterBesideItAndBeforePath) {
  for (const char* dir : {"libexec", "libexec/suite", "other"}) {
    std::filesystem::create_directory(dir);
  }
  writeFile("libexec/suite/MENU", kScript, 0755);
  writeFile("other/MENU", kScript, 0755);
  writeFile("other/quill", kScript, 0755);
  writeFile("own/quill", kScript, 0755);
  writeFile("p1/MENU", kScript, 0755);
  writeFile("p1/inkwell", kScript, 0755);
  const std::vector<std::string> suite = {"../libexec/suite", "../other"};
  // The suite's paths are joined as they stand, so the expected file keeps its "..".
  EXPECT_EQ(findProgram("MENU", own_, p1_, suite), own_ + "/../libexec/suite/MENU");
  EXPECT_EQ(findProgram("MENU.EXE", own_, p1_, suite), own_ + "/../libexec/suite/MENU");
  EXPECT_EQ(findProgram("quill", own_, p1_, suite), own_ + "/quill");
  EXPECT_EQ(findProgram("inkwell", own_, p1_, suite), p1_ + "/inkwell");
  // Without a directory of its own there is nothing to take them from.
  EXPECT_EQ(findProgram("MENU", "", p1_, suite), p1_ + "/MENU");
  // A relative own directory counts as none, although "own" does exist here.
  EXPECT_EQ(findProgram("MENU", "own", p1_, suite), p1_ + "/MENU");
}

// Two kinds of false match come before the real one: a file without execute permission, and a
// directory that bears the name.
TEST_F(FindProgramTest, SkipsWhatCannotBeRun) {
  writeFile("own/MENU", kScript, 0644);  // not executable
  std::filesystem::create_directory("p1/MENU");
  writeFile("p2/MENU", kScript, 0755);
  EXPECT_EQ(findProgram("MENU", own_, p1_ + ":" + p2_), p2_ + "/MENU");
}

// MENU can be reached from here both directly and through p1/, so a lookup that honoured an empty
// or relative entry would find it. Giving "." as the own directory must not open that way either.
TEST_F(FindProgramTest, NeverLooksInTheCurrentDirectory) {
  writeFile("MENU", kScript, 0755);
  writeFile("p1/MENU", kScript, 0755);
  for (const std::string path : {"", ".", "::", ".:p1", "p1", ":./p1:"}) {
    EXPECT_EQ(findProgram("MENU", "", path), std::nullopt) << '"' << path << '"';
    EXPECT_EQ(findProgram("MENU", ".", path), std::nullopt) << '"' << path << '"';
  }
}

TEST_F(FindProgramTest, NamesWithASlashOrOtherSuffixesAreNotMapped) {
  writeFile("p1/MENU", kScript, 0755);
  writeFile("p1/MENU.exe", kScript, 0755);
  // ".EXE" is not longer than the suffix and "MENU.EX" does not end in it, so both are looked up
  // unchanged and no such file exists.
  for (const char* name : {"p1/MENU", "../MENU", "/bin/sh", "", ".EXE", "MENU.EX"}) {
    EXPECT_EQ(findProgram(name, "", p1_), std::nullopt) << name;
  }
  EXPECT_EQ(findProgram("MENU.exe", "", p1_), p1_ + "/MENU.exe");  // only ".EXE" is the suffix
}

TEST(ProgramSearchPath, IsPathOrWithoutItTheSystemsDefaultOfAbsoluteDirectories) {
  const char* saved = std::getenv("PATH");
  // Kept as a copy, because the calls that change PATH may invalidate the pointer.
  const std::string savedPath = saved ? saved : "";
  ::setenv("PATH", "/one:two", 1);
  EXPECT_EQ(programSearchPath(), "/one:two");
  ::unsetenv("PATH");
  // Taken into a variable so that PATH is restored before any check.
  const std::string fallback = programSearchPath();
  ::setenv("PATH", savedPath.c_str(), 1);
  EXPECT_FALSE(fallback.empty());
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = fallback.find(':', start);
    // This also catches an empty entry: the character there would be ":" or, at the very end, the
    // string's NUL.
    EXPECT_EQ(fallback[start], '/') << fallback;
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

TEST_F(FindProgramTest, StartsTheProgramInPlaceWithNothingPassed) {
  writeFile("p1/PROBE",
            "#!/bin/sh\n"
            "echo \"started with $# arguments, PROBE_MARK=$PROBE_MARK\"\n",
            0755);
  const std::string out = scratch_.path + "/out";
  std::cout.flush();
  // Output still buffered at the fork would be copied into the child and could be written twice.
  ASSERT_EQ(std::fflush(stdout), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must never return into the test framework, so each way out is an exec or _exit. The
  // status tells them apart: 0 from the script, 125 when the output file cannot be opened, 99 when
  // startProgram throws.
  if (child == 0) {
    // The exec keeps the redirected descriptor, so the script's line lands in the same file.
    if (std::freopen(out.c_str(), "w", stdout) == nullptr) ::_exit(125);
    ::setenv("PATH", p1_.c_str(), 1);
    ::setenv("PROBE_MARK", "kept", 1);
    std::cout << "written before the start\n";  // still in the buffer until the hand-over
    try {
      PosixProgramStarter([] { std::cout.flush(); }).startProgram("PROBE.EXE");
    } catch (...) {
    }
    ::_exit(99);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The buffered line comes first, which shows that the hand-over ran before the exec. The mark
  // shows that the environment was passed on.
  EXPECT_EQ(readFile(out), "written before the start\nstarted with 0 arguments, PROBE_MARK=kept\n");
}

// Both starts fail, so no fork is needed: this process is still the test afterwards.
TEST_F(FindProgramTest, AFailedStartIsReportedWithItsReason) {
  const char* path = std::getenv("PATH");
  ASSERT_NE(path, nullptr);
  const std::string savedPath = path;
  // It passes the search, being regular and executable, but has no "#!" line. execv then reports
  // ENOEXEC and, unlike execvp, does not try a shell.
  writeFile("p1/BROKEN", "not a program\n", 0755);  // the system cannot run it
  ::setenv("PATH", p1_.c_str(), 1);
  int handOvers = 0;
  PosixProgramStarter starter([&handOvers] { ++handOvers; });
  std::string notFound;
  std::string broken;
  try {
    starter.startProgram("NOWHERE.EXE");
  } catch (const PlatformError& error) {
    notFound = error.what();
  }
  EXPECT_EQ(handOvers, 0);  // nothing is handed over for a program that is not there
  try {
    starter.startProgram("BROKEN");
  } catch (const PlatformError& error) {
    broken = error.what();
  }
  ::setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(notFound, "NOWHERE.EXE was not found beside this program or on PATH");
  EXPECT_EQ(broken, std::string("BROKEN could not be started: ") + std::strerror(ENOEXEC));
  // The one hand-over belongs to BROKEN, which was found before its exec failed.
  EXPECT_EQ(handOvers, 1);
}

}  // namespace
}  // namespace poem
