// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace poem {
namespace {

TEST(System, TheRunningProgramIsThisTestProgram) {
  const std::string file = runningProgramFile();
#if defined(__linux__)
  // On Linux an empty answer is a failure; without this check the skip below would hide it.
  ASSERT_FALSE(file.empty());
#endif
  if (file.empty()) GTEST_SKIP() << "this system does not name the running program";
  EXPECT_EQ(std::filesystem::path(file).filename(), "platform_tests");
}

TEST(System, BothEndsOfThePipeCloseOnExec) {
  int ends[2];
  ASSERT_EQ(pipeClosedOnExec(ends), 0);
  for (int end : ends) {
    // Reading the flag back from each descriptor tests the promise without starting another
    // program.
    EXPECT_NE(::fcntl(end, F_GETFD) & FD_CLOEXEC, 0);
    ::close(end);
  }
}

}  // namespace
}  // namespace poem
