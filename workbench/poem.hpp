// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace poem {

// The workbench's poem: a fixed number of lines of text, line 1 first; all empty at the start.
class Poem {
 public:
  explicit Poem(std::size_t lineCount) : lines_(lineCount) {}

  std::size_t lineCount() const { return lines_.size(); }
  // Line n, counted from 1.
  const std::string& line(std::size_t n) const { return lines_.at(n - 1); }
  // Line n becomes `text`; the line keeps its storage where that holds the text.
  void setLine(std::size_t n, std::string_view text) { lines_.at(n - 1).assign(text); }
  const std::vector<std::string>& lines() const { return lines_; }
  // Empties every line and what was last filed or retrieved, as in a fresh Poem of as many
  // lines; the lines keep their storage.
  void clear();
  // Replaces every line; `lines` must hold lineCount() texts.
  void replaceAll(std::vector<std::string> lines);

  // Notes that the lines as they stand are those of a poem file: just filed or retrieved.
  void markSaved() { saved_ = lines_; }
  // True when some line is not empty and the lines differ from those last filed or retrieved
  // (all empty before the first).
  bool hasUnsavedText() const;

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> saved_ = lines_;
};

}  // namespace poem
