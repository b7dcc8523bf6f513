// SPDX-License-Identifier: GPL-3.0-or-later
#include "trivola/program.hpp"

#include <iterator>
#include <utility>

#include "trivola/trivola.hpp"

namespace poem::trivola {

int runDialogue(const DialogueRun& run) {
  Trivola trivola(run.services, run.err);
  return runLeavingPoem(trivola, trivola.state().poemLines, run);
}

// No instructions, through the sample and the demonstration, then the poems, each with its three
// words accepted and every line confirmed; another poem after each but the last, whose lines go
// to the line editor, where the quit is confirmed.
std::vector<std::string> benchmarkScript(int poems) {
  std::vector<std::string> script = {"N"};  // no instructions
  script.resize(script.size() + 3);   // sample introduction, sample poem, announcement
  script.resize(script.size() + 1);   // the end-word screen
  script.resize(script.size() + 11);  // the build-up screens
  script.resize(script.size() + 1);   // the sample poem once more
  for (int poem = 1; poem <= poems; ++poem) {
    script.insert(script.end(),
                  {"rain", "stone", "light", "", "Y",
                   "The first grey morning opens into rain", "Y",
                   "and every road is paved with stone", "Y",
                   "until the clouds give way to light", "Y",
                   "A window holds the last of the light", "Y",
                   "the gutters sing a song of rain", "Y",
                   "the garden wall a row of stone", "Y",
                   "The old bridge wears its coat of stone", "Y",
                   "and gleams a moment in the light", "Y",
                   "then darkens, heavy with the rain", "Y",
                   "Under the light", "Y",
                   "the river turns to stone", "Y",
                   "Beneath the rain", "Y",
                   "I walk home all alone",
                   "", ""});  // the finished poem's two pauses
    script.emplace_back(poem < poems ? "Y" : "N");
  }
  script.insert(script.end(), {"Q", "Y"});
  return script;
}

std::vector<std::string_view> chanceTexts() { return {}; }

std::vector<std::vector<std::string>> checkedPoems(int count, std::span<const char* const>) {
  // Words that rhyme with the sample poem's key word 2, "do".
  static constexpr const char* kRhymes[] = {"too.", "blue.", "true.", "new.", "through."};
  std::vector<std::vector<std::string>> poems;
  poems.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    std::vector<std::string> lines(sampleLines.begin(), sampleLines.end());
    std::string& last = lines.back();
    last = last.substr(0, last.rfind(' ') + 1) + kRhymes[n % std::size(kRhymes)];
    poems.push_back(std::move(lines));
  }
  return poems;
}

}  // namespace poem::trivola
