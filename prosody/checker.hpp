// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/data_files.hpp"
#include "prosody/espeak_pronouncer.hpp"
#include "prosody/pronouncing_dictionary.hpp"
#include "prosody/prosody.hpp"

namespace poem {

// The forms a filed poem can be checked against: mizello's haiku, trivola's eleven lines.
enum class CheckForm { Haiku, Trivola };

// What a check found in one poem: whether it keeps the form, and what to print after its name:
// "5-7-5 ok", or "not the form" and an indented line for each rule broken.
struct Verdict {
  bool ok = false;
  std::string text;
};

// The haiku's verdict on the first three of `lines` (at least three): the syllables of each line,
// each the count closest to its target 5, 7, 5 that some reading gives, "ok" when all three meet
// their targets, else "not 5-7-5".
Verdict haikuVerdict(const std::vector<std::string>& lines, Prosody& prosody);

// The trivola's verdict on the first eleven of `lines` (at least eleven). Its key words are the
// last words of lines 1 to 3; lines 4 to 9 end with words 3, 1, 2, 2, 3, 1; line 10 holds word 3
// before its last word and ends with word 2; line 11 holds word 1 before its last word and ends
// with a word that rhymes with word 2. Words are the blank-separated runs of a line, each without
// the punctuation around it, compared without regard to case. A key line without a word breaks
// its own rule; the rules that need that word are then not judged.
Verdict trivolaVerdict(const std::vector<std::string>& lines, Prosody& prosody);

// Where the checker finds what it reads besides the poems.
struct CheckerSources {
  std::string dictionaryPath = suiteDataFile(kDictionaryTableName);
  std::string espeakLibrary = kEspeakLibrary;
  std::string espeakData = kEspeakDataPath;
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

// `PROGRAM --check FILE...`: prints one verdict line per file of `files`, in their order, to
// `out`: "NAME: VERDICT", NAME the argument as given, or "NAME: cannot be read: REASON". No file
// is written. Returns 0 when every file keeps its form, 1 when one does not and 2 when one could
// not be read. With no files, prints the usage to `err` and returns 2; when the dictionary cannot
// be used, says why on `err` and returns 2, and when espeak-ng cannot be loaded, names the Debian
// package to install on `err` and returns 2; when espeak-ng fails (damaged data, a crash, a
// hang), prints one line naming the cause on `err`, gives the file at hand no verdict, checks no
// further file and returns 2.
int runCheck(CheckForm form, const std::vector<std::string>& files, std::ostream& out,
             std::ostream& err, const CheckerSources& sources = {});

}  // namespace poem
