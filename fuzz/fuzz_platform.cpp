// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_platform.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.hpp"

namespace poem::fuzzing {

// Sees just the names still held when called, so call it after the run; the abort makes the fuzzer
// report the input as a crash.
void FuzzPlatform::checkDirectory() const {
  for (const auto& [name, bytes] : directory.files) {
    // A slash is refused whatever isPlainFileName answers: "sub/T.POM" aborts.
    if (!isPlainFileName(name) || name.find('/') != std::string::npos) {
      static_cast<void>(
          std::fprintf(stderr, "a file was written outside the directory: \"%s\"\n", name.c_str()));
      std::abort();
    }
  }
}

}  // namespace poem::fuzzing
