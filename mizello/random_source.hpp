// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <array>
#include <functional>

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

// The real generator: one xoshiro256** generator for the whole run, whose four words of state are
// cheap to seed at every poem. Every seeding mixes the
// clock's nanosecond count with a count of the seedings made, so two poems begun within the same
// second, or even the same clock tick, draw independently. The constructor seeds once, so the
// generator never runs from its fixed default state.
class ClockSeededRandom : public RandomSource {
 public:
  // Nanoseconds of some clock; the default reads the high-resolution clock.
  using Clock = std::function<std::uint64_t()>;

  ClockSeededRandom();
  explicit ClockSeededRandom(Clock clock);

  void seedFromClock() override;
  double next() override;

 private:
  Clock clock_;
  std::uint64_t seedings_ = 0;
  std::array<std::uint64_t, 4> state_{};
};

}  // namespace poem
