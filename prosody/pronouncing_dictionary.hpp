// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace poem {

// The name of the compiled dictionary table, installed in the suite's data directory.
inline constexpr const char* kDictionaryTableName = "cmudict.table";

// One way of saying a word: its syllables, and its sounds from the vowel of its last stressed
// syllable (primary or secondary stress) to its end, the dictionary's phones in lower case
// without stress digits, joined by blanks ("do": "uw"; "sunlight": "ay t"). An unstressed AH or
// IH there is written "ah", since the dictionary writes the reduced vowel both ways ("hidden" and
// "bidden": "ih d ah n"). A word without a stressed syllable rhymes from its last vowel.
struct Pronunciation {
  int syllables = 0;
  std::string rhyme;

  bool operator==(const Pronunciation&) const = default;
};

// The phones of the dictionary, one byte each: the fifteen vowels, then the 24 consonants, in
// the dictionary's alphabetical order. A vowel's byte carries its stress in bits 6 and 7 (0
// unstressed, 1 primary, 2 secondary).
enum Phone : std::uint8_t {
  AA, AE, AH, AO, AW, AY, EH, ER, EY, IH, IY, OW, OY, UH, UW,
  B, CH, D, DH, F, G, HH, JH, K, L, M, N, NG, P, R, S, SH, T, TH, V, W, Y, Z, ZH,
  kPhoneCount
};
inline constexpr std::uint8_t kVowelCount = UW + 1;
inline constexpr int kStressShift = 6;

// A reading as phone bytes.
using Phones = std::vector<std::uint8_t>;

constexpr Phone phoneOf(std::uint8_t byte) { return static_cast<Phone>(byte & 0x3F); }
constexpr int stressOf(std::uint8_t byte) { return byte >> kStressShift; }
constexpr bool isVowel(std::uint8_t byte) { return phoneOf(byte) < kVowelCount; }
constexpr std::uint8_t vowel(Phone phone, int stress) {
  return static_cast<std::uint8_t>(phone | (stress << kStressShift));
}

// The syllables and rhyme of a reading.
Pronunciation pronunciationOf(std::span<const std::uint8_t> phones);

// The phones of a rhyme as pronunciationOf writes it ("ey l er iy"): its first vowel with a
// primary stress and the others unstressed. Empty when a name there is no phone's.
Phones phonesOfRhyme(std::string_view rhyme);

// The CMU Pronouncing Dictionary, compiled from its plain text form into a table that is mapped
// into memory and read in place. The text holds one reading a line, the headword in lower case,
// further readings of a word marked (2), (3)..., then the phones, a vowel with its stress digit,
// and perhaps a comment after '#':
//   every EH1 V ER0 IY0
//   every(2) EH1 V R IY0
// Lines starting ";;;" and empty lines are skipped.
class PronouncingDictionary {
 public:
  // The dictionary of `text` in the plain form above. Throws std::invalid_argument naming the
  // line that has another shape.
  explicit PronouncingDictionary(std::string_view text);
  PronouncingDictionary(PronouncingDictionary&& other) noexcept;
  PronouncingDictionary& operator=(PronouncingDictionary&& other) noexcept;
  PronouncingDictionary(const PronouncingDictionary&) = delete;
  PronouncingDictionary& operator=(const PronouncingDictionary&) = delete;
  ~PronouncingDictionary();

  // Maps the compiled table at `path`. Throws std::runtime_error naming the path and the reason
  // when it cannot be read, is not a regular file, is larger than any table this suite writes,
  // or is damaged or truncated (a wrong header, sizes or checksum): nothing of such a file is
  // read beyond what its checks need.
  static PronouncingDictionary load(const std::string& path);

  // The compiled table `bytes`, checked as load() checks a file. Throws std::invalid_argument
  // saying why when it is damaged, truncated or no table.
  static PronouncingDictionary fromTable(std::string bytes);

  // Every reading the dictionary holds for `word` looked up as written (ASCII letters in lower
  // case, apostrophes and other bytes kept), in the dictionary's order; none when it lacks it.
  std::vector<Pronunciation> lookup(std::string_view word) const;

  // The same readings as phones.
  std::vector<Phones> phones(std::string_view word) const;

  // Whether `word`, as written, is a headword.
  bool holds(std::string_view word) const;

  // The number of headwords.
  std::size_t size() const;

 private:
  PronouncingDictionary(const void* base, std::size_t length, bool mapped, std::string owned);
  // The readings of headword `index` as spans into the table.
  std::vector<std::span<const std::uint8_t>> readingsAt(std::size_t index) const;
  long find(std::string_view word) const;

  std::string owned_;             // the table, when it was compiled in memory
  const void* mapped_ = nullptr;  // the table, when it was mapped from a file
  std::size_t length_ = 0;
  const unsigned char* base_ = nullptr;
};

// The compiled table of the plain text `text`: what `PronouncingDictionary::load` maps. Throws
// std::invalid_argument naming the line that has another shape.
std::string compileDictionaryTable(std::string_view text);

// `c` in lower case when it is an ASCII capital letter; any other byte as it is.
inline char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `c` is a vowel letter, y included, in either case.
inline bool isVowelLetter(char c) {
  return std::string_view("aeiouy").find(lowerAscii(c)) != std::string_view::npos;
}

// How many runs of vowel letters `word` has ("beauty" 2, "strength" 1).
inline int vowelLetterRuns(std::string_view word) {
  int runs = 0;
  bool inRun = false;
  for (char c : word) {
    const bool vowel = isVowelLetter(c);
    if (vowel && !inRun) ++runs;
    inRun = vowel;
  }
  return runs;
}

// The key a word is looked up by: its ASCII letters in lower case, other bytes kept.
std::string dictionaryKey(std::string_view word);

}  // namespace poem
