#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace poem {

// The workbench's poem: a fixed number of lines of text, line 1 first; all empty at the start.
class Poem {
 public:
  explicit Poem(std::size_t lineCount) : lines_(lineCount) {}

  std::size_t lineCount() const { return lines_.size(); }
  // Line n, counted from 1.
  const std::string& line(std::size_t n) const { return lines_.at(n - 1); }
  void setLine(std::size_t n, std::string text) { lines_.at(n - 1) = std::move(text); }
  const std::vector<std::string>& lines() const { return lines_; }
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
