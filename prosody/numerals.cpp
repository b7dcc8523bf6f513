// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/numerals.hpp"

#include <array>
#include <cstdint>
#include <utility>

namespace poem {

namespace {

constexpr std::array<const char*, 20> kUnits = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The first two places are not read: belowHundred takes numbers under 20 from kUnits, so the tens
// digit here is 2 to 9.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};
// Names of the groups of three digits, lowest first; the lowest has an empty one, which append
// skips.
constexpr std::array<const char*, 5> kGroups = {"", "thousand", "million", "billion", "trillion"};

void append(std::string& words, const std::string& more) {
  if (more.empty()) return;
  if (!words.empty()) words += ' ';
  words += more;
}

// 0 to 99, "zero" to "ninety-nine".
std::string belowHundred(unsigned n) {
  if (n < 20) return kUnits[n];
  std::string words = kTens[n / 10];
  if (n % 10 != 0) words += std::string("-") + kUnits[n % 10];
  return words;
}

// 1 to 999; nothing for 0.
std::string belowThousand(unsigned n) {
  std::string words;
  if (n >= 100) words = std::string(kUnits[n / 100]) + " hundred";
  if (n % 100 != 0) append(words, belowHundred(n % 100));
  return words;
}

std::string cardinal(std::uint64_t n) {
  if (n == 0) return "zero";
  // Five groups hold fifteen digits, the most spokenNumeral passes on; 12345 fills them as 345,
  // 12, 0, 0, 0.
  std::array<unsigned, kGroups.size()> groups{};
  for (auto& group : groups) {
    group = static_cast<unsigned>(n % 1000);
    n /= 1000;
  }
  std::string words;
  // Highest group first. As g is unsigned, it is tested before it is lowered, so the loop ends
  // after group 0.
  for (std::size_t g = groups.size(); g-- > 0;) {
    if (groups[g] == 0) continue;
    append(words, belowThousand(groups[g]));
    append(words, kGroups[g]);
  }
  return words;
}

// Takes 1000 to 9999: spokenNumeral has already read a numeral with a leading zero digit by digit,
// so `high` is at least 10.
std::string year(unsigned n) {
  const unsigned high = n / 100;
  const unsigned low = n % 100;
  // 2007 (20 and 7) is read in full; 1907 (19 and 7) and 2010 (20 and 10) go on in pairs.
  if (high % 10 == 0 && low < 10) return cardinal(n);
  std::string words = belowHundred(high);
  if (low == 0) {
    append(words, "hundred");
  } else if (low < 10) {
    append(words, std::string("oh ") + kUnits[low]);
  } else {
    append(words, belowHundred(low));
  }
  return words;
}

}  // namespace

std::string spokenNumeral(std::string_view digits) {
  if (digits.empty()) return "";
  // A lone "0" passes and becomes "zero" in cardinal. The limit of fifteen digits keeps the number
  // within 64 bits and within cardinal's groups.
  if ((digits.size() > 1 && digits.front() == '0') || digits.size() > 15) {
    std::string words;
    for (char d : digits) append(words, d == '0' ? "oh" : kUnits[static_cast<unsigned>(d - '0')]);
    return words;
  }
  std::uint64_t n = 0;
  for (char d : digits) n = n * 10 + static_cast<unsigned>(d - '0');
  if (digits.size() == 4) return year(static_cast<unsigned>(n));
  return cardinal(n);
}

std::string spokenOrdinal(std::string_view digits) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kIrregular = {
      {{"one", "first"},
       {"two", "second"},
       {"three", "third"},
       {"five", "fifth"},
       {"eight", "eighth"},
       {"nine", "ninth"},
       {"twelve", "twelfth"},
       {"oh", "oh"}}};
  std::string words = spokenNumeral(digits);
  // For a single word find_last_of gives npos, and adding 1 wraps to 0: the whole string is the
  // last word. In "twenty-one" it starts at 7.
  const std::size_t lastStart = words.find_last_of(" -") + 1;
  const std::string_view last = std::string_view(words).substr(lastStart);
  for (const auto& [plain, ordinal] : kIrregular) {
    if (last == plain) return words.substr(0, lastStart) + std::string(ordinal);
  }
  // "forty" loses its y and becomes "fortieth"; the words before the last stay as they are.
  if (last.back() == 'y') return words.substr(0, words.size() - 1) + "ieth";
  return words + "th";
}

}  // namespace poem
