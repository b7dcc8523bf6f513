// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace poem {

// The longest line, without its end, that readPoemLines accepts.
inline constexpr std::size_t kLongestPoemLine = 64 * 1024;

// Thrown when a poem file cannot be read; what() is the reason, without the path.
class UnreadablePoem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first `count` lines of the file at `path` (any path), read as the line editor reads a poem
// file: lines end in LF or CR LF, and a last line without its end counts. Reads only a regular
// file (anything else fails at once, never waits), only until it has the lines, and never
// writes. Throws UnreadablePoem when the file cannot be opened or read, holds fewer than `count`
// lines, or has a line longer than kLongestPoemLine among them.
std::vector<std::string> readPoemLines(const std::string& path, std::size_t count);

}  // namespace poem
