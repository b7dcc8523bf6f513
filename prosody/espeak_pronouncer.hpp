// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "prosody/pronouncing_dictionary.hpp"

namespace poem {

// Says how a word is pronounced; used for the words the dictionary does not hold.
class Pronouncer {
 public:
  virtual ~Pronouncer() = default;
  // How `word` (letters and apostrophes, any case) is said.
  virtual Pronunciation pronounce(std::string_view word) = 0;
};

inline constexpr const char* kEspeakLibrary = "libespeak-ng.so.1";
inline constexpr const char* kEspeakPackage = "libespeak-ng1";
inline constexpr const char* kEspeakDataPackage = "espeak-ng-data";

// Thrown when a Debian package that the checker needs is not installed.
class MissingPackage : public std::runtime_error {
 public:
  MissingPackage(std::string package, const std::string& reason)
      : std::runtime_error(reason), package_(std::move(package)) {}
  const std::string& package() const { return package_; }

 private:
  std::string package_;
};

// The American English voice of Debian's espeak-ng speech library, from the shared library
// `library`. The library is loaded at run time, so that a program runs without it until it
// needs a pronunciation; once loaded it stays for the life of the process. The pronouncers
// share the library's one state: use them from one thread. Throws MissingPackage when the
// library or its voice data cannot be loaded.
std::unique_ptr<Pronouncer> openEspeak(const std::string& library = kEspeakLibrary);

// What of `text` espeak-ng is given: ASCII but NUL, and the well-formed UTF-8 characters of the
// Latin alphabets (U+00C0 to U+024F, U+1E00 to U+1EFF). Every other byte and character is left
// out: espeak-ng 1.51 reads memory it has freed on some malformed UTF-8 and on letters of some
// other scripts (those of India, Sri Lanka and Myanmar, the Hangul jamo).
std::string latinText(std::string_view text);

// The pronunciation that espeak-ng's phoneme mnemonics give, phonemes separated by '_' and
// words by blanks, a stress mark (' or ,) before a stressed vowel: "d_r_'a_g_@_n_f_l_,aI" is
// "dragonfly". Each vowel phoneme and each syllabic consonant ("n-" of "button") is a syllable;
// the rhyme runs from the last stressed vowel (the last vowel when none is stressed).
Pronunciation pronunciationOfPhonemes(std::string_view phonemes);

}  // namespace poem
