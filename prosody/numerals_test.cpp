// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/numerals.hpp"

#include <gtest/gtest.h>

namespace poem {
namespace {

// The rows follow the branches of spokenNumeral: cardinal for short numerals, year for four
// digits, cardinal again for longer ones, then the digit-by-digit reading. Fifteen nines are the
// largest numeral read in full, and the sixteen-digit row is the first length past that limit.
TEST(NumeralsTest, SpeaksNumeralsAsWords) {
  const struct {
    const char* digits;
    const char* spoken;
  } cases[] = {
      {"0", "zero"},
      {"7", "seven"},
      {"13", "thirteen"},
      {"40", "forty"},
      {"99", "ninety-nine"},
      {"100", "one hundred"},
      {"110", "one hundred ten"},
      {"999", "nine hundred ninety-nine"},
      // Four digits: a year, in pairs.
      {"2026", "twenty twenty-six"},
      {"1984", "nineteen eighty-four"},
      {"1905", "nineteen oh five"},
      {"1900", "nineteen hundred"},
      {"1066", "ten sixty-six"},
      {"2010", "twenty ten"},
      {"2000", "two thousand"},
      {"2007", "two thousand seven"},
      {"1000", "one thousand"},
      {"3009", "three thousand nine"},
      // Other numerals in full.
      {"12345", "twelve thousand three hundred forty-five"},
      {"100000", "one hundred thousand"},
      {"1000001", "one million one"},
      {"999999999999999",
       "nine hundred ninety-nine trillion nine hundred ninety-nine billion nine hundred "
       "ninety-nine million nine hundred ninety-nine thousand nine hundred ninety-nine"},
      // Digit by digit.
      {"007", "oh oh seven"},
      {"05", "oh five"},
      {"1234567890123456",
       "one two three four five six seven eight nine oh one two three four "
       "five six"},
  };
  // All rows share this one check, so the digits are printed to tell which row failed; the rows
  // after it still run.
  for (const auto& c : cases) EXPECT_EQ(spokenNumeral(c.digits), c.spoken) << c.digits;
}

// Covers irregular words, the plain "th", and the y that turns into "ieth". "21" shows that a word
// after a hyphen is replaced alone, and "1900" that an ordinal starts from the year reading.
TEST(NumeralsTest, SpeaksOrdinals) {
  const struct {
    const char* digits;
    const char* spoken;
  } cases[] = {
      {"1", "first"},         {"2", "second"},          {"3", "third"},
      {"4", "fourth"},        {"5", "fifth"},           {"8", "eighth"},
      {"9", "ninth"},         {"12", "twelfth"},        {"20", "twentieth"},
      {"21", "twenty-first"}, {"100", "one hundredth"}, {"1900", "nineteen hundredth"},
  };
  for (const auto& c : cases) EXPECT_EQ(spokenOrdinal(c.digits), c.spoken) << c.digits;
}

}  // namespace
}  // namespace poem
