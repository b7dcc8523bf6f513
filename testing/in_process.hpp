// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The poem programs' dialogues run in this process over the platform doubles, as the built
// programs run them: what a script makes of them, to set beside a run of the real binary.

#include <map>
#include <string>

#include "mizello/random_source.hpp"

namespace poem::testing {

// Always the first line of a bank: which line is drawn plays no part.
class FirstLine : public RandomSource {
 public:
  void seedFromClock() override {}
  double next() override { return 0; }
};

enum class Program { Trivola, Mizello };

// What one scripted run in process left: the transcript, the poem files and the hard copies.
struct InProcessRun {
  std::string transcript;
  std::map<std::string, std::string> files;
  std::string printed;
};

// Runs `program` over the doubles with `script` as its typed input, to its end or to the end of
// the script; mizello draws the first line of each bank.
InProcessRun inProcess(Program program, const std::string& script);

}  // namespace poem::testing
