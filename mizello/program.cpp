// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/program.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "mizello/line_banks.hpp"
#include "mizello/mizello.hpp"

namespace poem::mizello {

// Runs mizello's dialogue and supplies the material for benchmarking it: a typed script, the bank
// lines and poems to check. The dialogue object lives here for the whole run, and runLeavingPoem
// is given its haiku lines along with it. The script and the poems depend only on their arguments
// and the banks, so runs can be compared.
int runDialogue(const DialogueRun& run) {
  Mizello mizello(run.services, run.random);
  return runLeavingPoem(mizello, mizello.state().haikuLines, run);
}

// From the name question, without instructions, the haiku through the seasons and line choices
// in turn; a new poem after each but the last, then the quit, confirmed.
std::vector<std::string> benchmarkScript(int haiku) {
  static const char* const seasons[] = {"spring", "Summer", "FALL", "winter"};
  static const char* const choices[] = {"1", "2", "3"};
  std::vector<std::string> script = {"Ada", "N"};
  for (int poem = 1; poem <= haiku; ++poem) {
    // Poem 1 takes Summer and choice 2, poem 4 spring and choice 2; the pairs repeat after twelve
    // poems.
    script.insert(script.end(), {seasons[poem % 4], choices[poem % 3], "a line the user wrote",
                                 "and another one below", poem < haiku ? "Y" : "N"});
  }
  script.insert(script.end(), {"Q", "Y"});
  return script;
}

// Every line of the banks.
std::vector<std::string_view> chanceTexts() {
  std::vector<std::string_view> lines;
  for (Season season : kSeasons) {
    for (int position = 1; position <= 3; ++position) {
      for (std::string_view line : lineBank(season, position)) lines.push_back(line);
    }
  }
  // Longest first; lines of equal length come in no promised order.
  std::sort(lines.begin(), lines.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  return lines;
}

std::vector<std::vector<std::string>> checkedPoems(int count, std::span<const char* const> words) {
  std::vector<std::vector<std::string>> poems;
  poems.reserve(static_cast<std::size_t>(count));
  std::uint32_t state = 12345;
  const auto next = [&state](std::uint32_t range) {
    // The unsigned product wraps at 32 bits, and the upper 16 bits are used. The first draw gives
    // 54236, and 54236 % 4 is 0, so the first poem takes kSeasons[0]. The range must not be zero,
    // so words must not be empty.
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  };
  for (int n = 1; n <= count; ++n) {
    const Season season = kSeasons[next(4)];
    std::string first = std::string(words[next(static_cast<std::uint32_t>(words.size()))]) +
                        " ON THE HILL";
    // Both banks need at least six lines. The order of the draws is part of the result: moving one
    // changes the poems.
    std::string second(lineBank(season, 2)[next(6)]);
    std::string third(lineBank(season, 3)[next(6)]);
    poems.push_back({std::move(first), std::move(second), std::move(third)});
  }
  return poems;
}

}  // namespace poem::mizello
