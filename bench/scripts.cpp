// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/scripts.hpp"

#include <fstream>
#include <stdexcept>

namespace poem::bench {

namespace {

// The answers of `typed`, each ended by a newline.
void addLines(Script& script, std::string_view typed) {
  while (!typed.empty()) {
    const std::size_t end = typed.find('\n');
    script.emplace_back(typed.substr(0, end));
    typed.remove_prefix(end == std::string_view::npos ? typed.size() : end + 1);
  }
}

}  // namespace

Script catalogScript(const ProgramDrive& drive) {
  Script script;
  addLines(script, drive.toEditor);
  addLines(script, "C\nC\n\n\n");  // the disk menu, its catalog and their two pauses
  addLines(script, drive.leave);
  return script;
}

void writeScript(const Script& script, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& answer : script) out << answer << '\n';
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace poem::bench
