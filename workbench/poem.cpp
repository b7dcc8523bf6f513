// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/poem.hpp"

namespace poem {

void Poem::replaceAll(std::vector<std::string> lines) {
  // Fixes the line count whatever the caller passes: a poem of three lines would cut five texts to
  // three and pad two with an empty one.
  lines.resize(lines_.size());
  lines_ = std::move(lines);
}

void Poem::clear() {
  for (std::string& line : lines_) line.clear();
  for (std::string& line : saved_) line.clear();
}

bool Poem::hasUnsavedText() const {
  bool written = false;
  for (const std::string& line : lines_) written = written || !line.empty();
  // Emptied lines differ from saved ones, yet count as nothing to keep.
  return written && lines_ != saved_;
}

}  // namespace poem
