// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/pronouncing_dictionary.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace poem {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the syllables of an entry, " nil (((s ah n) 1) ((l ay t) 1)))": the part of speech, then
// a list of syllables, each a list of phones and a stress. False when the text has another shape.
bool parseEntry(std::string_view text, Pronunciation& out) {
  std::size_t at = text.find('(');
  if (at == std::string_view::npos) return false;
  std::vector<std::string_view> phones;
  std::vector<std::size_t> syllableStart;
  std::vector<bool> stressed;
  int depth = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '(') {
      ++depth;
      if (depth == 2) syllableStart.push_back(phones.size());
      if (depth > 3) return false;
      ++at;
    } else if (c == ')') {
      if (depth == 2 && stressed.size() != syllableStart.size()) return false;
      --depth;
      ++at;
      if (depth == 0) break;
    } else if (isBlank(c)) {
      ++at;
    } else {
      const std::size_t end = text.find_first_of("() \t\r\n", at);
      const std::string_view token =
          text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
      if (depth == 3) {
        phones.push_back(token);
      } else if (depth == 2 && stressed.size() < syllableStart.size()) {
        stressed.push_back(token != "0");
      } else {
        return false;
      }
      at += token.size();
    }
  }
  if (depth != 0 || syllableStart.empty() || phones.empty()) return false;

  std::size_t syllable = syllableStart.size() - 1;
  while (syllable > 0 && !stressed[syllable]) --syllable;
  if (!stressed[syllable]) syllable = syllableStart.size() - 1;
  std::size_t from = syllableStart[syllable];
  for (std::size_t p = from; p < phones.size(); ++p) {
    if (std::strchr("aeiou", phones[p].front()) != nullptr) {
      from = p;
      break;
    }
  }
  out.syllables = static_cast<int>(syllableStart.size());
  out.rhyme.clear();
  for (std::size_t p = from; p < phones.size(); ++p) {
    if (p > from) out.rhyme += ' ';
    out.rhyme += phones[p];
  }
  return true;
}

[[noreturn]] void fail(const std::string& path, int error) {
  throw std::runtime_error("cannot read " + path + ": " + std::strerror(error));
}

}  // namespace

std::string dictionaryKey(std::string_view word) {
  std::string key;
  key.reserve(word.size());
  for (char c : word) {
    if (c != '\'') key += lowerAscii(c);
  }
  return key;
}

PronouncingDictionary::PronouncingDictionary(std::string text)
    : text_(std::make_unique<std::string>(std::move(text))) {
  std::string& all = *text_;
  index_.reserve(all.size() / 40);
  entries_.reserve(all.size() / 40);
  std::size_t line = 0;
  while (line < all.size()) {
    std::size_t end = all.find('\n', line);
    if (end == std::string::npos) end = all.size();
    if (all.compare(line, 2, "(\"") == 0) {
      const std::size_t wordStart = line + 2;
      const std::size_t quote = all.find('"', wordStart);
      if (quote != std::string::npos && quote < end && quote > wordStart) {
        for (std::size_t i = wordStart; i < quote; ++i) all[i] = lowerAscii(all[i]);
        const std::string_view word(all.data() + wordStart, quote - wordStart);
        const auto index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({std::string_view(all.data() + quote + 1, end - quote - 1), kNone});
        const auto [first, inserted] = index_.try_emplace(word, index);
        if (!inserted) {
          std::uint32_t last = first->second;
          while (entries_[last].next != kNone) last = entries_[last].next;
          entries_[last].next = index;
        }
      }
    }
    line = end + 1;
  }
}

PronouncingDictionary PronouncingDictionary::load(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(path, errno);
  struct stat status {};
  std::size_t size = 1 << 16;
  if (::fstat(fd, &status) == 0 && status.st_size > 0) {
    size = static_cast<std::size_t>(status.st_size) + 1;
  }
  std::string text(size, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) text.resize(2 * text.size());
    const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      fail(path, error);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  text.resize(used);
  ::close(fd);
  return PronouncingDictionary(std::move(text));
}

std::vector<Pronunciation> PronouncingDictionary::lookup(std::string_view word) const {
  std::vector<Pronunciation> found;
  const auto first = index_.find(dictionaryKey(word));
  if (first == index_.end()) return found;
  for (std::uint32_t e = first->second; e != kNone; e = entries_[e].next) {
    Pronunciation pronunciation;
    if (parseEntry(entries_[e].syllables, pronunciation)) found.push_back(std::move(pronunciation));
  }
  return found;
}

}  // namespace poem
