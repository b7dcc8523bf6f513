// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/scratch_installation.hpp"

#include <filesystem>

#include "e2e/built_programs.hpp"
#include "programs.inc"

namespace poem::e2e {

using testing::readFile;
using testing::writeFile;

void ScratchInstallation::SetUp() {
  // These relative names need the current directory to be scratch_.path, where program() later
  // looks for the copies; that is why entering work comes last.
  for (const char* dir : {"bin", "bare", "empty", "work"}) std::filesystem::create_directory(dir);
  for (const std::string_view name : kSuiteProgramNames) {
    const std::string built = builtProgram(name);
    // A failed assertion returns from SetUp, so a missing binary is reported by its path before
    // the copy is tried.
    ASSERT_TRUE(std::filesystem::exists(built)) << built << " is not built";
    std::filesystem::copy_file(built, "bin/" + std::string(name));
    std::filesystem::copy_file(built, "bare/" + std::string(name));
  }
  writeFile("bin/MENU", stubMenu(), 0755);
  std::filesystem::current_path("work");
}

std::string ScratchInstallation::stubMenu() const {
  // The marker's path is absolute, so it doesn't matter where MENU is started. Started without
  // arguments in work, it writes "0 ", the path of work and a newline.
  return "#!/bin/sh\necho \"$# $(pwd)\" > '" + scratch_.path + "/marker'\n";
}

std::string ScratchInstallation::marker() const { return readFile(scratch_.path + "/marker"); }

bool ScratchInstallation::menuStarted() const {
  return std::filesystem::exists(scratch_.path + "/marker");
}

std::string ScratchInstallation::program(const std::string& dir, std::string_view name) const {
  return scratch_.path + "/" + dir + "/" + std::string(name);
}

std::string ScratchInstallation::work() const { return scratch_.path + "/work"; }

}  // namespace poem::e2e
