// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/random_source.hpp"

#include <chrono>
#include <utility>

namespace poem {

namespace {

// Turns clock readings into the generator's state and steps that state once per draw. Both
// constructors end in seedFromClock, which also serves later reseeding, and it overwrites all four
// words, so a reseed leaves nothing of the old sequence.
std::uint64_t highResolutionNanoseconds() {
  auto since = std::chrono::high_resolution_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

}  // namespace

ClockSeededRandom::ClockSeededRandom() : ClockSeededRandom(highResolutionNanoseconds) {}

ClockSeededRandom::ClockSeededRandom(Clock clock) : clock_(std::move(clock)) {
  // Virtual dispatch stops at this class during construction; the qualified name says so.
  ClockSeededRandom::seedFromClock();
}

void ClockSeededRandom::seedFromClock() {
  ++seedings_;
  std::uint64_t seed = mixBits(clock_() ^ mixBits(seedings_));
  for (std::uint64_t& word : state_) {
    seed += 0x9e3779b97f4a7c15ULL;
    word = mixBits(seed);
  }
}

double ClockSeededRandom::next() {
  auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  // Taken from state_[1] before the lines below change it.
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return unitFromBits(result);
}

}  // namespace poem
