// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/table.hpp"

#include <cstdio>

namespace poem::bench {

// Turns numbers into text and fills text with blanks to a column's width, each function returning
// a new string.
std::string grouped(long long value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: in 10000, only at i
    // = 2.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string format(const char* pattern, double value) {
  char text[64];
  static_cast<void>(std::snprintf(text, sizeof text, pattern, value));
  return text;
}

std::string padded(const std::string& text, std::size_t width, bool left) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return left ? text + fill : fill + text;
}

}  // namespace poem::bench
