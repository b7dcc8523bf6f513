// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lists of texts, a screen's rows or a script's answers, joined end to end.

#include <string>
#include <vector>

namespace poem::e2e {

// The texts of `a`, then those of `b`.
inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace poem::e2e
