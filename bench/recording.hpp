// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/scripts.hpp"
#include "console/console.hpp"

namespace poem::bench {

// Marks a wait in Recording::order; the entry after it is the wait's length in seconds.
inline constexpr std::uint32_t kWaitEntry = 0xffffffff;

// A run's transcript cut at every read and every wait: the output before the first read,
// between two reads, and after the last, each chunk stored once. Replaying it means: write chunk
// order[0], then for each further chunk flush, read one line and write it; a wait (kWaitEntry and
// its seconds) is a flush and the wait, and the chunk after it is written without a read.
struct Recording {
  std::vector<std::string> chunks;   // each distinct chunk once
  std::vector<std::uint32_t> order;  // the transcript as indices into chunks, and the waits
  std::uint64_t bytes = 0;           // the length of the whole transcript
};

// Runs `dialogue` on a console that reads `script` and records its output. The dialogue ends
// when it returns or when the script runs out (EndOfInput).
Recording record(const Script& script, const std::function<void(Console&)>& dialogue);

// Writes the recording for the baseline: the number of chunks, each chunk as its length and its
// bytes, then the order, all numbers 32-bit in the machine's byte order. Throws on failure.
void writePlan(const Recording& recording, const std::string& path);

}  // namespace poem::bench
