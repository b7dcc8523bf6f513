// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "prosody/espeak_pronouncer.hpp"
#include "prosody/kept_answers.hpp"
#include "prosody/pronouncing_dictionary.hpp"

namespace poem {

// The length in bytes of the punctuation mark that starts `text` at `at`, 0 when none does:
// ASCII punctuation, and the UTF-8 marks of U+00A0 to U+00BF and U+2010 to U+205F (dashes,
// quotation marks, the ellipsis). Letters are ASCII letters and every other byte beyond ASCII.
std::size_t punctuationAt(std::string_view text, std::size_t at);

// The words of `text` as they are spoken: runs of letters and apostrophes, apostrophes at their
// ends left off but the one of an -in' said for -ing ("goin'"); a hyphen or any other mark
// separates words. A numeral (digits, with groups of
// three after commas: "10,000") is spoken as numerals.hpp says, an ordinal ending ("21st")
// included, a decimal point as "point" and each digit after it.
std::vector<std::string> spokenWords(std::string_view text);

// A word of a text as written, and the words it is spoken as: a run of letters and apostrophes
// is itself (as spokenWords gives it); a numeral is its digits as written ("2026", "3rd") and
// the words it is spoken as, `said` holding them as one text ("twenty twenty-six").
struct WrittenWord {
  std::string written;
  std::vector<std::string> numeralWords;  // a numeral's spoken words; none for a word
  std::string said;                       // a numeral's spoken words as one text; empty for a word
  bool numeral = false;
  bool afterApostrophe = false;  // it followed an apostrophe ('tis, 'ave) or an opening quote

  // The words it is spoken as.
  std::span<const std::string> spoken() const {
    if (numeral) return numeralWords;
    return {&written, 1};
  }
};

// The words of `text` as written, in order: spokenWords grouped by what was written.
std::vector<WrittenWord> writtenWords(std::string_view text);

// Where a word's readings came from: the dictionary; a dictionary word it derives from (a plural,
// a possessive, an inflection) or dictionary words it is made of (a closed compound); the speech
// library's guess; the spoken words of a numeral.
enum class WordSource { Dictionary, Derived, Made, Guessed, Numeral };

// A spoken word's ways of saying it and how they were found. `note` tells how a derived or made
// word was found (the words it was made of, the word it derives from), empty when nothing needs
// telling.
struct WordReadings {
  std::vector<Pronunciation> readings;
  WordSource source = WordSource::Dictionary;
  std::string note;
};

// The rhyming sounds rhymes() compared: whether the two words rhyme, and each word's sounds from
// its last stressed vowel on ("uw"), the pair that rhymes when one does, else each word's first
// pronunciation's; empty when a text has no word.
struct RhymeMatch {
  bool rhymes = false;
  std::string soundsA;
  std::string soundsB;
};

// Whether two words whose sounds from their last stressed vowels on (Pronunciation::rhyme) are
// `a` and `b` rhyme: the same sounds, or the sounds of one ending the other's from an unstressed
// full vowel that a consonant closes, which the dictionary marks as a stress only now and then
// ("postdates" and "matriculates", "cobalt" and "thunderbolt"). An unstressed AH, IH, ER or IY
// stands for no stress, nor does a vowel that ends its word but for an S, Z or D ("window" and
// "throw", "parties" and "freeze").
bool soundsRhyme(std::string_view a, std::string_view b);

// The rhyme of the last part of a word that the speech library said, `said` being the rhyme it
// gave, when that part is a word of one closed syllable that the dictionary holds and the
// library said it unstressed ("anthills" as "ae n t hh ah l z": the "hills" of it rhymes
// "ih l z"). The part is three letters or more and starts with a consonant letter, after a
// consonant letter other than its own first (the parts of a compound meet in a cluster:
// "anthills", "zorbfish", not "flabbit") or after a dictionary word of three letters or more
// that has a plural ("seasick"). Never a part whose vowel is ER, AH or IY, nor one that ends
// words as a suffix does (-ing after its consonants, -ic, "kin"). Empty when there is none.
std::string lastPartRhyme(const PronouncingDictionary& dictionary, std::string_view word,
                          std::string_view said);

// Syllable counts and rhymes of words, from the pronouncing dictionary and, for the words it
// does not hold, from the pronouncer.
class Prosody {
 public:
  Prosody(const PronouncingDictionary& dictionary, Pronouncer& pronouncer)
      : dictionary_(dictionary), pronouncer_(pronouncer) {}

  // The ways of saying a spoken word and where they came from, the first that fits: the
  // dictionary's for the word as written; a contraction or possessive of a dictionary word
  // (deriveContraction, derivation.hpp); the dictionary's for the word without its apostrophes;
  // a plural, inflection or closed compound of dictionary words (derive); else the pronouncer's
  // one, and the same with its last part's rhyme (lastPartRhyme) when it has one, with a rhyme
  // from a last lone o or u said unstressed ("banjo" with "go" too), its guessedVariants
  // (derivation.hpp: "raillery" as rail-ree too), and one syllable fewer where guessedPairGlides
  // runs a written vowel pair together ("emollient"). A reading whose last vowel ends the word
  // (but for an S, Z or D) with a secondary stress after the primary one ("willow" OW2) comes
  // without that stress as well, rhyming from the primary. `note` is the derivation's
  // (derivation.hpp lists its wordings). The answer holds until the next call.
  const WordReadings& readings(const std::string& word);

  // The readings of `spoken`, a spoken word of `written`. After an apostrophe that the words
  // read off, which may be an opening quote, those of the word with it where the dictionary
  // holds it ("'tis"), or holds no `spoken` and a contraction's rule makes it ("'nough", enough
  // less its e); else readings(spoken).
  const WordReadings& readings(const WrittenWord& written, const std::string& spoken);

  // The ways of saying a spoken word, as readings() finds them.
  std::vector<Pronunciation> pronunciations(const std::string& word) {
    return readings(word).readings;
  }

  // The syllables of `line` that some reading of it gives (each word said one of its ways),
  // the count closest to `target` (the fewer of two as close).
  int lineSyllables(std::string_view line, int target);

  // Whether the last spoken words of `a` and `b` have the same sounds from their last stressed
  // vowels on, in some pronunciation of each as readings() finds them. A word without sounds
  // rhymes with none.
  bool rhymes(std::string_view a, std::string_view b);

  // What rhymes() finds for `a` and `b`, with the sounds it compared.
  RhymeMatch rhymeOf(std::string_view a, std::string_view b);

 private:
  // What readings() finds, without the words kept.
  WordReadings find(const std::string& word);

  const PronouncingDictionary& dictionary_;
  Pronouncer& pronouncer_;
  // The readings found for the words met so far, by word as written, at most about
  // kKeptBytes of them: the store starts afresh when full, so that no input makes it grow
  // without end.
  static constexpr std::size_t kKeptBytes = 1 << 20;
  KeptAnswers<WordReadings> kept_{kKeptBytes};
};

}  // namespace poem
