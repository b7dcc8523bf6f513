// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace poem {

// The words a numeral is spoken as, blank-separated, in American English without "and".
// `digits` is a run of ASCII digits.
//  - Four digits from 1000 to 9999 are read as a year, in two pairs: "1984" "nineteen
//    eighty-four", "2026" "twenty twenty-six", "1905" "nineteen oh five", "1900" "nineteen
//    hundred"; but a first pair of ten, twenty, ... ninety followed by 00 to 09 is read in
//    thousands: "2000" "two thousand", "2007" "two thousand seven".
//  - A numeral with a leading zero ("007"), or of more than fifteen digits, is read digit by
//    digit, 0 as "oh": "oh oh seven".
//  - Any other numeral is read in full: "110" "one hundred ten", "12345" "twelve thousand three
//    hundred forty-five", up to the trillions.
std::string spokenNumeral(std::string_view digits);

// The numeral `digits` spoken as an ordinal, as "21st" is: "twenty-first".
std::string spokenOrdinal(std::string_view digits);

}  // namespace poem
