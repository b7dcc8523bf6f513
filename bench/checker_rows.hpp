// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>

namespace poem::bench {

// The checker's rows: whole runs of the programs' --check, haiku and key-word poems, over 1, 100
// and 10,000 poem files that keep their forms, of words the dictionary holds or derives, the 10,000
// given as a folder and written with --explain, as CSV and as JSON, 100 haiku of names only the
// speech library says, beside a run that only starts, and the dictionary's load alone in this
// process; each row against its goal of time and peak memory. `bin` holds the programs and
// bench_run; the poem files go under `work`. Each figure is the median of `repeat` runs. Throws
// std::runtime_error when a run cannot be made or does not end with status 0.
void printCheckerRows(const std::filesystem::path& bin, const std::filesystem::path& work,
                      int repeat, std::ostream& out);

}  // namespace poem::bench
