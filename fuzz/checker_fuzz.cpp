// SPDX-License-Identifier: GPL-3.0-or-later
// Runs both forms' verdicts on arbitrary bytes as the lines of a poem file, over the installed
// dictionary and espeak-ng, and checks that each verdict says what its text says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "prosody/checker.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static poem::InstalledProsody installed;
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  while (lines.size() < 11) lines.emplace_back();

  const poem::Verdict haiku = poem::haikuVerdict(lines, installed.prosody());
  if (haiku.ok != (haiku.text == "5-7-5 ok")) std::abort();
  const poem::Verdict trivola = poem::trivolaVerdict(lines, installed.prosody());
  if (trivola.ok != (trivola.text == "ok")) std::abort();
  if (!trivola.ok && trivola.text.rfind("not the form\n  line ", 0) != 0) std::abort();
  return 0;
}
