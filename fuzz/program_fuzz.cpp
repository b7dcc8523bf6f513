// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one program's whole dialogue on arbitrary bytes as the typed input: built once for each
// program of the suite, POEM_FUZZ_PROGRAM naming it (see CMakeLists.txt).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_platform.hpp"
#include "platform/random_source.hpp"
#include "programs.inc"

namespace {

// A random source fixed by the input: the same bytes always draw the same numbers, and now and
// then the extremes 0 and the largest number below 1.
class InputRandom : public poem::RandomSource {
 public:
  InputRandom(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ULL;
    state_ = hash;
  }

  void seedFromClock() override { state_ = poem::mixBits(state_ + 1); }

  double next() override {
    state_ = poem::mixBits(state_);
    switch (state_ % 8) {
      case 0:
        return 0.0;
      case 1:
        return std::nextafter(1.0, 0.0);
      default:
        return poem::unitFromBits(state_);
    }
  }

 private:
  std::uint64_t state_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  poem::fuzzing::FuzzPlatform platform(data, size);
  InputRandom random(data, size);
  poem::fuzzing::DiscardingBuffer errors;
  std::ostream err(&errors);
  try {
    poem::POEM_FUZZ_PROGRAM::runDialogue({platform.services(), random, err});
  } catch (const poem::EndOfInput&) {
    // The input ran out: the run is over.
  }
  platform.checkDirectory();
  return 0;
}
