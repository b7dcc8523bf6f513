#include "mizello/random_source.hpp"

#include <chrono>
#include <utility>

namespace poem {

namespace {

std::uint64_t highResolutionNanoseconds() {
  auto since = std::chrono::high_resolution_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

}  // namespace

double unitFromBits(std::uint64_t draw) {
  return static_cast<double>(draw >> 11) * 0x1.0p-53;
}

std::uint64_t mixBits(std::uint64_t value) {
  value += 0x9e3779b97f4a7c15ULL;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

ClockSeededRandom::ClockSeededRandom() : ClockSeededRandom(highResolutionNanoseconds) {}

ClockSeededRandom::ClockSeededRandom(Clock clock) : clock_(std::move(clock)) { seedFromClock(); }

void ClockSeededRandom::seedFromClock() {
  ++seedings_;
  engine_.seed(mixBits(clock_() ^ mixBits(seedings_)));
}

double ClockSeededRandom::next() { return unitFromBits(engine_()); }

}  // namespace poem
