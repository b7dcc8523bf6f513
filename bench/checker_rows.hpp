// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>

namespace poem::bench {

// The checker's rows: whole runs of `mizello --check` and `trivola --check` over 100 and 10,000
// poem files that keep their forms (each run loads the dictionary and espeak-ng once), the
// 10,000 given as a folder and written with --explain, as CSV and as JSON, beside a run that
// only starts, and the dictionary's load alone in this process. `bin` holds the
// programs and bench_run; the poem files go under `work`. Each figure is the median of `repeat`
// runs. Throws std::runtime_error when a run cannot be made or does not end with status 0.
void printCheckerRows(const std::filesystem::path& bin, const std::filesystem::path& work,
                      int repeat, std::ostream& out);

}  // namespace poem::bench
