// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/random_source.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace poem {
namespace {

// Checks the mapping from 64 random bits to a number in [0, 1) and the way seedings separate or
// repeat sequences. Injected clocks with fixed readings make the seeding tests repeatable, while
// the range test runs on the real clock.
TEST(UnitFromBits, SpansZeroUpToTheLastNumberBelowOne) {
  EXPECT_EQ(unitFromBits(0), 0.0);
  EXPECT_EQ(unitFromBits(0x7ffULL), 0.0);  // the low 11 bits are dropped
  EXPECT_EQ(unitFromBits(~std::uint64_t{0}), std::nextafter(1.0, 0.0));
  EXPECT_EQ(unitFromBits(std::uint64_t{1} << 63), 0.5);
}

std::vector<double> draws(RandomSource& random, int n) {
  std::vector<double> result;
  result.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) result.push_back(random.next());
  return result;
}

TEST(ClockSeededRandom, DrawsStayBelowOne) {
  ClockSeededRandom random;
  for (double r : draws(random, 10000)) {
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

TEST(ClockSeededRandom, SeedingsAtTheSameClockReadingStillDrawApart) {
  ClockSeededRandom random([] { return std::uint64_t{1234567890}; });
  // The constructor has already seeded once, so this is seeding 2 and the one below is seeding 3,
  // with the clock unmoved.
  random.seedFromClock();
  const std::vector<double> first = draws(random, 4);
  random.seedFromClock();
  EXPECT_NE(draws(random, 4), first);
}

TEST(ClockSeededRandom, ClockReadingsOneNanosecondApartDrawApart) {
  std::uint64_t now = 1000;
  ClockSeededRandom a([&] { return now; });
  // The first generator read 1000 when it was constructed, so moving the shared variable now
  // affects only the second.
  now = 1001;
  ClockSeededRandom b([&] { return now; });
  EXPECT_NE(draws(a, 4), draws(b, 4));
}

TEST(ClockSeededRandom, TheSameClockReadingAndSeedingGiveTheSameSequence) {
  ClockSeededRandom a([] { return std::uint64_t{42}; });
  ClockSeededRandom b([] { return std::uint64_t{42}; });
  EXPECT_EQ(draws(a, 8), draws(b, 8));
}

}  // namespace
}  // namespace poem
