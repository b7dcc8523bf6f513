// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A form a filed poem can be checked against, as the program that writes it states it once, in
// its folder's program.hpp: its lines and the rules they keep. The checker takes every fact of a
// form from here and judges a poem through the form's verdict.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace poem {

class Prosody;
struct Verdict;
struct CheckForm;

// Judges the first form.lineCount of `lines` (at least that many). Unless `detail`, the verdict
// is only its findings: its working and its counted lines are left out.
using FormVerdict = Verdict (*)(const CheckForm& form, const std::vector<std::string>& lines,
                                Prosody& prosody, bool detail);

struct CheckForm {
  std::string_view name;     // as a report names it: "haiku"
  std::string_view program;  // the program whose --check judges it
  std::size_t lineCount = 0;
  // A syllable form: each line's syllables, line 1 first.
  std::span<const int> syllables = {};
  // A key-word form: lines 1 to `keyWords` end with key words 1 to `keyWords`; for each line,
  // line 1 first, the key word it ends with, the one it holds before its last word and the one
  // its last word rhymes with (0: none).
  int keyWords = 0;
  std::span<const int> endsWith = {};
  std::span<const int> holdsBeforeLast = {};
  std::span<const int> rhymesWith = {};
  bool problemsBelow = false;          // a text report lists the problems under the verdict line
  std::string_view helpExamples = {};  // the examples --help gives of --check
  FormVerdict verdict = nullptr;
};

// The verdict of a syllable form: the syllables of each line, each the count closest to its
// target that some reading gives, "ok" after the counts when all meet their targets, else "not"
// and the targets ("5-7-5 ok", "4-7-5 not 5-7-5"). A line that misses its target is the problem
// "line N has C syllables, not T".
Verdict syllableVerdict(const CheckForm& form, const std::vector<std::string>& lines,
                        Prosody& prosody, bool detail = true);

// The verdict of a key-word form. Its key words are the last words of its first lines; each
// later line keeps its rules in the order: the key word held before its last word, the key word
// it ends with, a last word that rhymes with a key word. Words are the blank-separated runs of a
// line, each without the punctuation around it, compared without regard to case. A key line
// without a word breaks its own rule; the rules that need that word are then not judged.
Verdict keyWordVerdict(const CheckForm& form, const std::vector<std::string>& lines,
                       Prosody& prosody, bool detail = true);

}  // namespace poem
