// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/checker.hpp"

#include <array>
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace poem {

namespace {

// The length of the mark that ends `word`, 0 when a letter or digit does.
std::size_t trailingMark(std::string_view word) {
  // back() below needs at least one byte.
  if (word.empty()) return 0;
  // An ASCII byte is a mark of its own or none: the marks beyond ASCII end beyond it.
  if (static_cast<unsigned char>(word.back()) < 0x80) return punctuationAt(word, word.size() - 1);
  // Tries the last two, then the last three bytes. The mark found there must be exactly that long,
  // so that it ends where the word does.
  for (std::size_t length = 2; length <= 3 && length <= word.size(); ++length) {
    if (punctuationAt(word, word.size() - length) == length) return length;
  }
  return 0;
}

// Strips the marks at the front, then those at the end; marks inside the word stay. A run of
// nothing but marks comes out empty, which both callers skip. The result is a view into the
// caller's text.
std::string_view withoutPunctuation(std::string_view word) {
  while (std::size_t length = punctuationAt(word, 0)) word.remove_prefix(length);
  while (std::size_t length = trailingMark(word)) word.remove_suffix(length);
  return word;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Appends the words of a line to `words`: its blank-separated runs without the punctuation
// around them.
void appendLineWords(std::string_view line, std::vector<std::string_view>& words) {
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isBlank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    const std::string_view word = withoutPunctuation(line.substr(start, at - start));
    // The word is empty for a run of marks only, and for the empty run left when the line ends in
    // blanks.
    if (!word.empty()) words.push_back(word);
  }
}

// The last of the words appendLineWords finds in `line`, empty when it finds none.
std::string_view lastLineWord(std::string_view line) {
  // Searches from the end, so that usually only one run is looked at. A last run of marks only is
  // passed over and the one before it is tried.
  std::size_t end = line.size();
  while (end > 0) {
    while (end > 0 && isBlank(line[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && !isBlank(line[start - 1])) --start;
    const std::string_view word = withoutPunctuation(line.substr(start, end - start));
    if (!word.empty()) return word;
    end = start;
  }
  return {};
}

bool sameWord(std::string_view a, std::string_view b) {
  // Case is folded byte by byte, which keeps the length, so words of different lengths cannot
  // match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

}  // namespace

// Members are built in the order they are declared, so the dictionary and the pronouncer exist
// before the prosody that is given them. The lambda holds its own copy of the espeak settings
// because it may run long after `sources`, which can be a temporary, is gone.
InstalledProsody::InstalledProsody(const CheckerSources& sources)
    : dictionary_(PronouncingDictionary::load(sources.dictionaryPath)),
      pronouncer_([espeak = sources.espeak] { return openEspeak(espeak); }),
      prosody_(dictionary_, pronouncer_) {}

int lineTarget(const CheckForm& form, std::size_t index) {
  return index < form.syllables.size() ? form.syllables[index] : 0;
}

// Works in three steps: gather the possible counts of each word, go forward to find which totals
// the line can reach, then go backward to choose a count for each word that adds up to the chosen
// total.
CountedLine countLine(std::string_view text, int target, Prosody& prosody) {
  CountedLine line{std::string(text), 0, target, {}};
  // Each word adds its fewest syllables to `fewest`, and its other readings choices of more.
  // reach[i][d]: whether the words before word i can add d more, for d up to what the target
  // leaves; `over` is the least total past that, and where it was first reached.
  int fewest = 0;
  std::vector<WrittenWord> written = writtenWords(text);
  line.words.reserve(written.size());
  std::vector<int> sums;
  for (WrittenWord& each : written) {
    // The counts start as the single sum 0, to which each spoken word adds its own. A numeral said
    // as two words with counts 1 or 2 and 2 or 3 gives 3, 4, 4, 5, which the steps below reduce to
    // 3, 4, 5.
    CountedWord word{each.written, {0}, 0, WordSource::Numeral, std::move(each.said)};
    for (const std::string& spoken : each.spoken()) {
      const WordReadings& found = prosody.readings(each, spoken);
      sums.clear();
      for (int sum : word.syllables) {
        // A word without readings (a guess with no sounds) adds none.
        if (found.readings.empty()) sums.push_back(sum);
        for (const Pronunciation& p : found.readings) sums.push_back(sum + p.syllables);
      }
      // unique only drops neighbours, so the sums must be sorted first. The ascending order also
      // matters later, where front() is taken as the word's fewest.
      std::sort(sums.begin(), sums.end());
      sums.erase(std::unique(sums.begin(), sums.end()), sums.end());
      word.syllables.swap(sums);
      // A numeral keeps its source and its spoken words as the note, whatever its single words
      // were found as.
      if (!each.numeral) {
        word.source = found.source;
        word.note = found.note;
      }
    }
    // There is always a first count: the list starts with 0, and each spoken word keeps at least
    // one sum.
    word.counted = word.syllables.front();
    fewest += word.counted;
    line.words.push_back(std::move(word));
  }
  line.syllables = fewest;
  const int room = target - fewest;
  // No target, or the fewest already meets or passes it: more syllables would only move away, and
  // each word already holds its fewest.
  if (room <= 0) return line;
  const std::size_t count = line.words.size();
  std::vector<std::vector<bool>> reach(count + 1,
                                       std::vector<bool>(static_cast<std::size_t>(room) + 1));
  reach[0][0] = true;
  // A total of -1 means that none was found. `word` is the word that went past the room and
  // `before` what the words ahead of it had added.
  struct Over {
    int total = -1;
    std::size_t word = 0;
    int before = 0;
  } over;
  for (std::size_t i = 0; i < count; ++i) {
    const std::vector<int>& counts = line.words[i].syllables;
    for (int d = 0; d <= room; ++d) {
      if (!reach[i][static_cast<std::size_t>(d)]) continue;
      for (int c : counts) {
        // Totals are counted as syllables beyond the fewest, so a word's first count adds 0.
        const int total = d + c - counts.front();
        if (total <= room) {
          reach[i + 1][static_cast<std::size_t>(total)] = true;
        } else if (over.total < 0 || total < over.total) {
          // The first crossing is enough: the words after it can add 0, so going on never gives a
          // smaller total past the room.
          over = {total, i, d};
        }
      }
    }
  }
  // The search down ends at 0 at the latest, since every word can take its fewest.
  int under = room;
  while (!reach[count][static_cast<std::size_t>(under)]) --under;
  std::size_t end = count;
  int left = under;
  // The higher total wins only when strictly closer. With fewest 5 and target 7, a word that can
  // add 3 gives 8, one off against two, and is taken; one that can add 4 gives 9, as far off as 5,
  // and the line stays at 5.
  if (under != room && over.total >= 0 && room - under > over.total - room) {
    CountedWord& pushed = line.words[over.word];
    // The pushed word takes what is left of the total after the words before it; the words after
    // it keep their fewest.
    pushed.counted = pushed.syllables.front() + over.total - over.before;
    end = over.word;
    left = over.before;
    line.syllables = fewest + over.total;
  } else {
    line.syllables = fewest + under;
  }
  // The words before `end` share `left`, each the fewest it can while the rest still reach.
  for (std::size_t i = end; i-- > 0;) {
    // Going in, reach[i + 1][left] holds, so some count always fits. For counts 1 or 2, then 1,
    // then 2 or 3, and target 5, `left` starts at 1: the last word keeps 2, the middle one 1, and
    // the first must take 2. Extra syllables thus fall to the earliest words that can have them.
    CountedWord& word = line.words[i];
    for (int c : word.syllables) {
      const int extra = c - word.syllables.front();
      // The size test comes first because a negative index would otherwise be cast to a huge one.
      if (extra <= left && reach[i][static_cast<std::size_t>(left - extra)]) {
        word.counted = c;
        left -= extra;
        break;
      }
    }
  }
  return line;
}

std::string workingLine(std::size_t number, const CountedLine& line) {
  std::string working = "line " + std::to_string(number) + ", " + std::to_string(line.syllables);
  if (line.target > 0) working.append(" of ").append(std::to_string(line.target));
  working += ':';
  for (const CountedWord& word : line.words) {
    // The first word is told by its address, so a word that occurs again later still gets its
    // comma.
    working.append(&word == &line.words.front() ? " " : ", ").append(word.word);
    working.append(" ").append(std::to_string(word.counted));
    for (int c : word.syllables) {
      if (c != word.counted) working.append(" or ").append(std::to_string(c));
    }
    if (word.source == WordSource::Guessed) {
      working += " [guessed]";
    } else if (word.source != WordSource::Dictionary) {
      const char* plain = word.source == WordSource::Derived ? "derived" : "made";
      working.append(" [").append(word.note.empty() ? plain : word.note).append("]");
    }
  }
  return working;
}

// Goes by the form's targets, not by the lines given: further lines are ignored, and at() throws
// std::out_of_range when there are too few.
Verdict syllableVerdict(const CheckForm& form, const std::vector<std::string>& lines,
                        Prosody& prosody, bool detail) {
  Verdict verdict{true, "", "", {}, {}, {}};
  std::string targets;
  for (std::size_t n = 0; n < form.syllables.size(); ++n) {
    if (n > 0) targets += '-';
    targets += std::to_string(form.syllables[n]);
    const int goal = form.syllables[n];
    CountedLine line;
    if (detail) line = countLine(lines.at(n), goal, prosody);
    // Without detail only the number is asked for, which spares building the list of words and
    // their counts.
    const int syllables = detail ? line.syllables : prosody.lineSyllables(lines.at(n), goal);
    const std::string number = std::to_string(n + 1);
    const std::string count = std::to_string(syllables);
    const std::string target = std::to_string(goal);
    if (syllables != goal) {
      verdict.ok = false;
      std::string problem = "line ";
      problem.append(number).append(" has ").append(count);
      problem.append(" syllables, not ").append(target);
      verdict.problems.push_back(std::move(problem));
    }
    if (n > 0) verdict.counts += '-';
    verdict.counts += count;
    if (!detail) continue;
    verdict.working.push_back(workingLine(n + 1, line));
    // The line is moved away here, so its working has to be written before.
    verdict.lines.push_back(std::move(line));
  }
  verdict.text = verdict.counts + (verdict.ok ? " ok" : " not " + targets);
  return verdict;
}

// Takes the key words from the first lines, then judges the later lines against them. The words
// are held as views into `lines`; what goes into the verdict is copied into strings.
Verdict keyWordVerdict(const CheckForm& form, const std::vector<std::string>& lines,
                       Prosody& prosody, bool detail) {
  // Each line's last word, empty for a line without one; a line's other words are found only
  // for the rule that needs them.
  std::vector<std::string_view> last;
  last.reserve(form.lineCount);
  for (std::size_t n = 0; n < form.lineCount; ++n) last.push_back(lastLineWord(lines.at(n)));
  // One element more than there are key words lets the form's numbers, which start at 1, be used
  // as indexes.
  const std::size_t keys = static_cast<std::size_t>(form.keyWords);
  // key[1] to key[keys]; empty when the line has no word
  std::vector<std::string_view> key(keys + 1);
  Verdict verdict{true, "", "", {}, {}, {}};
  // A rule judged: whether the line keeps it, says() what the rule says of the line and
  // should() what the line should do, each asked for only when its text is written.
  const auto rule = [&verdict, detail](std::size_t line, bool kept, const auto& says,
                                       const auto& should) {
    const auto name = [line] { return "line " + std::to_string(line); };
    // The working records rules kept and broken alike, so it is written before the return for a
    // kept rule.
    if (detail) verdict.working.push_back(name() + " " + says() + (kept ? ": yes" : ": no"));
    if (kept) return;
    verdict.ok = false;
    verdict.problems.push_back(name() + " should " + should());
  };
  for (std::size_t k = 1; k <= keys; ++k) {
    const std::string number = std::to_string(k);
    // key[k] stays empty here, which makes the rules that use it return without judging.
    if (last[k - 1].empty()) {
      rule(
          k, false, [&] { return "ends with a word, key word " + number; },
          [&] { return "end with a word, key word " + number; });
    } else {
      key[k] = last[k - 1];
      // A kept rule never asks for its second text, so an empty one will do.
      rule(
          k, true, [&] { return "ends with key word " + number + ", " + quoted(key[k]); },
          [] { return std::string(); });
    }
  }
  const auto endsWith = [&](std::size_t line, std::size_t k) {
    if (key[k].empty()) return;
    const std::string_view w = last[line - 1];
    rule(
        line, !w.empty() && sameWord(w, key[k]),
        [&] { return "ends with " + quoted(key[k]); }, [&] { return "end with " + quoted(key[k]); });
  };
  const auto holdsBeforeLast = [&](std::size_t line, std::size_t k) {
    if (key[k].empty()) return;
    std::vector<std::string_view> w;
    appendLineWords(lines.at(line - 1), w);
    bool held = false;
    // Written as i + 1 < size because size - 1 would wrap around for a line without words. The
    // last word is left out: for the key word 'light', "the light" does not hold it, but "light
    // the light" does.
    for (std::size_t i = 0; i + 1 < w.size(); ++i) held = held || sameWord(w[i], key[k]);
    rule(
        line, held, [&] { return "holds " + quoted(key[k]) + " before its last word"; },
        [&] { return "hold " + quoted(key[k]) + " before its last word"; });
  };
  const auto rhymesWith = [&](std::size_t line, std::size_t k) {
    if (key[k].empty()) return;
    const auto should = [&] { return "end with a word that rhymes with " + quoted(key[k]); };
    // A line without a word breaks the rule at once, so no rhyme is looked up for an empty word.
    if (last[line - 1].empty()) {
      rule(
          line, false, [&] { return "ends with a word that rhymes with " + quoted(key[k]); },
          should);
      return;
    }
    const std::string_view said = last[line - 1];
    const RhymeMatch match = prosody.rhymeOf(said, key[k]);
    const auto says = [&] {
      const auto sounds = [](const std::string& s) { return s.empty() ? "" : " (" + s + ")"; };
      // A rhyme shows the sounds once; a miss shows those of both words, so that the reader can
      // see where they differ.
      return match.rhymes ? "ends with " + quoted(said) + ", which rhymes with " + quoted(key[k]) +
                                sounds(match.soundsA)
                          : "ends with " + quoted(said) + sounds(match.soundsA) +
                                ", which rhymes with " + quoted(key[k]) + sounds(match.soundsB);
    };
    rule(line, match.rhymes, says, should);
  };
  // The key word of line `line` in `rules`, 0 for none.
  const auto keyOf = [](std::span<const int> rules, std::size_t line) {
    // A table that is empty or ends early means no rule for the line, so a form states only the
    // tables it uses. Other entries must lie between 0 and `keyWords`, as they index `key`.
    return line <= rules.size() ? static_cast<std::size_t>(rules[line - 1]) : std::size_t{0};
  };
  // Starts after the key lines, so table entries for those are not read. The order of the three
  // calls is the order in which a line's problems are listed.
  for (std::size_t line = keys + 1; line <= form.lineCount; ++line) {
    if (const std::size_t k = keyOf(form.holdsBeforeLast, line)) holdsBeforeLast(line, k);
    if (const std::size_t k = keyOf(form.endsWith, line)) endsWith(line, k);
    if (const std::size_t k = keyOf(form.rhymesWith, line)) rhymesWith(line, k);
  }
  if (verdict.ok) {
    verdict.text = "ok";
  } else {
    verdict.text = "not the form";
    // Each problem goes on an indented line of its own, so the text of a broken key-word form has
    // several lines.
    for (const std::string& problem : verdict.problems) verdict.text += "\n  " + problem;
  }
  return verdict;
}

Verdict formVerdict(const CheckForm& form, const std::vector<std::string>& lines,
                    Prosody& prosody, bool detail) {
  // `verdict` is null by default, so a form must have set it before it gets here.
  return form.verdict(form, lines, prosody, detail);
}

}  // namespace poem
