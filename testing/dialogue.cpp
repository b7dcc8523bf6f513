// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/dialogue.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace poem::testing {

// The last text gets its newline too, so {"a", "b"} gives "a\nb\n" and an empty list gives an
// empty string.
std::string lines(std::initializer_list<std::string> texts) {
  std::string out;
  for (const std::string& text : texts) {
    out += text;
    out += '\n';
  }
  return out;
}

// n must not be negative: the cast would turn it into a huge length and the string would throw.
std::string blank(int n) { return std::string(static_cast<std::size_t>(n), '\n'); }

std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

std::string withoutClears(std::string transcript) {
  static constexpr std::string_view kClear = "\x1b[H\x1b[2J";
  // Each search starts again from the front, so a sequence that an erasure joins together is
  // removed too.
  for (std::size_t at; (at = transcript.find(kClear)) != std::string::npos;) {
    transcript.erase(at, kClear.size());
  }
  return transcript;
}

std::string transcriptFile(const std::string& name) {
  // Binary mode keeps the file's bytes as they are, line ends included.
  std::ifstream in(std::string(POEM_SOURCE_DIR) + "/testing/transcripts/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("no transcript " + name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Form feeds separate screens, so "a\fb\f" gives "a", "b" and "", and an empty transcript gives
// one empty screen.
std::vector<std::string> screens(const std::string& transcript) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (;;) {
    std::size_t feed = transcript.find('\f', start);
    result.push_back(transcript.substr(start, feed == std::string::npos ? feed : feed - start));
    if (feed == std::string::npos) return result;
    start = feed + 1;
  }
}

// Newlines end rows here, so "a\n\nb\n" gives "a", "" and "b", and an empty screen gives none.
std::vector<std::string> rows(const std::string& screen) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < screen.size()) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) {
      result.push_back(screen.substr(start));
      break;
    }
    result.push_back(screen.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

}  // namespace poem::testing
