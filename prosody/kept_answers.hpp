// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace poem {

// Answers kept by the word they answer, at most `limit` bytes of them as the caller counts
// each: the store starts afresh when an answer would pass the limit, so that no input makes it
// grow without end.
template <typename Answer>
class KeptAnswers {
 public:
  explicit KeptAnswers(std::size_t limit) : limit_(limit) {}

  // The answer kept for `word`, or none.
  const Answer* find(const std::string& word) const {
    const auto known = kept_.find(word);
    return known == kept_.end() ? nullptr : &known->second;
  }

  // Keeps `answer` for `word`, counted as `bytes`; returns the answer kept for `word`, which
  // holds until the store starts afresh.
  const Answer& keep(std::string word, Answer answer, std::size_t bytes) {
    if (bytes_ + bytes > limit_) {
      kept_.clear();
      bytes_ = 0;
    }
    bytes_ += bytes;
    return kept_.emplace(std::move(word), std::move(answer)).first->second;
  }

 private:
  std::size_t limit_;
  std::unordered_map<std::string, Answer> kept_;
  std::size_t bytes_ = 0;
};

}  // namespace poem
