// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built programs installed in a scratch directory of their own, as a user runs them: every
// program of the suite beside a stand-in MENU that leaves a mark when it is started.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testing/program_runs.hpp"

namespace poem::e2e {

// scratch/bin holds copies of every program of the suite and a MENU that writes
// "<arguments> <directory>" to scratch/marker; scratch/bare holds the programs alone;
// scratch/empty is an empty directory; the current directory is scratch/work.
class ScratchInstallation : public ::testing::Test {
 protected:
  void SetUp() override;

  // The stand-in MENU's script.
  std::string stubMenu() const;
  // What the stand-in MENU wrote when it was started.
  std::string marker() const;
  bool menuStarted() const;
  // The copy of program `name` in scratch/`dir`.
  std::string program(const std::string& dir, std::string_view name) const;
  // The working directory, scratch/work.
  std::string work() const;

  testing::ScratchDirectory scratch_;
};

}  // namespace poem::e2e
