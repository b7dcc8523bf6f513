// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speech library as the tests load it: the sources they name, with time limits far beyond
// the programs' own, so that on a loaded machine a test waits for the library to load instead of
// taking the wait for a hang. A test of a hang gives its own short limits.

#include <chrono>

#include "prosody/checker.hpp"
#include "prosody/espeak_pronouncer.hpp"

namespace poem::testing {

inline constexpr std::chrono::milliseconds kPatientSpeechLimit{120000};

inline EspeakSource patientEspeak(EspeakSource source = {}) {
  source.startLimit = kPatientSpeechLimit;
  source.wordLimit = kPatientSpeechLimit;
  return source;
}

inline CheckerSources patientSources(CheckerSources sources = {}) {
  sources.espeak = patientEspeak(sources.espeak);
  return sources;
}

}  // namespace poem::testing
