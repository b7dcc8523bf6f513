// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/scripts.hpp"

#include <fstream>
#include <stdexcept>

namespace poem::bench {

namespace {

void add(Script& script, std::initializer_list<const char*> answers) {
  for (const char* answer : answers) script.emplace_back(answer);
}

void addEmpty(Script& script, int count) {
  for (int i = 0; i < count; ++i) script.emplace_back();
}

}  // namespace

Script trivolaPoems(int poems) {
  Script script;
  add(script, {"N"});  // no instructions
  addEmpty(script, 3);   // sample introduction, sample poem, announcement
  addEmpty(script, 1);   // the end-word screen
  addEmpty(script, 11);  // the build-up screens
  addEmpty(script, 1);   // the sample poem once more
  for (int poem = 1; poem <= poems; ++poem) {
    add(script, {"rain", "stone", "light", "", "Y"});
    add(script, {"The first grey morning opens into rain", "Y",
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
                 "I walk home all alone"});
    addEmpty(script, 2);  // the finished poem's two pauses
    add(script, {poem < poems ? "Y" : "N"});
  }
  add(script, {"Q", "Y"});
  return script;
}

Script mizelloHaiku(int haiku) {
  static const char* const seasons[] = {"spring", "Summer", "FALL", "winter"};
  static const char* const choices[] = {"1", "2", "3"};
  Script script;
  add(script, {"Ada", "N"});
  for (int poem = 1; poem <= haiku; ++poem) {
    script.emplace_back(seasons[poem % 4]);
    script.emplace_back(choices[poem % 3]);
    add(script, {"a line the user wrote", "and another one below"});
    add(script, {poem < haiku ? "Y" : "N"});
  }
  add(script, {"Q", "Y"});
  return script;
}

Script trivolaCatalog() {
  Script script;
  add(script, {"ED", "C", "C", "", "", "Q", "Y"});
  return script;
}

void writeScript(const Script& script, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& answer : script) out << answer << '\n';
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace poem::bench
