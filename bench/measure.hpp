// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace poem::bench {

// What one run of a program cost, as the runner reports it.
struct RunCost {
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user plus system
  long peakKiB = 0;       // the resident set's high-water mark
  int status = 0;
  std::uint64_t outputBytes = 0;  // counted only when the output was hashed
  std::uint64_t outputHash = 0;
};

// How a program is run: its command, its typed input and its working directory.
struct Run {
  std::vector<std::string> command;
  std::string input;
  std::string directory;
  bool inputThroughPipe = false;  // the input comes through a pipe rather than from the file
};

// Makes `count` runs through the runner program `runner` and returns their costs. With
// `hashOutput` the output goes to a pipe that the runner counts and hashes, else to /dev/null.
// Throws std::runtime_error when a run cannot be made or ends with a status other than 0.
std::vector<RunCost> measure(const std::string& runner, const Run& run, int count,
                             bool hashOutput = false);

// As measure, for `count` runs of each of `runs`, started in turn (the first, the second, ...,
// the first again) `spacingSeconds` apart without waiting for the one before (for programs that
// mostly wait), so that each meets the same load on the machine. Returns each run's costs.
std::vector<std::vector<RunCost>> measureInTurn(const std::string& runner,
                                                const std::vector<Run>& runs, int count,
                                                double spacingSeconds);

// The median of each figure of `costs` (not empty), each taken on its own.
RunCost median(const std::vector<RunCost>& costs);

}  // namespace poem::bench
