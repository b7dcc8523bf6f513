// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace poem {

// Where Debian's package festlex-cmu installs the CMU Pronouncing Dictionary.
inline constexpr const char* kCmuDictionaryPath = "/usr/share/festival/dicts/cmu/cmudict-0.4.out";
inline constexpr const char* kCmuDictionaryPackage = "festlex-cmu";

// One way of saying a word: its syllables, and its sounds from the vowel of its last stressed
// syllable to its end, phones joined by blanks ("do": "uw"; "sunlight": "ay t"). A word without
// a stressed syllable rhymes from its last vowel.
struct Pronunciation {
  int syllables = 0;
  std::string rhyme;

  bool operator==(const Pronunciation&) const = default;
};

// The CMU Pronouncing Dictionary as festival's lexicon holds it, one entry a line, each syllable
// with its phones and its stress (0 unstressed, 1 stressed):
//   ("sunlight" nil (((s ah n) 1) ((l ay t) 1)))
// A word may have several entries (one per part of speech). Headwords carry no apostrophes
// ("don't" is held as "dont"), so a word is looked up without its apostrophes and without regard
// to the case of its letters. Lines of any other shape are not entries.
class PronouncingDictionary {
 public:
  // The dictionary held by `text`, the file's content.
  explicit PronouncingDictionary(std::string text);
  PronouncingDictionary(PronouncingDictionary&&) = default;
  PronouncingDictionary& operator=(PronouncingDictionary&&) = default;

  // Reads the file at `path` at one go. Throws std::runtime_error naming the path and the
  // system's reason when it cannot be read.
  static PronouncingDictionary load(const std::string& path);

  // Every pronunciation the dictionary holds for `word`, in the file's order; none when it does
  // not hold the word.
  std::vector<Pronunciation> lookup(std::string_view word) const;

  // The number of headwords.
  std::size_t size() const { return index_.size(); }

 private:
  struct Entry {
    std::string_view syllables;  // the entry's text after its headword
    std::uint32_t next;          // the word's next entry, or kNone
  };
  static constexpr std::uint32_t kNone = UINT32_MAX;

  std::unique_ptr<std::string> text_;  // the entries and the index point into it
  std::vector<Entry> entries_;
  std::unordered_map<std::string_view, std::uint32_t> index_;  // headword -> first entry
};

// `c` in lower case when it is an ASCII capital letter; any other byte as it is.
inline char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The key a word is looked up by: its ASCII letters in lower case, apostrophes left out, other
// bytes kept.
std::string dictionaryKey(std::string_view word);

}  // namespace poem
