// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the whole trivola dialogue on arbitrary bytes as the typed input.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_platform.hpp"
#include "trivola/trivola.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  poem::fuzzing::FuzzPlatform platform(data, size);
  poem::fuzzing::DiscardingBuffer errors;
  std::ostream err(&errors);
  try {
    poem::runTrivola(platform.services(), err);
  } catch (const poem::EndOfInput&) {
    // The input ran out: the run is over.
  }
  platform.checkDirectory();
  return 0;
}
