// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_files.hpp"
#include "prosody/check_form.hpp"
#include "prosody/espeak_pronouncer.hpp"
#include "prosody/pronouncing_dictionary.hpp"
#include "prosody/prosody.hpp"

namespace poem {

// The number of lines of `form`, its name and the program that writes it.
inline std::size_t formLines(const CheckForm& form) { return form.lineCount; }
inline std::string formName(const CheckForm& form) { return std::string(form.name); }
inline std::string formProgram(const CheckForm& form) { return std::string(form.program); }
// The syllables line `index` (from 0) of `form` should have; 0 (none) for a line without.
int lineTarget(const CheckForm& form, std::size_t index);

// One word of a line as written, as its line's count took it.
struct CountedWord {
  std::string word;            // as written: "every", "2026"
  std::vector<int> syllables;  // the counts of its readings, ascending, each once
  int counted = 0;             // the one of them the line's count took
  WordSource source = WordSource::Dictionary;
  // How a word the dictionary lacks was counted: a numeral's spoken words, or the note of a
  // derived or made word; empty for a dictionary word or a guess.
  std::string note;
};

// A line's syllables: the count closest to `target` that some reading of its words gives (the
// fewer of two as close; the fewest when `target` is 0), as Prosody::lineSyllables counts them,
// and each written word with the count taken.
struct CountedLine {
  std::string text;
  int syllables = 0;
  int target = 0;  // 0: none
  std::vector<CountedWord> words;
};
CountedLine countLine(std::string_view text, int target, Prosody& prosody);

// How line `number` was counted, as --explain shows it: "line 2, 7 of 7: in 1, 2026 5 [twenty
// twenty-six], we 1" (" of T" only with a target). Each word is followed by the count taken, then
// its other counts ascending ("blessed 2 or 1"), then, for a word the dictionary lacks, how it
// was counted: "[guessed]" for the speech library's guess, the note of a numeral, a derived or a
// made word ("[snow+light]"; "[derived]" or "[made]" when it has none).
std::string workingLine(std::size_t number, const CountedLine& line);

// What a check found in one poem: whether it keeps the form, and what to print after its name:
// "5-7-5 ok", or "not the form" and an indented line for each rule broken; the same findings one
// by one, and the working that led to them.
struct Verdict {
  bool ok = false;
  std::string text;
  std::string counts;                 // a syllable form's "5-7-5"; empty for a key-word form
  std::vector<std::string> problems;  // each rule broken: "line 8 should end with 'light'"
  // Each step of the working, without indent: a haiku's "line 1, 5 of 5: cold 1, wind 1, ...",
  // a key-word form's rules, each ending in ": yes" or ": no".
  std::vector<std::string> working;
  std::vector<CountedLine> lines;  // a syllable form's lines; none for a key-word form
};

// The verdict of `form` on `lines`, in detail or not (FormVerdict).
Verdict formVerdict(const CheckForm& form, const std::vector<std::string>& lines,
                    Prosody& prosody, bool detail = true);

// Where the checker finds what it reads besides the poems.
struct CheckerSources {
  std::string dictionaryPath = suiteDataFile(kDictionaryTableName);
  EspeakSource espeak;  // the speech library, its data and its time limits
};

// The pronouncing dictionary of `sources`, loaded at once, espeak-ng, loaded the first time a
// word needs it (LazyPronouncer), and the prosody over them. Throws std::runtime_error naming the
// table and the reason when the dictionary cannot be used; the prosody throws MissingPackage or
// SpeechLibraryFailure at the word for which espeak-ng cannot be loaded or fails.
class InstalledProsody {
 public:
  explicit InstalledProsody(const CheckerSources& sources = {});
  Prosody& prosody() { return prosody_; }
  // Whether espeak-ng has been loaded (or tried to be).
  bool speechLibraryLoaded() const { return pronouncer_.opened(); }

 private:
  PronouncingDictionary dictionary_;
  LazyPronouncer pronouncer_;
  Prosody prosody_;
};

}  // namespace poem
