// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace poem {

// The random numbers of a run: seeded from the clock, drawn from 0 up to but not including 1.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Seeds the generator afresh from the clock.
  virtual void seedFromClock() = 0;
  // The next number r of the sequence, 0 <= r < 1.
  virtual double next() = 0;
};

// The top 53 bits of a 64-bit draw scaled by 2^-53: a number from 0 up to 1 - 2^-53, never 1.
double unitFromBits(std::uint64_t draw);

// Scrambles a 64-bit value so that nearby inputs give unrelated outputs (the splitmix64 finaliser).
std::uint64_t mixBits(std::uint64_t value);

}  // namespace poem
