// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <array>
#include <functional>

#include "platform/random_source.hpp"

namespace poem {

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
