// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/derivation.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <set>
#include <tuple>

namespace poem {

namespace {

using Readings = std::vector<Phones>;

bool isSibilant(Phone p) { return p == S || p == Z || p == SH || p == ZH || p == CH || p == JH; }
bool isVoiceless(Phone p) {
  return p == P || p == T || p == K || p == F || p == TH || p == S || p == SH || p == CH;
}
Phone lastPhone(const Phones& phones) { return phoneOf(phones.back()); }
// The syllables of a reading: its vowels.
long vowelsIn(const Phones& r) { return std::count_if(r.begin(), r.end(), isVowel); }
bool isPrimaryVowel(std::uint8_t p) { return isVowel(p) && stressOf(p) == 1; }
// The same phoneme, whatever the stress of a vowel.
bool samePhone(std::uint8_t a, std::uint8_t b) { return phoneOf(a) == phoneOf(b); }
bool endsInStressedVowel(const Phones& phones) {
  return isVowel(phones.back()) && stressOf(phones.back()) != 0;
}

Phones plus(Phones base, std::initializer_list<std::uint8_t> more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}


// The ending -s, 's or -es: a syllable after a sibilant, S after a voiceless sound, else Z.
Phones withS(const Phones& base) {
  const Phone last = lastPhone(base);
  if (isSibilant(last)) return plus(base, {vowel(IH, 0), Z});
  return plus(base, {isVoiceless(last) ? S : Z});
}

// The ending -ed: a syllable after T or D, T after a voiceless sound ("kissed", "wished"), else
// D ("idolized", "judged").
Phones withEd(const Phones& base) {
  const Phone last = lastPhone(base);
  if (last == T || last == D) return plus(base, {vowel(IH, 0), D});
  return plus(base, {isVoiceless(last) ? T : D});
}

// A past said with its -ed a syllable of its own, as it is before -ly and -ness ("markedly",
// "preparedness"): a last T or D after a consonant becomes IH D.
Phones syllabicEd(Phones past) {
  const std::size_t n = past.size();
  if (n >= 2 && (lastPhone(past) == T || lastPhone(past) == D) && !isVowel(past[n - 2])) {
    past.back() = D;
    past.insert(past.end() - 1, vowel(IH, 0));
  }
  return past;
}

// Whether the reading ends in a syllabic L, as "tumble" does: an unstressed vowel and L.
bool endsInSyllabicL(const Phones& base) {
  return base.size() >= 3 && lastPhone(base) == L && isVowel(base[base.size() - 2]) &&
         stressOf(base[base.size() - 2]) == 0 && !isVowel(base[base.size() - 3]);
}

Phones withoutSyllabicL(Phones base) {
  base.erase(base.end() - 2);
  return base;
}

void addUnique(Readings& readings, Phones phones) {
  if (std::find(readings.begin(), readings.end(), phones) == readings.end()) {
    readings.push_back(std::move(phones));
  }
}

bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isConsonantLetter(char c) { return isLetter(c) && !isVowelLetter(c); }

// The stems that `word` may be `suffix` added to: as it stands, with a dropped e put back, with
// an i turned back into y, with a doubled consonant single ("stopped": stop).
std::vector<std::string> stems(std::string_view word, std::string_view suffix) {
  std::vector<std::string> out;
  if (word.size() < suffix.size() + 2 || !word.ends_with(suffix)) return out;
  const std::string stem(word.substr(0, word.size() - suffix.size()));
  const char first = suffix.front();
  // A single vowel letter and a single consonant before a vowel ending is spelled so for a
  // dropped e ("citing", "hoping"); the stem itself would have doubled its consonant.
  const std::size_t n = stem.size();
  const bool vowelEnding = first == 'e' || first == 'i' || first == 'y' || first == 'a' ||
                           first == 'o';
  const bool dropped = vowelEnding && n >= 3 && isConsonantLetter(stem[n - 1]) &&
                       std::string_view("wxy").find(stem[n - 1]) == std::string_view::npos &&
                       !isConsonantLetter(stem[n - 2]) && isConsonantLetter(stem[n - 3]);
  if (dropped) out.push_back(stem + "e");
  out.push_back(stem);
  if (!dropped && vowelEnding) out.push_back(stem + "e");
  if (stem.back() == 'i') out.push_back(stem.substr(0, stem.size() - 1) + "y");
  if (suffix == "ing" && stem.back() == 'y') out.push_back(stem.substr(0, stem.size() - 1) + "ie");
  if (suffix == "ly") {
    out.push_back(std::string(word.substr(0, word.size() - 1)) + "e");  // gently
    if (!isConsonantLetter(stem.back())) out.push_back(stem + "e");    // truly, duly
  }
  if (vowelEnding && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
      isConsonantLetter(stem.back())) {
    out.push_back(stem.substr(0, stem.size() - 1));
  }
  return out;
}

Readings held(const PronouncingDictionary& dictionary, std::string_view word) {
  return word.empty() ? Readings{} : dictionary.phones(word);
}

// The readings of `word` as the dictionary holds it or, when it holds none, as derive makes it.
Readings heldOrDerived(const PronouncingDictionary& dictionary, std::string_view word) {
  Readings readings = held(dictionary, word);
  if (!readings.empty()) return readings;
  std::optional<Derivation> made = derive(dictionary, word);
  return made ? std::move(made->readings) : Readings{};
}

// Whether the dictionary holds an -s form of `word` (or -ies for a -y).
bool sFormHeld(const PronouncingDictionary& dictionary, const std::string& word) {
  return dictionary.holds(word + "s") ||
         (word.size() > 1 && word.back() == 'y' &&
          dictionary.holds(word.substr(0, word.size() - 1) + "ies"));
}

// Whether the last vowel of every reading is unstressed, so that a last consonant is not
// doubled before a vowel ending ("honored", "visited").
bool endsUnstressed(const Readings& readings) {
  return std::all_of(readings.begin(), readings.end(), [](const Phones& r) {
    const auto last = std::find_if(r.rbegin(), r.rend(), isVowel);
    return last != r.rend() && stressOf(*last) == 0;
  });
}

// Of `candidates`, the stems an inflection may be made of in the order its spelling suggests
// them, the first that the dictionary holds. Where it holds the stem both with and without an
// e, the one that has a plural or -s form of its own is a word of the language and the other
// perhaps a name: "hinged" is hinge rather than hing, "leasing" lease rather than leas (but
// after a sibilant's letters the -es of the one spells the -s of the other, and the stem as
// written stays: "attached", "passed"); and "honored" is honor rather than Honore, a stem whose last
// syllable is unstressed keeping its single consonant. Nothing when the dictionary holds none.
std::optional<std::string> heldStem(const PronouncingDictionary& dictionary,
                                    const std::vector<std::string>& candidates) {
  for (const std::string& stem : candidates) {
    if (stem.empty() || !dictionary.holds(stem)) continue;
    // A doubled last consonant that a name writes ("levelling": level, not Levell).
    if (const std::size_t n = stem.size();
        n >= 4 && stem.ends_with("ll") && !sFormHeld(dictionary, stem)) {
      const std::string single = stem.substr(0, n - 1);
      if (std::find(candidates.begin(), candidates.end(), single) != candidates.end() &&
          dictionary.holds(single) && sFormHeld(dictionary, single)) {
        return single;
      }
    }
    const bool sibilant = stem.ends_with('s') || stem.ends_with('x') || stem.ends_with('z') ||
                          stem.ends_with("ch") || stem.ends_with("sh");
    if (stem.back() != 'e' && !sibilant) {
      const std::string withE = stem + "e";
      if (dictionary.holds(withE) && !sFormHeld(dictionary, stem) &&
          dictionary.holds(withE + "s")) {
        return withE;
      }
    } else if (const std::string without = stem.substr(0, stem.size() - 1);
               dictionary.holds(without) && !dictionary.holds(stem + "s") &&
               sFormHeld(dictionary, without) && endsUnstressed(dictionary.phones(without))) {
      return without;
    }
    return stem;
  }
  return std::nullopt;
}

struct Ending {
  std::string_view suffix;
  std::string_view name;  // the note's words before the stem
  Phones said;            // what it adds, but for -ed
};

// A form of a dictionary word by one of `endings`: the first ending and stem that fit.
std::optional<Derivation> inflected(const PronouncingDictionary& dictionary,
                                    std::string_view word) {
  static const std::array<Ending, 13> kEndings = {{
      {"ed", "past of ", {}},
      {"ing", "-ing form of ", {vowel(IH, 0), NG}},
      {"er", "-er form of ", {vowel(ER, 0)}},
      {"est", "-est form of ", {vowel(AH, 0), S, T}},
      {"ly", "-ly form of ", {L, vowel(IY, 0)}},
      {"ness", "-ness form of ", {N, vowel(AH, 0), S}},
      {"less", "-less form of ", {L, vowel(AH, 0), S}},
      {"ful", "-ful form of ", {F, vowel(AH, 0), L}},
      {"y", "-y form of ", {vowel(IY, 0)}},
      {"ous", "-ous form of ", {vowel(AH, 0), S}},
      {"able", "-able form of ", {vowel(AH, 0), B, vowel(AH, 0), L}},
      {"al", "-al form of ", {vowel(AH, 0), L}},
      {"ally", "-ally form of ", {vowel(AH, 0), L, vowel(IY, 0)}},
  }};
  for (const Ending& ending : kEndings) {
    // -y after a vowel letter spells a vowel of the stem ("quay", "Monday"), but after the
    // silent e of a consonant it is the ending ("spacey", "homey").
    if (ending.suffix == "y") {
      if (word.size() < 4) continue;
      const char before = word[word.size() - 2];
      const bool silentE = before == 'e' && isConsonantLetter(word[word.size() - 3]);
      if (!isConsonantLetter(before) && !silentE) continue;
    }
    std::vector<std::string> candidates = stems(word, ending.suffix);
    // -al only after -ure, -ion and -ment ("postural", "directional", "judgmental"), and -ally
    // only after -ic ("cosmically"): other -al words are seldom a word and an ending.
    if (ending.suffix == "al") {
      std::erase_if(candidates, [](const std::string& stem) {
        return !stem.ends_with("ure") && !stem.ends_with("ion") && !stem.ends_with("ment");
      });
    } else if (ending.suffix == "ally") {
      std::erase_if(candidates, [](const std::string& stem) { return !stem.ends_with("ic"); });
    }
    // -ing after a final a is rare (subpoenaing) and made only of a verb whose past the
    // dictionary holds; "estaing" is no form of "esta".
    if (ending.suffix == "ing") {
      std::erase_if(candidates, [&](const std::string& stem) {
        return stem.ends_with('a') && !dictionary.holds(stem + "ed");
      });
    }
    std::optional<std::string> chosen = heldStem(dictionary, candidates);
    Readings bases = chosen ? held(dictionary, *chosen) : Readings{};
    // A -y word that is itself made ("sleetier": sleety, of sleet; "ghostlier": ghostly).
    if (!chosen && ending.suffix != "y") {
      for (const std::string& stem : candidates) {
        if (!stem.ends_with('y') || stem.size() + ending.suffix.size() != word.size() ||
            word[stem.size() - 1] != 'i') {
          continue;
        }
        if (std::optional<Derivation> made = inflected(dictionary, stem)) {
          chosen = stem;
          bases = std::move(made->readings);
          break;
        }
      }
    }
    if (chosen) {
      const std::string& stem = *chosen;
      Derivation found{{}, false, std::string(ending.name) + stem};
      for (const Phones& reading : bases) {
        const std::string_view s = ending.suffix;
        const Phones base = (s == "ly" || s == "ness") && stem.ends_with("ed") ? syllabicEd(reading) : reading;
        // grovel, yodel: an -el said as -le is before -er and -ing (grov-ler, yode-ling).
        const bool syllabicL = (stem.ends_with("le") || (stem.ends_with("el") &&
                                                         (s == "er" || s == "ing"))) &&
                               endsInSyllabicL(base);
        if (s == "ed") {
          addUnique(found.readings, withEd(base));
        } else if (s == "ly") {
          // gentle: gently, the -ly in place of the syllabic -le; magical: magically, and
          // beautiful: beautifully, said with the -al or -ful's vowel or without it; cool:
          // coolly, one L.
          const bool inPlace = syllabicL && stem.size() == word.size();
          // Not after a glide: congenial, con-jeen-yal-ee, is never con-jeen-ylee.
          const bool glide = base.size() > 2 && (base[base.size() - 3] == Y ||
                                                 base[base.size() - 3] == W);
          // Nor a -ful after two consonants: boastfully is boast-ful-lee (but hope-flee).
          const bool cluster = stem.ends_with("ful") && base.size() > 4 &&
                               !isVowel(base[base.size() - 4]) && !isVowel(base[base.size() - 5]);
          if (inPlace || ((stem.ends_with("al") || stem.ends_with("ful")) &&
                          endsInSyllabicL(base) && !glide && !cluster)) {
            addUnique(found.readings, plus(withoutSyllabicL(base), {vowel(IY, 0)}));
          }
          if (!inPlace) {
            addUnique(found.readings, lastPhone(base) == L ? plus(base, {vowel(IY, 0)})
                                                           : plus(base, {L, vowel(IY, 0)}));
          }
        } else if (s == "ally") {
          // cosmically: cosmic and -ly, with the a said or not (kos-mik-lee, kos-mi-ka-lee).
          addUnique(found.readings, plus(base, {vowel(AH, 0), L, vowel(IY, 0)}));
          addUnique(found.readings, plus(base, {L, vowel(IY, 0)}));
        } else {
          const auto withEnding = [&ending](Phones said) {
            said.insert(said.end(), ending.said.begin(), ending.said.end());
            return said;
          };
          addUnique(found.readings, withEnding(base));
          if (syllabicL && (s == "ing" || s == "er" || s == "est" || s == "ous" || s == "able")) {
            addUnique(found.readings, withEnding(withoutSyllabicL(base)));
          }
        }
      }
      return found;
    }
  }
  return std::nullopt;
}

// A plural of a dictionary word: -s, -es, or -ies for -y.
std::optional<Derivation> plural(const PronouncingDictionary& dictionary, std::string_view word) {
  if (word.size() < 3 || word.back() != 's') return std::nullopt;
  // A stem ending in s takes -es, so "needless" is not a plural of "needles".
  // A stem ending in letters that never end a word before an e is taken with -es first
  // ("passes": pass, not passé; "benches", "boxes", "wishes"), a -y of three letters or more
  // with -ies first ("spies": spy, not spie).
  std::vector<std::string> candidates;
  const std::string es(word.substr(0, word.size() - 2));
  const bool consonantCh = es.size() >= 3 && es.ends_with("ch") && isConsonantLetter(es[es.size() - 3]);
  const bool sibilantEs = word.ends_with("es") && (es.ends_with("ss") || es.ends_with('x') ||
                                                   es.ends_with("zz") || es.ends_with("sh") ||
                                                   consonantCh);
  const bool ies = word.ends_with("ies") && word.size() >= 5;
  if (ies) candidates.push_back(std::string(word.substr(0, word.size() - 3)) + "y");
  if (sibilantEs) candidates.push_back(es);
  if (word[word.size() - 2] != 's') candidates.emplace_back(word.substr(0, word.size() - 1));
  if (word.ends_with("es") && !sibilantEs) candidates.push_back(es);
  if (word.ends_with("ies") && !ies) candidates.push_back(std::string(word.substr(0, word.size() - 3)) + "y");
  for (const std::string& stem : candidates) {
    const Readings bases = held(dictionary, stem);
    if (bases.empty()) continue;
    Derivation found{{}, false, "plural of " + stem};
    for (const Phones& base : bases) addUnique(found.readings, withS(base));
    return found;
  }
  return std::nullopt;
}

// The syllables that the spelling suggests: the runs of vowel letters, less a final silent e
// (one after a vowel and L is silent: "style", "whale"; after a consonant it is not: "table")
// and the e of a last -ed but after t or d ("privileged", not "wanted").
int spelledSyllables(std::string_view word) {
  int runs = vowelLetterRuns(word);
  const std::size_t n = word.size();
  const bool syllabicLe = word.ends_with("le") && n >= 3 && !isVowelLetter(word[n - 3]);
  if (runs > 1 && word.ends_with('e') && !syllabicLe && !word.ends_with("ee")) --runs;
  if (runs > 1 && n >= 4 && word.ends_with("ed") && word[n - 3] != 't' && word[n - 3] != 'd' &&
      !isVowelLetter(word[n - 3])) {
    --runs;
  }
  return runs;
}

// The consonant sounds that a written part may begin with (or, `last`, end with): "ch" CH, K
// or SH; "c" K, S, CH or SH; nothing for a vowel letter.
std::vector<Phone> edgeSounds(std::string_view letters, bool last) {
  if (letters.empty()) return {};
  if (letters.size() >= 2) {
    const std::string_view two = last ? letters.substr(letters.size() - 2) : letters.substr(0, 2);
    if (two == "th") return {TH, DH};
    if (two == "sh") return {SH};
    if (two == "ch") return {CH, K, SH};
    if (two == "ph") return {F};
    if (two == "gh") return {G, F};
    if (two == "ck") return {K};
    if (two == "ng") return {NG, N};
  }
  switch (last ? letters.back() : letters.front()) {
    case 'b': return {B};
    case 'c': return {K, S, CH, SH};
    case 'd': return {D, JH, T};
    case 'f': return {F};
    case 'g': return {G, JH, ZH};
    case 'j': return {JH};
    case 'k': case 'q': return {K};
    case 'l': return {L};
    case 'm': return {M};
    case 'n': return {N, NG};
    case 'p': return {P};
    case 'r': return {R};
    case 's': return {S, Z, SH, ZH};
    case 't': return {T, CH, SH};
    case 'v': return {V, F};
    case 'w': return {W};
    case 'x': return last ? std::vector<Phone>{S} : std::vector<Phone>{K, G, Z};
    case 'z': return {Z, S, ZH};
    default: return {};
  }
}

// Whether `reading` has a sound of `before` next to one of `after` where the spelling puts
// them: after a vowel, with about as many vowels before and after them (one more or less) as
// the written parts spell, `spelledBefore` and `spelledAfter`.
bool joinsAt(const Phones& reading, const std::vector<Phone>& before,
             const std::vector<Phone>& after, int spelledBefore, int spelledAfter) {
  const auto has = [](const std::vector<Phone>& sounds, std::uint8_t p) {
    return !isVowel(p) && std::find(sounds.begin(), sounds.end(), phoneOf(p)) != sounds.end();
  };
  const auto total = static_cast<int>(std::count_if(reading.begin(), reading.end(), isVowel));
  int vowels = 0;
  for (std::size_t p = 0; p + 1 < reading.size(); ++p) {
    if (isVowel(reading[p])) ++vowels;
    if (vowels > 0 && std::abs(vowels - spelledBefore) <= 1 &&
        std::abs(total - vowels - spelledAfter) <= 1 && has(before, reading[p]) &&
        has(after, reading[p + 1])) {
      return true;
    }
  }
  return false;
}

Readings joinedReadings(const std::vector<Readings>& parts);

// A dictionary word with a clitic after its apostrophe, or a name after O', D' or L'.
std::optional<Derivation> contracted(const PronouncingDictionary& dictionary,
                                     std::string_view word) {
  const std::size_t apostrophe = word.rfind('\'');
  if (apostrophe == std::string_view::npos) return std::nullopt;
  // Two words joined by 'n' ("and"), a syllable of its own: rock'n'roll.
  if (const std::size_t n = word.find("'n'"); n != std::string_view::npos && n > 0) {
    const Readings first = held(dictionary, word.substr(0, n));
    const Readings second = held(dictionary, word.substr(n + 3));
    if (first.empty() || second.empty()) return std::nullopt;
    Derivation found{{}, false, std::string(word.substr(0, n)) + " + 'n' + " +
                                    std::string(word.substr(n + 3))};
    for (const Phones& a : first) {
      for (const Phones& b : second) {
        Phones said = plus(a, {vowel(AH, 0), N});
        said.insert(said.end(), b.begin(), b.end());
        addUnique(found.readings, std::move(said));
      }
    }
    return found;
  }
  // The plural of a contraction: don'ts, ain'ts.
  if (word.size() > apostrophe + 2 && word.ends_with('s')) {
    const std::string_view one = word.substr(0, word.size() - 1);
    Readings singular = held(dictionary, one);
    if (singular.empty() && apostrophe > 0 && !one.ends_with('\'') && namePrefix(word).empty()) {
      if (std::optional<Derivation> made = contracted(dictionary, one)) singular = made->readings;
    }
    if (!singular.empty()) {
      Derivation found{{}, false, "plural of " + std::string(one)};
      for (const Phones& s : singular) addUnique(found.readings, withS(s));
      return found;
    }
  }
  // Y' ("you") before a word: a Y before a vowel (y'all), else a syllable of its own (y'know).
  if (word.size() > 3 && word.starts_with("y'") && apostrophe == 1) {
    const Readings rest = held(dictionary, word.substr(2));
    if (rest.empty()) return std::nullopt;
    Derivation found{{}, false, "Y' + " + std::string(word.substr(2))};
    for (const Phones& r : rest) {
      Phones said = isVowel(r.front()) ? Phones{Y} : Phones{Y, vowel(AH, 0)};
      said.insert(said.end(), r.begin(), r.end());
      addUnique(found.readings, std::move(said));
    }
    return found;
  }
  // A first letter left out: an h ('ouse: the word without its HH) or an unstressed vowel of
  // its own ('nough, 'lectric). What is left is said about as the rest is spelled (the spelled
  // count or one less), so that no name is taken for the word ('bare is no "abare").
  if (apostrophe == 0 && word.size() >= 3) {
    const std::string_view rest = word.substr(1);
    const bool vowelFirst = isVowelLetter(rest.front());
    const int spelled = spelledSyllables(rest);
    for (const char* left : {"h", "a", "e", "i", "o", "u"}) {
      if ((*left == 'h') != vowelFirst) continue;
      Readings readings = held(dictionary, left + std::string(rest));
      std::erase_if(readings, [&](const Phones& r) {
        const bool leftOut = vowelFirst ? r.front() == HH : isVowel(r.front()) && stressOf(r.front()) == 0;
        const auto said = std::count_if(r.begin(), r.end(), isVowel) - (vowelFirst ? 0 : 1);
        return r.size() < 2 || !leftOut || said < std::max(1, spelled - 1) || said > spelled;
      });
      if (readings.empty()) continue;
      for (Phones& r : readings) r.erase(r.begin());
      return Derivation{readings, false, left + std::string(rest) + " with its first letter left out"};
    }
  }
  // Th' ("the") before a word: a DH joined to a vowel (th'eternal); before a consonant that or
  // a syllable of its own.
  if (word.size() > 4 && word.starts_with("th'") && apostrophe == 2) {
    const std::string_view rest = word.substr(3);
    const Readings words = heldOrDerived(dictionary, rest);
    if (!words.empty()) {
      Derivation found{{}, false, "Th' + " + std::string(rest)};
      for (const Phones& w : words) {
        for (Phones said : {Phones{DH}, Phones{DH, vowel(AH, 0)}}) {
          if (said.size() > 1 && isVowel(w.front())) continue;
          said.insert(said.end(), w.begin(), w.end());
          addUnique(found.readings, std::move(said));
        }
      }
      return found;
    }
  }
  const std::string base(word.substr(0, apostrophe));
  const std::string_view clitic = word.substr(apostrophe + 1);
  if (clitic == "s" || clitic == "ll" || clitic == "d" || clitic == "ve" || clitic == "re") {
    const Readings bases = held(dictionary, base);
    if (bases.empty()) return std::nullopt;
    Derivation found{{}, false,
                     clitic == "s" ? "possessive of " + base : base + " + '" + std::string(clitic)};
    for (const Phones& b : bases) {
      const bool stressed = endsInStressedVowel(b);
      if (clitic == "s") {
        addUnique(found.readings, withS(b));
      } else if (clitic == "ll" || clitic == "ve") {
        // After a stressed vowel or an R the clitic is said on its own syllable or not (sky'll,
        // there've); after anything else it is a syllable.
        const Phone said = clitic == "ll" ? L : V;
        if (stressed || lastPhone(b) == R) addUnique(found.readings, plus(b, {said}));
        addUnique(found.readings, plus(b, {vowel(AH, 0), said}));
      } else if (clitic == "d") {
        const Phone last = lastPhone(b);
        addUnique(found.readings, last == T || last == D ? plus(b, {vowel(AH, 0), D}) : plus(b, {D}));
      } else {
        if (stressed) addUnique(found.readings, plus(b, {R}));
        addUnique(found.readings, plus(b, {vowel(ER, 0)}));
      }
    }
    return found;
  }
  if (clitic == "t" && base.size() >= 3 && base.ends_with('n')) {
    const std::string stem = base.substr(0, base.size() - 1);
    const Readings bases = held(dictionary, stem);
    if (bases.empty()) return std::nullopt;
    Derivation found{{}, false, stem + " + n't"};
    for (const Phones& b : bases) {
      // After a vowel N T; after an R, that or a syllable (daren't); else a syllable.
      if (isVowel(b.back()) || lastPhone(b) == R) addUnique(found.readings, plus(b, {N, T}));
      if (!isVowel(b.back())) addUnique(found.readings, plus(b, {vowel(AH, 0), N, T}));
    }
    return found;
  }
  if (clitic.empty() && !base.ends_with('s')) {
    // A last consonant left out: nothin', goin' (-ing as -in'), ol' and an' (old, and).
    for (const char* left : {"g", "d"}) {
      const std::string full = base + left;
      Readings readings = held(dictionary, full);
      if (readings.empty() || full.size() < 3) continue;
      for (Phones& r : readings) {
        if (lastPhone(r) == NG) {
          r.back() = N;
        } else if (lastPhone(r) == D && r.size() > 1) {
          r.pop_back();
        }
      }
      return Derivation{readings, false, full + " with a consonant left out"};
    }
  }
  if (clitic.empty() && base.ends_with('s')) {  // s': as the word without its apostrophe
    const Readings bases = held(dictionary, base);
    if (!bases.empty()) return Derivation{bases, false, "possessive of " + base};
    if (std::optional<Derivation> p = plural(dictionary, base)) {
      p->note = "possessive of " + base;
      return p;
    }
    return std::nullopt;
  }
  // The poets' o'er, e'er, e'en, howe'er: a V left out, and the syllable it began with it.
  if (apostrophe > 0 && !clitic.empty()) {
    const std::string full = base + "v" + std::string(clitic);
    Readings readings = held(dictionary, full);
    for (Phones& r : readings) {
      for (std::size_t p = 1; p + 1 < r.size(); ++p) {
        if (r[p] != V || !isVowel(r[p + 1]) || stressOf(r[p + 1]) != 0) continue;
        if (phoneOf(r[p + 1]) == ER) {
          r[p + 1] = R;
        } else {
          r.erase(r.begin() + static_cast<long>(p) + 1);
        }
        r.erase(r.begin() + static_cast<long>(p));
        break;
      }
    }
    if (!readings.empty()) return Derivation{readings, false, full + " with a consonant left out"};
    // A word after the poets' o'er or e'er ("o'erleap", "o'erdarkened"): the two said in turn.
    if (clitic.size() > 4 && clitic.starts_with("er")) {
      const std::string_view rest = clitic.substr(2);
      const Readings words = heldOrDerived(dictionary, rest);
      const std::string first = base + "'er";
      if (std::optional<Derivation> poets = contracted(dictionary, first); poets && !words.empty()) {
        return Derivation{joinedReadings({poets->readings, words}), false,
                          first + " + " + std::string(rest)};
      }
    }
  }
  if (const std::vector<Phones> prefixes = namePrefix(word); !prefixes.empty()) {
    // M' before a vowel is the old printers' Mc: M'Intosh is the dictionary's McIntosh.
    if (word.starts_with("m'") && isVowelLetter(clitic.front())) {
      if (Readings mc = held(dictionary, "mc" + std::string(clitic)); !mc.empty()) {
        return Derivation{std::move(mc), false, "mc" + std::string(clitic) + " written M'"};
      }
    }
    // The name with every way the dictionary's word is said (l'espalier: es-pal-i-er too).
    Readings names = held(dictionary, clitic);
    if (names.empty()) return std::nullopt;
    for (Phones& also : writtenVariants(dictionary, clitic, names)) addUnique(names, std::move(also));
    Derivation found{{}, false, namePrefixNote(word)};
    for (const Phones& before : prefixes) {
      for (const Phones& name : names) {
        Phones said = before;
        said.insert(said.end(), name.begin(), name.end());
        addUnique(found.readings, std::move(said));
      }
    }
    return found;
  }
  // 'n after a word ending in a vowel is "and" (pay'n save); a vowel left out before the n
  // would leave nothing to say it on.
  if (clitic == "n" && !base.empty()) {
    const Readings bases = held(dictionary, base);
    if (!bases.empty() && std::all_of(bases.begin(), bases.end(),
                                      [](const Phones& b) { return isVowel(b.back()); })) {
      Derivation found{{}, false, base + " + 'n"};
      for (const Phones& b : bases) addUnique(found.readings, plus(b, {vowel(AH, 0), N}));
      return found;
    }
  }
  // A vowel left out: ev'ry, heav'n, pow'r.
  if (apostrophe > 0 && !clitic.empty()) {
    for (const char* left : {"e", "o", "a", "i", "u"}) {
      const std::string full = base + left + std::string(clitic);
      Readings readings = held(dictionary, full);
      if (readings.empty()) continue;
      const auto syllables = [](const Phones& r) {
        return static_cast<std::size_t>(std::count_if(r.begin(), r.end(), isVowel));
      };
      std::size_t fewest = SIZE_MAX;
      std::size_t most = 0;
      for (const Phones& r : readings) {
        fewest = std::min(fewest, syllables(r));
        most = std::max(most, syllables(r));
      }
      std::erase_if(readings, [&](const Phones& r) { return syllables(r) != fewest; });
      for (Phones& r : readings) {
        if (fewest != most || fewest < 2) break;
        // A reading that already joins the consonants on either side of the apostrophe has
        // lost the vowel it marks (choc'late, ev'rything).
        if (joinsAt(r, edgeSounds(base, true), edgeSounds(clitic, false),
                    spelledSyllables(base), spelledSyllables(clitic))) {
          continue;
        }
        auto stressed = std::find_if(r.begin(), r.end(),
                                     [](std::uint8_t p) { return isVowel(p) && stressOf(p) != 0; });
        auto dropped = std::find_if(stressed == r.end() ? r.begin() : stressed + 1, r.end(),
                                    [](std::uint8_t p) { return isVowel(p) && stressOf(p) == 0; });
        if (dropped != r.end()) {
          if (phoneOf(*dropped) == ER) {
            *dropped = R;
          } else {
            r.erase(dropped);
          }
        }
      }
      return Derivation{readings, false, full + " with a vowel left out"};
    }
  }
  if (clitic == "n" && !base.empty()) {  // 'n, "and": a syllable of its own (pay'n save)
    const Readings bases = held(dictionary, base);
    if (bases.empty()) return std::nullopt;
    Derivation found{{}, false, base + " + 'n"};
    for (const Phones& b : bases) addUnique(found.readings, plus(b, {vowel(AH, 0), N}));
    return found;
  }
  return std::nullopt;
}

bool isPart(std::string_view part) {
  static constexpr std::array<std::string_view, 8> kShort = {"up", "in", "on", "by",
                                                             "no", "go", "so", "to"};
  return part.size() >= 3 || std::find(kShort.begin(), kShort.end(), part) != kShort.end();
}

constexpr std::array<std::string_view, 9> kCommonEndings = {"s",  "es",   "ed",   "ing", "est",
                                                             "ly", "ness", "less", "ful"};

// Whether `part` is one of the particles and prefixes that begin compounds but take no endings
// ("under", "multi", "there").
bool isParticle(std::string_view part) {
  static constexpr std::array<std::string_view, 45> kParticles = {
      "after", "all",   "any",   "anti",  "back",  "counter", "cross", "down",  "east",
      "every", "fore",  "her",   "here",  "him",   "hyper",   "inner", "inter", "mid",
      "multi", "nether", "non",  "north", "off",   "out",     "outer", "over",  "self",
      "semi",  "some",  "south", "super", "them",  "there",   "thy",   "trans", "ultra",
      "under", "upper", "west",  "what",  "when",  "where",   "which", "who",   "with"};
  return std::find(kParticles.begin(), kParticles.end(), part) != kParticles.end();
}

// How many forms of a compound's part the dictionary holds, the measure of how much it is a word
// of the language rather than a name or a rare headword: of -s, -es, -ed, -ing, -est, -ly, -ness,
// -less and -ful, or for a -y -ies, -ied, -iest, -ily ("broadly", "deadly"; not -er or -y, which
// make "water" and "rally" of "wat" and "rall"), those it holds; a plural of such a word
// ("sales", "news") one, since few compounds begin with a plural; a particle or prefix that begins compounds but takes
// no endings ("under", "every", "non"), all of them.
bool isCommonWord(const PronouncingDictionary& dictionary, std::string_view part);

int formsHeld(const PronouncingDictionary& dictionary, std::string_view part) {
  if (isParticle(part)) return static_cast<int>(kCommonEndings.size());
  const std::string word(part);
  int held = 0;
  for (std::string_view ending : kCommonEndings) {
    if (dictionary.holds(word + std::string(ending))) ++held;
  }
  if (word.back() == 'y') {
    const std::string stem = word.substr(0, word.size() - 1);
    for (const char* ending : {"ies", "ied", "iest", "ily"}) {
      if (dictionary.holds(stem + ending)) ++held;
    }
  }
  if (held == 0 && word.size() > 3 && word.back() == 's' && word[word.size() - 2] != 's') {
    return isCommonWord(dictionary, word.substr(0, word.size() - 1)) ? 1 : 0;
  }
  return held;
}

// Whether the dictionary holds a form of a compound's part, or it is a particle (formsHeld).
bool isCommonWord(const PronouncingDictionary& dictionary, std::string_view part) {
  return formsHeld(dictionary, part) > 0;
}

// The readings of a compound's last part: a dictionary word, or a plural or inflection of one;
// none for the endings that the dictionary also holds as words said otherwise ("protect+ion",
// "ruff+ian", "mob+ster").
Readings lastPart(const PronouncingDictionary& dictionary, std::string_view part) {
  static constexpr std::array<std::string_view, 6> kEndingsNotParts = {"ion", "ions", "ian",
                                                                       "ians", "ster", "sters"};
  if (!isPart(part) ||
      std::find(kEndingsNotParts.begin(), kEndingsNotParts.end(), part) != kEndingsNotParts.end()) {
    return {};
  }
  Readings readings = held(dictionary, part);
  if (!readings.empty()) return readings;
  if (std::optional<Derivation> p = plural(dictionary, part)) return p->readings;
  if (std::optional<Derivation> i = inflected(dictionary, part)) return i->readings;
  return {};
}

// The readings of parts said one after another, the stress on the last part.
Readings joinedReadings(const std::vector<Readings>& parts) {
  Readings out = {{}};
  for (std::size_t n = 0; n < parts.size(); ++n) {
    Readings next;
    for (const Phones& start : out) {
      for (Phones part : parts[n]) {
        if (n + 1 == parts.size() &&
            std::none_of(part.begin(), part.end(), [](std::uint8_t p) { return stressOf(p) != 0; })) {
          for (auto p = part.rbegin(); p != part.rend(); ++p) {
            if (isVowel(*p)) {
              *p = vowel(phoneOf(*p), 2);
              break;
            }
          }
        }
        Phones said = start;
        said.insert(said.end(), part.begin(), part.end());
        addUnique(next, std::move(said));
      }
    }
    out = std::move(next);
  }
  return out;
}

// A closed compound of two or three dictionary words. The dictionary holds names and rare words
// of every shape, so a part before the last must have a form in the dictionary too or be a
// particle (isCommonWord: not "perse+phone"), and a reading two or more syllables away from what
// the spelling of its parts suggests is taken for a chance one and refused.
std::optional<Derivation> compound(const PronouncingDictionary& dictionary,
                                   std::string_view word) {
  if (!std::all_of(word.begin(), word.end(), isLetter)) return std::nullopt;
  std::vector<std::string_view> best;
  std::vector<Readings> bestReadings;
  // Of several splits: the fewest parts, then a last part that the dictionary holds as a word of
  // the language rather than a rare headword or a made form ("shoe+string", not "shoes+tring"),
  // then the parts of which the dictionary holds most forms ("cover+all", not "cove+rall";
  // "judge+ship", not "judges+hip"), then the longest shortest part.
  const auto rank = [&dictionary](const std::vector<std::string_view>& parts) {
    std::size_t shortest = SIZE_MAX;
    int forms = INT_MAX;
    for (std::string_view p : parts) {
      shortest = std::min(shortest, p.size());
      forms = std::min(forms, formsHeld(dictionary, p));
    }
    const std::string_view last = parts.back();
    const bool common = dictionary.holds(last) && isCommonWord(dictionary, last);
    return std::tuple(parts.size(), !common, -forms, SIZE_MAX - shortest);
  };
  const auto consider = [&](std::vector<std::string_view> parts, std::vector<Readings> readings) {
    if (!best.empty() && rank(parts) >= rank(best)) return;
    best = std::move(parts);
    bestReadings = std::move(readings);
  };
  for (std::size_t i = 2; i + 2 <= word.size(); ++i) {
    const std::string_view first = word.substr(0, i);
    if (!isPart(first) || !isCommonWord(dictionary, first)) continue;
    Readings firstReadings = held(dictionary, first);
    if (firstReadings.empty()) continue;
    const std::string_view rest = word.substr(i);
    if (Readings last = lastPart(dictionary, rest); !last.empty()) {
      consider({first, rest}, {firstReadings, last});
    }
    if (best.size() == 2) continue;
    for (std::size_t j = 2; j + 2 <= rest.size(); ++j) {
      const std::string_view second = rest.substr(0, j);
      if (!isPart(second) || !isCommonWord(dictionary, second)) continue;
      Readings secondReadings = held(dictionary, second);
      if (secondReadings.empty()) continue;
      if (Readings last = lastPart(dictionary, rest.substr(j)); !last.empty()) {
        consider({first, second, rest.substr(j)}, {firstReadings, secondReadings, last});
      }
    }
  }
  if (best.empty()) return std::nullopt;
  // A last part of which the dictionary holds no other form, a name, after a part that ends
  // in a vowel letter or itself ending in a, i or o, makes a made-up name rather than a
  // compound ("more+lina", "dani+ell"): the word is no compound, unless it begins with a
  // particle ("multi+media", "there+upon").
  if (const std::string_view last = best.back();
      !isParticle(best.front()) && !isCommonWord(dictionary, last)) {
    bool vowels = last.ends_with('a') || last.ends_with('i') || last.ends_with('o');
    for (std::size_t n = 0; n + 1 < best.size(); ++n) {
      vowels = vowels || (isVowelLetter(best[n].back()) && isVowelLetter(best[n + 1].front()));
    }
    if (vowels) return std::nullopt;
  }
  Readings readings = joinedReadings(bestReadings);
  int spelled = 0;
  for (std::string_view part : best) spelled += spelledSyllables(part);
  std::erase_if(readings, [spelled](const Phones& r) {
    return std::abs(static_cast<int>(std::count_if(r.begin(), r.end(), isVowel)) - spelled) >= 2;
  });
  if (readings.empty()) return std::nullopt;
  std::string note;
  for (std::string_view part : best) {
    if (!note.empty()) note += '+';
    note += part;
  }
  return Derivation{readings, true, note};
}

}  // namespace

namespace {

// The vowels that are said short before R (barrel, quarrel, peril), not the long ones or ER.
bool shortVowel(Phone v) {
  return v == AE || v == EH || v == IH || v == AA || v == AO || v == AH || v == UH;
}

}  // namespace

std::vector<Phones> spokenVariants(const Phones& reading) {
  std::vector<Phones> out;
  const auto stressed = std::find_if(reading.begin(), reading.end(), isPrimaryVowel);
  if (stressed == reading.end()) return out;
  const std::size_t from = static_cast<std::size_t>(stressed - reading.begin());
  const auto unstressedVowelAt = [&reading](std::size_t p) {
    return p < reading.size() && isVowel(reading[p]) && stressOf(reading[p]) == 0;
  };
  const auto variant = [&out, &reading](std::size_t at, std::optional<std::uint8_t> phone) {
    Phones said = reading;
    if (phone) {
      said[at] = *phone;
    } else {
      said.erase(said.begin() + static_cast<long>(at));
    }
    out.push_back(std::move(said));
  };
  // fire, hour, flower, empire: AY or AW and an unstressed ER, said as one syllable; and the
  // other way round, where the dictionary writes the one syllable (inspire, admire, wiring,
  // admirer).
  const auto ayOrAw = [&reading](std::size_t p) {
    return phoneOf(reading[p]) == AY || phoneOf(reading[p]) == AW;
  };
  for (std::size_t p = 0; p + 1 < reading.size(); ++p) {
    if (ayOrAw(p) && reading[p + 1] == vowel(ER, 0)) {
      variant(p + 1, R);
      break;
    }
  }
  // A last -ing or -er (or -ings, -ers) begins at `p`.
  const auto lastEnding = [&reading](std::size_t p) {
    const std::size_t end = phoneOf(reading.back()) == Z ? reading.size() - 1 : reading.size();
    return (p + 2 == end && phoneOf(reading[p]) == IH && stressOf(reading[p]) != 1 &&
            reading[p + 1] == NG) ||
           (p + 1 == end && reading[p] == vowel(ER, 0));
  };
  for (std::size_t p = 0; p + 1 < reading.size(); ++p) {
    if (ayOrAw(p) && reading[p + 1] == R &&
        (p + 2 == reading.size() || !isVowel(reading[p + 2]) || lastEnding(p + 2))) {
      variant(p + 1, vowel(ER, 0));
      break;
    }
  }
  // vowel, trials, violence: a primary-stressed AY or AW, an unstressed AH and L, said as one
  // syllable where the L ends the word or comes before a consonant or an unstressed vowel and N
  // (not in violin, dialog, nihilist, violate).
  for (std::size_t p = 0; p + 2 < reading.size(); ++p) {
    const Phone v = phoneOf(reading[p]);
    if ((v == AY || v == AW) && stressOf(reading[p]) == 1 && reading[p + 1] == vowel(AH, 0) &&
        reading[p + 2] == L &&
        (p + 3 == reading.size() || !isVowel(reading[p + 3]) ||
         (unstressedVowelAt(p + 3) && p + 4 < reading.size() && reading[p + 4] == N))) {
      variant(p + 1, std::nullopt);
      break;
    }
  }
  // viable, reliable: a primary-stressed AY, an unstressed AH, B and the L of -able or -ably,
  // said as one syllable with the AY.
  for (std::size_t p = 0; p + 3 < reading.size(); ++p) {
    if (reading[p] == vowel(AY, 1) && reading[p + 1] == vowel(AH, 0) && reading[p + 2] == B &&
        (reading[p + 3] == L || (reading[p + 3] == vowel(AH, 0) && p + 4 < reading.size() &&
                                 reading[p + 4] == L))) {
      variant(p + 1, std::nullopt);
      break;
    }
  }
  // memory, mystery, factory: after the stressed vowel and a consonant, an unstressed ER before
  // another unstressed vowel is said as R; so is an ER the dictionary marks with a secondary
  // stress right after the stressed vowel and one consonant (liberal, ovary, severance), and one
  // before the EY T IH V of a last -ative (iterative).
  const auto ative = [&reading](std::size_t p) {
    return p + 4 == reading.size() && reading[p] == vowel(EY, 2) && reading[p + 1] == T &&
           reading[p + 2] == vowel(IH, 0) && reading[p + 3] == V;
  };
  // The -able that the dictionary now and then writes with a secondary stress (AE2 B AH0 L).
  const auto able = [&reading](std::size_t p) {
    return p + 4 == reading.size() && reading[p] == vowel(AE, 2) && reading[p + 1] == B &&
           reading[p + 2] == vowel(AH, 0) && reading[p + 3] == L;
  };
  // Not the ER of an -erer, which keeps its three syllables (loi-ter-er, mur-der-er), nor one
  // before a last -ic (ret-er-ik).
  const auto ic = [&reading](std::size_t p) {
    return p + 2 == reading.size() && reading[p] == vowel(IH, 0) && reading[p + 1] == K;
  };
  for (std::size_t p = from + 2; p + 1 < reading.size(); ++p) {
    if (isVowel(reading[p - 1])) continue;
    if ((reading[p] == vowel(ER, 0) || (p == from + 2 && reading[p] == vowel(ER, 2))) &&
        ((unstressedVowelAt(p + 1) && phoneOf(reading[p + 1]) != ER && !ic(p + 1)) ||
         (reading[p] == vowel(ER, 0) && (ative(p + 1) || able(p + 1))))) {
      variant(p, R);
      break;
    }
  }
  // operating, separating: after a stressed vowel that is the word's first sound or follows its
  // first consonant, and a P, an unstressed ER before the EY T and vowel of -perat- said as R
  // (op-rate-ing; not gen-rate, kwop-rate, nor operate itself); postoperative: the AH R that
  // the dictionary writes for such an ER before an unstressed vowel, said as R (post-op-ra-tiv).
  if (from <= 1 && from + 3 < reading.size() &&
      reading[from + 1] == P && reading[from + 2] == vowel(ER, 0) &&
      phoneOf(reading[from + 3]) == EY && stressOf(reading[from + 3]) == 2 &&
      from + 5 < reading.size() && reading[from + 4] == T && isVowel(reading[from + 5])) {
    variant(from + 2, R);
  }
  if (from + 4 < reading.size() && !isVowel(reading[from + 1]) &&
      reading[from + 2] == vowel(AH, 0) && reading[from + 3] == R && unstressedVowelAt(from + 4) &&
      phoneOf(reading[from + 4]) != ER) {
    variant(from + 2, std::nullopt);
  }
  // personal, national, original: the vowel after the stressed one and a single consonant (not
  // R, W or Y), the unstressed AH or IH before the N AH L of a -nal or the N AH B L of a -nable
  // or -nably (reasonable, fashionably), left out; so too after two consonants of which the
  // first is R (marginal, cardinal) or the second SH, ZH, CH or JH (optional, questionable),
  // though not after others (sentinel).
  const auto nalOrNable = [&reading](std::size_t q) {
    const auto at = [&reading](std::size_t i, std::uint8_t phone) {
      return i < reading.size() && reading[i] == phone;
    };
    return at(q, N) && at(q + 1, vowel(AH, 0)) &&
           (at(q + 2, L) || (at(q + 2, B) && (at(q + 3, L) || (at(q + 3, vowel(AH, 0)) &&
                                                                 at(q + 4, L)))));
  };
  const auto following = std::find_if(stressed + 1, reading.end(), isVowel);
  if (const std::size_t p = static_cast<std::size_t>(following - reading.begin());
      (p == from + 2 || p == from + 3) && p < reading.size() &&
      (reading[p] == vowel(AH, 0) || reading[p] == vowel(IH, 0)) && nalOrNable(p + 1)) {
    const Phone before = phoneOf(reading[p - 1]);
    const bool cluster = p == from + 3;
    if (before != R && before != W && before != Y &&
        (!cluster || phoneOf(reading[p - 2]) == R || before == SH || before == ZH ||
         before == CH || before == JH)) {
      variant(p, std::nullopt);
    }
  }
  // passionate, fortunate, affectionately: after SH, ZH, CH or JH (alone or after another
  // consonant), the unstressed vowel before the N and unstressed vowel and T of a last -nate or
  // -nately, left out (pash-nit, forch-nit); not after other consonants (coordinate, obstinate).
  if (const std::size_t p = static_cast<std::size_t>(following - reading.begin());
      (p == from + 2 || p == from + 3) && p + 4 <= reading.size() &&
      (reading[p] == vowel(AH, 0) || reading[p] == vowel(IH, 0)) && reading[p + 1] == N &&
      unstressedVowelAt(p + 2) && reading[p + 3] == T &&
      (p + 4 == reading.size() ||
       (p + 6 == reading.size() && reading[p + 4] == L && reading[p + 5] == vowel(IY, 0)))) {
    const Phone before = phoneOf(reading[p - 1]);
    if (before == SH || before == ZH || before == CH || before == JH) variant(p, std::nullopt);
  }
  // judiciary, beneficiary: after SH, the IY and EH R of a last -iary said as ER (ju-dish-er-ee).
  for (std::size_t p = from + 1; p + 4 < reading.size(); ++p) {
    if (reading[p] == SH && reading[p + 1] == vowel(IY, 0) && phoneOf(reading[p + 2]) == EH &&
        stressOf(reading[p + 2]) != 1 && reading[p + 3] == R && phoneOf(reading[p + 4]) == IY &&
        (p + 5 == reading.size() || (p + 6 == reading.size() && reading[p + 5] == Z))) {
      Phones said = reading;
      said[p + 1] = vowel(ER, 0);
      said.erase(said.begin() + static_cast<long>(p) + 2, said.begin() + static_cast<long>(p) + 4);
      out.push_back(std::move(said));
      break;
    }
  }
  // dictionary, missionary: the vowel after the stressed one, an unstressed AH after SH or ZH,
  // left out before the N EH R IY of -ionary (dik-shnair-ee).
  if (const std::size_t p = static_cast<std::size_t>(following - reading.begin());
      p + 5 == reading.size() && reading[p] == vowel(AH, 0) &&
      (phoneOf(reading[p - 1]) == SH || phoneOf(reading[p - 1]) == ZH) && reading[p + 1] == N &&
      reading[p + 2] == vowel(EH, 2) && reading[p + 3] == R && reading[p + 4] == vowel(IY, 0)) {
    variant(p, std::nullopt);
  }
  // annual, ritual, visual: after the stressed vowel and a consonant, a UW not primary-stressed
  // or an unstressed AH W before the unstressed AH L of -ual, said as one syllable with it.
  for (std::size_t p = from + 2; p + 2 < reading.size(); ++p) {
    if (isVowel(reading[p - 1]) || !isVowel(reading[p])) continue;
    const bool uw = phoneOf(reading[p]) == UW && stressOf(reading[p]) != 1;
    const bool ahW = reading[p] == vowel(AH, 0) && reading[p + 1] == W;
    const std::size_t ah = ahW ? p + 2 : p + 1;
    if ((uw || ahW) && ah + 1 < reading.size() && reading[ah] == vowel(AH, 0) &&
        reading[ah + 1] == L) {
      Phones said = reading;
      said.erase(said.begin() + static_cast<long>(p), said.begin() + static_cast<long>(ah));
      out.push_back(std::move(said));
      break;
    }
  }
  // virtuous, sanctuary, january: after the stressed vowel, a UW not primary-stressed after SH,
  // ZH, CH or JH before the AH S of -uous or the stressed EH R of -uary, said as W (virch-wus,
  // sank-chwair-ee), and so is a Y UW before the EH R of -uary (jan-wair-ee); an AH W there is W
  // (presump-chwus). Not after other consonants: continuous, ambiguous, influence.
  for (std::size_t p = from + 2; p + 2 < reading.size(); ++p) {
    const bool uous = reading[p + 1] == vowel(AH, 0) && reading[p + 2] == S;
    const bool uary = phoneOf(reading[p + 1]) == EH && stressOf(reading[p + 1]) != 0 &&
                      reading[p + 2] == R;
    const Phone before = phoneOf(reading[p - 1]);
    const bool palatal = before == SH || before == ZH || before == CH || before == JH;
    if (phoneOf(reading[p]) == UW && stressOf(reading[p]) != 1 && (uous || uary)) {
      if (palatal) {
        variant(p, W);
      } else if (uary && before == Y && !isVowel(reading[p - 2])) {
        Phones said = reading;
        said[p] = W;
        said.erase(said.begin() + static_cast<long>(p) - 1);
        out.push_back(std::move(said));
      }
      break;
    }
    if (palatal && reading[p] == vowel(AH, 0) && reading[p + 1] == W && p + 3 < reading.size() &&
        reading[p + 2] == vowel(AH, 0) && reading[p + 3] == S) {
      variant(p, std::nullopt);
      break;
    }
  }
  // sensuality, punctuality: after SH, ZH, CH or JH, a UW not primary-stressed before the
  // stressed AE L of -uality, said as W (sen-shwal-i-tee), as -ual is.
  for (std::size_t p = 1; p + 2 < reading.size(); ++p) {
    const Phone before = phoneOf(reading[p - 1]);
    if (phoneOf(reading[p]) == UW && stressOf(reading[p]) != 1 &&
        (before == SH || before == ZH || before == CH || before == JH) &&
        reading[p + 1] == vowel(AE, 1) && reading[p + 2] == L) {
      variant(p, W);
      break;
    }
  }
  // opening, traveling: the vowel after the stressed one, an unstressed AH after a consonant (not
  // R, W or Y: spiraling), left out before the N or L of a last -ing (or -ings); and listener,
  // gardener: before the N of a last -er (or -ers), though not after M (examiner, commoner).
  // So too where an unstressed vowel comes between (jettisoning: jet-ti-sning).
  for (std::size_t p = from + 2; p + 3 <= reading.size(); ++p) {
    if (!lastEnding(p + 2) || (reading[p] != vowel(AH, 0) && reading[p] != vowel(IH, 0))) {
      continue;
    }
    const auto between = std::find_if(stressed + 1, reading.begin() + static_cast<long>(p),
                                      isVowel);
    // Between, an unstressed vowel and one stop or fricative (not documenting, dok-yum-ning).
    const auto stopOrFricative = [](Phone c) {
      return c == S || c == Z || c == T || c == D || c == F || c == V || c == TH || c == SH;
    };
    if (isVowel(reading[p - 1]) ||
        (between != reading.begin() + static_cast<long>(p) &&
         (stressOf(*between) != 0 || !isVowel(reading[p - 2]) ||
          !stopOrFricative(phoneOf(reading[p - 1]))))) {
      break;
    }
    const Phone before = phoneOf(reading[p - 1]);
    // An IH only in the -en of a verb after a stop or fricative (coarsening; not bargaining).
    const bool en = reading[p] == vowel(AH, 0) ||
                    (reading[p + 1] == N && (before == S || before == Z || before == T ||
                                             before == D || before == F || before == V ||
                                             before == TH));
    const bool er = reading[p + 2] == vowel(ER, 0);
    // An AH the dictionary writes before the R of a last -ing, too (splattering: AH0 R IH2 NG).
    const bool ahR = reading[p + 1] == R && reading[p] == vowel(AH, 0) && !er;
    // After R only right after a short stressed vowel (barreling: barl-ing; not spiraling).
    const bool shortR = before == R && p == from + 2 && shortVowel(phoneOf(reading[from])) &&
                        reading[p + 1] == L;
    if (en && (before != R || shortR) && before != W && before != Y &&
        (reading[p + 1] == N || reading[p + 1] == L || ahR) &&
        lastEnding(p + 2) && (!er || (reading[p + 1] == N && before != M))) {
      variant(p, std::nullopt);
    }
    break;
  }
  // temporarily: after a consonant, an unstressed ER before the stressed EH R AH L IY of -arily
  // said as R (tem-prair-i-lee); not other vowels there (ne-ses-sair-i-lee).
  if (const std::size_t n = reading.size();
      n >= 8 && reading[n - 1] == vowel(IY, 0) && reading[n - 2] == L &&
      reading[n - 3] == vowel(AH, 0) && reading[n - 4] == R && reading[n - 5] == vowel(EH, 1) &&
      reading[n - 6] == vowel(ER, 0) && !isVowel(reading[n - 7])) {
    variant(n - 6, R);
  }
  // layering, mayoral: a primary-stressed EY and an unstressed ER before an unstressed vowel,
  // said as one syllable EH R as well (lair-ing, mare-al); not at the end (player).
  for (std::size_t p = 0; p + 2 < reading.size(); ++p) {
    if (reading[p] == vowel(EY, 1) && reading[p + 1] == vowel(ER, 0) && unstressedVowelAt(p + 2)) {
      Phones said = reading;
      said[p] = vowel(EH, 1);
      said[p + 1] = R;
      out.push_back(std::move(said));
      break;
    }
  }
  // coincidentally, accidentally: the -dentally of an -ident word said as -dently as well (ko-in-
  // si-dent-lee); not dentally or mentally.
  if (const std::size_t n = reading.size();
      n >= 8 && reading[n - 1] == vowel(IY, 0) && reading[n - 2] == L &&
      reading[n - 3] == vowel(AH, 0) && reading[n - 4] == T && reading[n - 5] == N &&
      reading[n - 6] == vowel(EH, 1) && reading[n - 7] == D && unstressedVowelAt(n - 8)) {
    variant(n - 3, std::nullopt);
  }
  return out;
}

std::vector<Pronunciation> guessedVariants(const Pronunciation& said) {
  std::vector<Pronunciation> out;
  Phones phones = phonesOfRhyme(said.rhyme);
  // A rhyme writes the reduced IH of -ing as "ah".
  const std::size_t end = !phones.empty() && phones.back() == Z ? phones.size() - 1 : phones.size();
  if (end >= 3 && phones[end - 1] == NG && phones[end - 2] == vowel(AH, 0)) {
    phones[end - 2] = vowel(IH, 0);
  }
  for (const Phones& variant : spokenVariants(phones)) {
    Pronunciation also = pronunciationOf(variant);
    also.syllables = said.syllables + static_cast<int>(vowelsIn(variant) - vowelsIn(phones));
    if (also.syllables >= 1) out.push_back(std::move(also));
  }
  return out;
}

std::vector<Phones> leVerbVariants(const PronouncingDictionary& dictionary, std::string_view word,
                                   const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  const std::string key = dictionaryKey(word);
  const bool ler = key.ends_with("ler") || key.ends_with("lers");
  const std::size_t ending = key.ends_with("lings") ? 5
                             : key.ends_with("ling") ? 4
                             : key.ends_with("lers") ? 4
                             : key.ends_with("ler")  ? 3
                                                     : 0;
  if (ending == 0 || key.size() < ending + 2) return out;
  const std::string stem = key.substr(0, key.size() - ending);
  const char last = stem.back();
  if (!isConsonantLetter(last) || last == 'l' || last == 'r' || last == 'w') return out;
  const std::string verb = stem + "le";
  const Readings verbs = held(dictionary, verb);
  if (verbs.empty() || !std::any_of(verbs.begin(), verbs.end(), endsInSyllabicL) ||
      !(dictionary.holds(verb + "s") || dictionary.holds(verb + "d") ||
        dictionary.holds(stem + (ler ? "ling" : "ler")))) {
    return out;
  }
  for (const Phones& r : readings) {
    const bool plural = key.back() == 's' && phoneOf(r.back()) == Z;
    const std::size_t end = plural ? r.size() - 1 : r.size();
    // The L and the -ing (IH NG) or -er (ER) after it.
    const std::size_t l = ler ? end - 2 : end - 3;
    if (end < 4 || r[l] != L || isVowel(r[l - 1]) ||
        (ler ? r[end - 1] != vowel(ER, 0)
             : r[end - 1] != NG || r[end - 2] != vowel(IH, 0))) {
      continue;
    }
    Phones said = r;
    said.insert(said.begin() + static_cast<long>(l), vowel(AH, 0));
    out.push_back(std::move(said));
  }
  return out;
}

std::vector<Phones> allyVariants(const PronouncingDictionary& dictionary, std::string_view word) {
  std::vector<Phones> out;
  const std::string key = dictionaryKey(word);
  if (key.size() < 6 || !key.ends_with("ally")) return out;
  for (const Phones& r : held(dictionary, key.substr(0, key.size() - 2))) {
    if (r.size() < 3 || r.back() != L || r[r.size() - 2] != vowel(AH, 0) ||
        isVowel(r[r.size() - 3])) {
      continue;
    }
    out.push_back(plus(r, {vowel(IY, 0)}));
  }
  return out;
}

std::vector<Phones> ierVariants(const PronouncingDictionary& dictionary, std::string_view word,
                                const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  const std::string key = dictionaryKey(word);
  const std::size_t ending = key.ends_with("iers") ? 4 : key.ends_with("ier") ? 3 : 0;
  if (ending == 0 || key.size() < ending + 2) return out;
  // happier, pricier, copier: a comparative or agent noun of a -y word keeps its IY.
  const std::string stem = key.substr(0, key.size() - ending);
  const bool comparative = dictionary.holds(stem + "y") || dictionary.holds(stem + "ey") ||
                           dictionary.holds(stem + "iest");
  for (const Phones& r : readings) {
    const std::size_t end = ending == 4 && phoneOf(r.back()) == Z ? r.size() - 1 : r.size();
    if (end < 5 || r[end - 1] != vowel(ER, 0) || isVowel(r[end - 3])) continue;
    // The stressed vowel, right before the consonant or before another consonant (courtier).
    const std::size_t v = isVowel(r[end - 4]) ? end - 4 : end - 5;
    if (!isVowel(r[v]) || stressOf(r[v]) != 1) continue;
    const Phone before = phoneOf(r[end - 3]);
    Phones said = r;
    if (r[end - 2] == Y) {
      said[end - 2] = vowel(IY, 0);  // clothier: cloth-ee-er as well as cloth-yer
    } else if (r[end - 2] == vowel(IY, 0) && !comparative && before != R && before != W &&
               before != Y) {
      said[end - 2] = Y;
    } else {
      continue;
    }
    out.push_back(std::move(said));
  }
  return out;
}

namespace {

// The -ent or -ant word that an -ence, -ance, -ency or -ancy word is made of ("lenient" of
// "lenience" and "leniency"), and the ending; nothing for other words.
std::optional<std::pair<std::string, std::string_view>> entWord(std::string_view key) {
  for (const std::string_view ending : {"ence", "ance", "ency", "ancy"}) {
    if (key.size() >= ending.size() + 3 && key.ends_with(ending)) {
      return std::pair(std::string(key.substr(0, key.size() - 2)) + "t", ending);
    }
  }
  return std::nullopt;
}

// The readings of an -ence, -ance, -ency or -ancy word said as the dictionary says its -ent or
// -ant word, with and without the Y of a glide that the spelling writes as a syllable (lee-nee-
// ence and leen-yence, as lenient is): the T of its N T an S (and IY after it for -ency). A
// reading of fewer syllables than the -ent word's spelling shows is not carried over (the
// dictionary's one-syllable "current" makes no "currency" of two).
Readings saidAsEntWord(const PronouncingDictionary& dictionary, std::string_view key) {
  Readings out;
  const auto ent = entWord(key);
  if (!ent) return out;
  Readings relatives = held(dictionary, ent->first);
  for (Phones& also : spelledVariants(ent->first, relatives)) addUnique(relatives, std::move(also));
  const bool cy = ent->second.ends_with('y');
  const int spelled = spelledSyllables(ent->first);
  for (Phones r : relatives) {
    if (r.size() < 4 || r.back() != T || r[r.size() - 2] != N ||
        std::count_if(r.begin(), r.end(), isVowel) < spelled) {
      continue;
    }
    r.back() = S;
    if (cy) r.push_back(vowel(IY, 0));
    addUnique(out, std::move(r));
  }
  return out;
}

// A word in -ence, -ance, -ency or -ancy that the dictionary lacks, made of a held -ent or -ant
// word ("lenience": "-ence form of lenient").
std::optional<Derivation> entForm(const PronouncingDictionary& dictionary, std::string_view key) {
  Readings readings = saidAsEntWord(dictionary, key);
  if (readings.empty()) return std::nullopt;
  const auto ent = entWord(key);
  return Derivation{std::move(readings), false,
                    "-" + std::string(ent->second) + " form of " + ent->first};
}

// Whether `v` is a long vowel: IY, EY, OW, UW or AY.
bool isLongVowel(Phone v) { return v == IY || v == EY || v == OW || v == UW || v == AY; }

// The written endings after which a Y of the dictionary's may be said as a syllable IY.
constexpr std::array<std::string_view, 5> kGlideEndings = {"ient", "ienc", "iant", "ianc", "ious"};

// `r` with the Y between the consonant after the stressed vowel and an unstressed vowel said as
// the syllable IY ("genial", JH IY1 N IY0 AH0 L); nothing when it has no such Y.
std::optional<Phones> glideAsSyllable(const Phones& r) {
  for (std::size_t p = 0; p + 3 < r.size(); ++p) {
    if (isVowel(r[p]) && stressOf(r[p]) == 1 && !isVowel(r[p + 1]) && r[p + 2] == Y &&
        isVowel(r[p + 3]) && stressOf(r[p + 3]) == 0) {
      Phones said = r;
      said[p + 2] = vowel(IY, 0);
      return said;
    }
  }
  return std::nullopt;
}

// Whether `letters` write an ending whose Y may be said as a syllable IY.
bool writesGlide(const std::string& letters) {
  return std::any_of(kGlideEndings.begin(), kGlideEndings.end(),
                     [&letters](std::string_view e) {
                       return letters.find(e) != std::string::npos;
                     }) ||
         letters.ends_with("ial") || letters.ends_with("ials") || letters.ends_with("ially") ||
         letters.ends_with("ia") || letters.ends_with("ias") || letters.ends_with("iar") ||
         letters.ends_with("lea") || letters.ends_with("leas") ||
         letters.find("iarly") != std::string::npos || letters.find("iariz") != std::string::npos;
}

}  // namespace

std::vector<Phones> vowelPairVariants(std::string_view word, const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  const std::string letters = dictionaryKey(word);
  const auto has = [&letters](std::string_view part) {
    return letters.find(part) != std::string::npos;
  };
  // -ial (last), -ious, -ient or -ience, -iant or -iance: written vowel pairs that speakers
  // also run together, each after the consonants it glides after.
  const bool ial = letters.ends_with("ial") || letters.ends_with("ials") ||
                   letters.ends_with("ially");
  const bool ious = has("ious");
  const bool ient = has("ient") || has("ienc");
  const bool iant = has("iant") || has("ianc");
  const bool glide = writesGlide(letters);
  for (const Phones& r : readings) {
    if (std::optional<Phones> said = glideAsSyllable(r); glide && said) {
      out.push_back(std::move(*said));
    }
    for (std::size_t p = 0; (ial || ious || ient || iant) && p + 3 < r.size(); ++p) {
      if (!isVowel(r[p]) || stressOf(r[p]) != 1 || isVowel(r[p + 1])) continue;
      const bool longVowel = isLongVowel(phoneOf(r[p]));
      // ambient: a consonant before that one too (am-byent).
      if (p + 4 < r.size() && !isVowel(r[p + 2])) ++p;
      // dubious, colonial, incipient, dalliance: the consonant after the stressed vowel, an
      // unstressed IY and an unstressed vowel, said with a Y (doob-yus, co-lone-yal); an N only
      // after a long vowel in -ial, and -ious only after B, P or L (not obvious, harmonious), nor
      // after D or R anywhere (audience, experience). After a palatal the next rule applies.
      const Phone c = phoneOf(r[p + 1]);
      const bool glides = c == B || c == L || (c == P && !iant) || (c == W && (ial || ious)) ||
                          (c == N && (ient || (ial && longVowel))) ||
                          ((c == M || c == V) && ial);
      const bool weak = r[p + 3] == vowel(AH, 0) || r[p + 3] == vowel(IH, 0);
      if (r[p + 2] == vowel(IY, 0) && weak) {
        Phones said = r;
        if (glides) {
          said[p + 2] = Y;
        } else if (c == SH || c == ZH || c == CH || c == JH) {
          // collegial: after a palatal the IY is left out (ko-lee-jul).
          said.erase(said.begin() + static_cast<long>(p) + 2);
        } else {
          break;
        }
        out.push_back(std::move(said));
      }
      break;
    }
    // ambrosia, amnesia, collegiate: after a long stressed vowel that does not begin the
    // word, a ZH or JH before the unstressed vowel of a written -sia, -gia, -gea or -giate,
    // said with an IY as well (am-bro-zhee-a); not Asia.
    const bool palatalPair = letters.ends_with("sia") || letters.ends_with("sias") ||
                             letters.ends_with("gia") || letters.ends_with("gias") ||
                             letters.ends_with("gea") || letters.ends_with("geas") ||
                             letters.ends_with("giate") || letters.ends_with("giates");
    for (std::size_t p = 1; palatalPair && p + 2 < r.size(); ++p) {
      if (isLongVowel(phoneOf(r[p])) && stressOf(r[p]) == 1 && (r[p + 1] == ZH || r[p + 1] == JH) &&
          (r[p + 2] == vowel(AH, 0) || r[p + 2] == vowel(IH, 0))) {
        Phones said = r;
        said.insert(said.begin() + static_cast<long>(p) + 2, vowel(IY, 0));
        out.push_back(std::move(said));
        break;
      }
    }
    // heterogeneous, homogeneous: a Y the dictionary writes before the vowel of -eous, said as
    // the syllable IY too (het-er-o-jee-nee-us).
    for (std::size_t p = 1; has("eous") && p + 1 < r.size(); ++p) {
      if (r[p] == Y && !isVowel(r[p - 1]) && r[p + 1] == vowel(AH, 0)) {
        Phones said = r;
        said[p] = vowel(IY, 0);
        out.push_back(std::move(said));
        break;
      }
    }
    // incestuous, visualize: a W the dictionary writes after a palatal before the AH S of -uous
    // or the AH L of -ual, said as the syllable UW too (in-ses-choo-us, vizh-oo-a-lize); and
    // inconspicuous: after another consonant before the AH S of -uous.
    for (std::size_t p = 1; (has("uous") || has("ual")) && p + 2 < r.size(); ++p) {
      const Phone c = phoneOf(r[p - 1]);
      const bool palatal = c == SH || c == ZH || c == CH || c == JH;
      if (r[p] == W && !isVowel(r[p - 1]) && r[p + 1] == vowel(AH, 0) &&
          ((palatal && (r[p + 2] == S || r[p + 2] == L)) || (has("uous") && r[p + 2] == S))) {
        Phones said = r;
        said[p] = vowel(UW, 0);
        out.push_back(std::move(said));
        break;
      }
    }
    for (std::size_t p = 1; p + 2 < r.size(); ++p) {
      const Phone v = phoneOf(r[p]);
      // hieroglyph: the AY R of a written ier before a vowel, said with ER as well (hi-er-o-glyph).
      if (v == AY && r[p + 1] == R && isVowel(r[p + 2]) && has("ier")) {
        Phones said = r;
        said[p + 1] = vowel(ER, 0);
        said.insert(said.begin() + static_cast<long>(p) + 2, R);
        out.push_back(std::move(said));
        break;
      }
      // theorist: a stressed IY and unstressed ER of a written eor before a vowel, said as one
      // syllable too, as theory is (theer-ist).
      if (v == IY && stressOf(r[p]) == 1 && r[p + 1] == vowel(ER, 0) && isVowel(r[p + 2]) &&
          has("eor")) {
        Phones said = r;
        said[p + 1] = R;
        out.push_back(std::move(said));
        break;
      }
    }
    // associative, initiative: the SH AH T of a written -ciat or -tiat said with an IY before the
    // AH as well (as-so-shee-a-tiv).
    for (std::size_t p = 1; (has("ciat") || has("tiat")) && p + 2 < r.size(); ++p) {
      if (r[p] == SH && r[p + 1] == vowel(AH, 0) && r[p + 2] == T) {
        Phones said = r;
        said.insert(said.begin() + static_cast<long>(p) + 1, vowel(IY, 0));
        out.push_back(std::move(said));
        break;
      }
    }
    // cordially: the JH AH L of a written -dial said D IY AH L as well (cor-dee-al-ee).
    for (std::size_t p = 1; has("dial") && p + 2 < r.size(); ++p) {
      if (r[p] == JH && r[p + 1] == vowel(AH, 0) && r[p + 2] == L) {
        Phones said = r;
        said[p] = D;
        said.insert(said.begin() + static_cast<long>(p) + 1, vowel(IY, 0));
        out.push_back(std::move(said));
        break;
      }
    }
  }
  return out;
}

std::vector<Phones> glideVariants(std::string_view word, const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  const std::string letters = dictionaryKey(word);
  const auto has = [&letters](std::string_view part) {
    return letters.find(part) != std::string::npos;
  };
  const auto endsWith = [&letters](std::string_view end) {
    return letters.ends_with(end) || letters.ends_with(std::string(end) + "s");
  };
  const auto isPalatal = [](Phone c) { return c == SH || c == ZH || c == CH || c == JH; };
  for (const Phones& r : readings) {
    if (r.empty()) continue;
    // The end of the reading before a plural's Z.
    const std::size_t end =
        letters.ends_with('s') && phoneOf(r.back()) == Z ? r.size() - 1 : r.size();
    const auto variant = [&out, &r](std::size_t from, std::size_t to,
                                    std::initializer_list<std::uint8_t> with) {
      Phones said(r.begin(), r.begin() + static_cast<long>(from));
      said.insert(said.end(), with);
      said.insert(said.end(), r.begin() + static_cast<long>(to), r.end());
      out.push_back(std::move(said));
    };
    // carrion, clarion: after a stressed EH or AE and R, the IY of a last -rion said as Y too
    // (care-yun); not after other vowels (criterion, centurion).
    if (endsWith("rion") && end >= 5 && r[end - 1] == N && r[end - 2] == vowel(AH, 0) &&
        r[end - 3] == vowel(IY, 0) && r[end - 4] == R &&
        (r[end - 5] == vowel(EH, 1) || r[end - 5] == vowel(AE, 1))) {
      variant(end - 3, end - 2, {Y});
    }
    if (endsWith("io") && end >= 3 && phoneOf(r[end - 1]) == OW && stressOf(r[end - 1]) != 1) {
      // ratio, pistachio, adagio: after SH, ZH, CH or JH, the IY of a last -io left out
      // (ray-sho, a-da-jo); not after other consonants (patio, radio, portfolio).
      if (r[end - 2] == vowel(IY, 0) && isPalatal(phoneOf(r[end - 3]))) {
        variant(end - 2, end - 1, {});
      }
      // intaglio, imbroglio: a Y the dictionary writes after L before the OW said as the
      // syllable IY too (in-tal-ee-o).
      if (r[end - 2] == Y && r[end - 3] == L) variant(end - 2, end - 1, {vowel(IY, 0)});
    }
    for (std::size_t p = 1; p + 1 < r.size(); ++p) {
      // ameliorate: the Y after L before the ER of a written -iorate said as IY too
      // (a-mee-lee-or-ate).
      if (has("iorat") && r[p] == Y && r[p - 1] == L && r[p + 1] == vowel(ER, 0)) {
        variant(p, p + 1, {vowel(IY, 0)});
        break;
      }
      // appreciable, negotiable: the SH AH B of a written -ciab or -tiab said with an IY before
      // the AH as well (a-pree-shee-a-ble).
      if ((has("ciab") || has("tiab")) && r[p] == SH && r[p + 1] == vowel(AH, 0) &&
          p + 2 < r.size() && r[p + 2] == B) {
        variant(p + 1, p + 1, {vowel(IY, 0)});
        break;
      }
      // homogeneous: the IY before the AH S of a written -geneous said as Y too, as the
      // dictionary says heterogeneous (ho-mo-jeen-yus).
      if (has("geneous") && r[p] == vowel(IY, 0) && r[p - 1] == N && r[p + 1] == vowel(AH, 0) &&
          p + 2 < r.size() && r[p + 2] == S) {
        variant(p, p + 1, {Y});
        break;
      }
    }
    // The vowel pairs after the stressed vowel (and perhaps one consonant more): at `p` the
    // stressed vowel, then the consonant before an unstressed IY and a weak vowel.
    for (std::size_t p = 0; p + 3 < end; ++p) {
      if (!isVowel(r[p]) || stressOf(r[p]) == 0) continue;
      const std::size_t c = !isVowel(r[p + 1]) && !isVowel(r[p + 2]) && p + 4 < end ? p + 2 : p + 1;
      if (isVowel(r[c]) || r[c + 1] != vowel(IY, 0) || c + 2 >= end) continue;
      const Phones::value_type next = r[c + 2];
      const bool weak = next == vowel(AH, 0) || next == vowel(IH, 0);
      // theologian, Carolingian: after SH, ZH, CH or JH, the IY of a -ian, -ium or -ia left
      // out (the-o-lo-jun), as the dictionary says theologians.
      if (weak && isPalatal(phoneOf(r[c])) &&
          (endsWith("ian") || endsWith("ium") || endsWith("ia"))) {
        variant(c + 1, c + 2, {});
      }
      // nausea, fantasia: a Z before the IY and AH that end a written -sea or -sia said ZH
      // with the IY left out as well (naw-zha), as Asia is.
      if (next == vowel(AH, 0) && c + 3 == end && r[c] == Z &&
          (endsWith("sea") || endsWith("sia"))) {
        variant(c, c + 2, {ZH});
      }
      // malleable, linoleum, alien: after a primary-stressed vowel and an L, the IY of a written le before a vowel, or of
      // lien, said as Y too (mal-ya-ble, li-nole-yum, ail-yen).
      if (weak && r[c] == L && c == p + 1 && stressOf(r[p]) == 1 &&
          (has("lea") || has("leo") || has("leu") || has("lien"))) {
        variant(c + 1, c + 2, {Y});
      }
      // subsidiary, incendiary, beneficiary: after a short stressed vowel, the IY, EH and R of
      // a last -iary or -iaries said as Y ER too, or as ER after SH, ZH, CH or JH
      // (sub-sid-yer-ee, ben-e-fish-er-ee); not after a long vowel (intermediary, breviary).
      if (!isLongVowel(phoneOf(r[p])) && phoneOf(next) == EH && stressOf(next) != 1 &&
          c + 4 < r.size() && r[c + 3] == R && r[c + 4] == vowel(IY, 0) &&
          (letters.ends_with("iary") || letters.ends_with("iaries"))) {
        if (isPalatal(phoneOf(r[c]))) {
          variant(c + 1, c + 4, {vowel(ER, 0)});
        } else {
          variant(c + 1, c + 4, {Y, vowel(ER, 0)});
        }
      }
      break;
    }
    // glacier: a last -cier said SH ER, with an IY before the ER as well (glay-shee-er); not
    // the ZH ER of a -sier or -zier (Hoosier).
    if (endsWith("cier") && end >= 3 && r[end - 1] == vowel(ER, 0) && r[end - 2] == SH &&
        isVowel(r[end - 3])) {
      variant(end - 1, end - 1, {vowel(IY, 0)});
    }
    // mischievous, grievous: a last -ievous said V AH S, with an IY before the AH as well
    // (mis-chee-vee-us).
    if (letters.ends_with("ievous") && r.size() >= 3 && r[r.size() - 3] == V &&
        r[r.size() - 2] == vowel(AH, 0) && r.back() == S) {
      variant(r.size() - 2, r.size() - 2, {vowel(IY, 0)});
    }
    // individualism, mutualism: the UW and AH L of -ualism or -ualist after a consonant and a
    // syllable before it, said as one syllable with W, whatever stress the dictionary gives
    // them (in-di-vid-jwal-ism, myoo-chwal-ism); not dualism.
    for (std::size_t p = 2; has("ualis") && p + 2 < r.size(); ++p) {
      if (phoneOf(r[p]) == UW && !isVowel(r[p - 1]) && phoneOf(r[p + 1]) == AH &&
          r[p + 2] == L && std::any_of(r.begin(), r.begin() + static_cast<long>(p) - 1, isVowel)) {
        const int stress = std::max(stressOf(r[p]), stressOf(r[p + 1]));
        variant(p, p + 2, {W, vowel(AH, stress)});
        break;
      }
    }
    // idealize, idealism: the stressed IY and L of an ideal at the word's head said with the a
    // as well, as ideal is (i-dee-a-lize).
    for (std::size_t p = 0; letters.starts_with("ideal") && p + 1 < r.size(); ++p) {
      if (phoneOf(r[p]) == IY && stressOf(r[p]) != 0 && r[p + 1] == L) {
        variant(p + 1, p + 1, {vowel(AH, 0)});
        break;
      }
    }
    // duelist, jeweler: the stressed UW, AH and L of a written ue or ew before l said as one
    // syllable too (dool-ist), as duel and jewel are.
    for (std::size_t p = 0; (has("uel") || has("ewel")) && p + 2 < r.size(); ++p) {
      if (phoneOf(r[p]) == UW && stressOf(r[p]) != 0 && r[p + 1] == vowel(AH, 0) &&
          r[p + 2] == L) {
        variant(p + 1, p + 2, {});
        break;
      }
    }
    // owl, howl, growl: a stressed AW and an L that ends the word or comes before a consonant,
    // said as two syllables too (ow-ul), as towel and vowel are said as one.
    for (std::size_t p = 0; p + 1 < r.size(); ++p) {
      if (phoneOf(r[p]) == AW && stressOf(r[p]) != 0 && r[p + 1] == L &&
          (p + 2 == r.size() || !isVowel(r[p + 2]))) {
        variant(p + 1, p + 1, {vowel(AH, 0)});
        break;
      }
    }
  }
  return out;
}

bool guessedPairGlides(std::string_view word, int said) {
  const std::string letters = dictionaryKey(word);
  if (!std::all_of(letters.begin(), letters.end(), isLetter) || said <= spelledSyllables(letters)) {
    return false;
  }
  // The consonant letters after which each written pair glides, as in vowelPairVariants; the
  // consonant single after a vowel letter, doubled or a qu (not client, pious, impious, where
  // the i is stressed or the pair follows two consonants).
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPairs = {{
      {"ious", "blpu"}, {"ient", "blpn"}, {"ienc", "blpn"}, {"ual", "tsx"}, {"uous", "tsx"}}};
  const auto glidesAfter = [&letters](std::size_t at, std::string_view after) {
    if (at < 2 || after.find(letters[at - 1]) == std::string_view::npos) return false;
    const char before = letters[at - 2];
    return letters[at - 1] == 'u' ? before == 'q' : isVowelLetter(before) || before == letters[at - 1];
  };
  for (const auto& [pair, after] : kPairs) {
    for (std::size_t at = letters.find(pair); at != std::string::npos; at = letters.find(pair, at + 1)) {
      // -ual at the end or before s, ly or i (rituals, actually, actualize), not gesualdi.
      const std::string_view rest = std::string_view(letters).substr(at + pair.size());
      if (pair == "ual" && !rest.empty() && !rest.starts_with('s') && !rest.starts_with("ly") &&
          !rest.starts_with('i')) {
        continue;
      }
      if (pair.starts_with('u') ? at > 0 && after.find(letters[at - 1]) != std::string_view::npos
                                : glidesAfter(at, after)) {
        return true;
      }
    }
  }
  // A last -ial (-ials, -ially) after b, l, p, m, v or qu, and a last -io after g or a doubled
  // c (arpeggio, ar-pej-o; not the s of Spanish -acio, -icio). Not -ier after s or z: most of
  // those are comparatives (cozier).
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLast = {{
      {"ial", "blpmvu"}, {"ials", "blpmvu"}, {"ially", "blpmvu"}, {"io", "g"}, {"ios", "g"}}};
  for (const auto& [end, after] : kLast) {
    if (letters.ends_with(end) && glidesAfter(letters.size() - end.size(), after)) return true;
  }
  return letters.ends_with("ccio") || letters.ends_with("ccios");
}

std::vector<Phones> writtenVariants(const PronouncingDictionary& dictionary, std::string_view word,
                                    const std::vector<Phones>& readings) {
  std::vector<Phones> out = spelledVariants(word, readings);
  for (Phones& said : vowelPairVariants(word, readings)) out.push_back(std::move(said));
  for (Phones& said : glideVariants(word, readings)) out.push_back(std::move(said));
  for (Phones& said : ierVariants(dictionary, word, readings)) out.push_back(std::move(said));
  for (Phones& said : leVerbVariants(dictionary, word, readings)) out.push_back(std::move(said));
  for (Phones& said : allyVariants(dictionary, word)) out.push_back(std::move(said));
  for (Phones& said : leLyVariants(dictionary, word, readings)) out.push_back(std::move(said));
  for (Phones& said : heldWordVariants(dictionary, word, readings)) {
    out.push_back(std::move(said));
  }
  for (Phones& said : aryVariants(word, readings)) out.push_back(std::move(said));
  for (Phones& said : lastWordVariants(dictionary, word, readings)) {
    out.push_back(std::move(said));
  }
  for (Phones& said : saidAsEntWord(dictionary, dictionaryKey(word))) {
    out.push_back(std::move(said));
  }
  return out;
}


std::vector<Phones> spelledVariants(std::string_view word, const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  std::string letters = dictionaryKey(word);
  if (!std::all_of(letters.begin(), letters.end(), isLetter)) return out;
  // The vowel letter that the spelling writes between the consonant `c` and `lr`, 0 when it
  // writes none: a letter of the consonant, then a, i, o or u (or e before r: "every", "opera";
  // before l an e looks silent, "nicely", "homeland", but before the l of a last -ing or -er),
  // then the l or r, or the n of a last -ing or -er.
  const auto written = [&letters](Phone c, Phone lr) -> char {
    static constexpr std::array<std::pair<Phone, std::string_view>, 15> kLetters = {{
        {B, "b"}, {D, "d"}, {F, "fph"}, {G, "g"}, {K, "ckq"}, {M, "m"}, {N, "n"}, {P, "p"},
        {S, "sc"}, {T, "t"}, {V, "v"}, {Z, "zs"}, {TH, "h"}, {SH, "h"}, {CH, "h"}}};
    std::string_view spelled;
    for (const auto& [phone, written] : kLetters) {
      if (phone == c) spelled = written;
    }
    const std::string_view vowels = lr == L ? "aiou" : "aeiou";
    const char lrLetter = lr == L ? 'l' : lr == N ? 'n' : 'r';
    for (std::size_t i = 0; !spelled.empty() && i + 2 < letters.size(); ++i) {
      if (spelled.find(letters[i]) == std::string_view::npos || letters[i + 2] != lrLetter) {
        continue;
      }
      const std::string_view after = std::string_view(letters).substr(i + 3);
      const bool lastIngOrEr = after == "ing" || after == "ings" || after == "er" || after == "ers";
      // An N only before a last -ing or -er (whitener, unreasoning; not business).
      const bool vowelLetter = vowels.find(letters[i + 1]) != std::string_view::npos;
      if (lr == N) {
        if (lastIngOrEr && vowelLetter) return letters[i + 1];
        continue;
      }
      if (vowelLetter) return letters[i + 1];
      if (lr == L && letters[i + 1] == 'e' && lastIngOrEr) return 'e';
    }
    return 0;
  };
  // convenient, valiant, genial, magnolia, rebellious, familiar: the Y that the dictionary writes
  // between the consonant after the stressed vowel and the unstressed vowel of an -ient, -ience,
  // -iant, -iance, -ious, a last -iar (not billiard), or a last -ial or -ia, said as a syllable IY as well (not in million,
  // companion, senior: no such ending).
  const bool glideWritten = writesGlide(letters);
  const bool ism = letters.ends_with("ism") || letters.ends_with("isms");
  // realize, idealistic: the real or ideal at the head of a word, where the dictionary says it
  // as a stressed IY, AH and L, is also said as one syllable IY L, as real is ("reel-ize"); not
  // the re- of reallowance.
  const bool realHead = (letters.starts_with("real") && !letters.starts_with("reall")) ||
                        letters.starts_with("unreal") || letters.starts_with("ideal");
  for (const Phones& given : readings) {
    // realism, tribalism: an -ism that the dictionary writes as a vowel, Z and M, with its m said
    // as a syllable (Z AH M); the rules below then start from that.
    Phones r = given;
    const std::size_t m = r.size() - (letters.ends_with("isms") ? 2 : 1);
    if (ism && r.size() >= 3 && m >= 2 && r[m] == M && r[m - 1] == Z && isVowel(r[m - 2])) {
      r.insert(r.begin() + static_cast<long>(m), vowel(AH, 0));
      out.push_back(r);
    }
    if (std::optional<Phones> said = glideAsSyllable(r); glideWritten && said) {
      out.push_back(std::move(*said));
    }
    // basically: the -ically that the dictionary writes as IH K L IY, with its a said as well.
    const std::size_t n = r.size();
    if (letters.ends_with("ically") && n >= 4 && r[n - 4] == vowel(IH, 0) && r[n - 3] == K &&
        r[n - 2] == L && phoneOf(r[n - 1]) == IY) {
      Phones said = r;
      said.insert(said.end() - 2, vowel(AH, 0));
      out.push_back(std::move(said));
    }
    // ethically: the -ically that the dictionary writes as IH K AH L IY, also said without its a.
    if (letters.ends_with("ically") && n >= 5 && r[n - 5] == vowel(IH, 0) && r[n - 4] == K &&
        r[n - 3] == vowel(AH, 0) && r[n - 2] == L && r[n - 1] == vowel(IY, 0)) {
      Phones said = r;
      said.erase(said.end() - 3);
      out.push_back(std::move(said));
    }
    for (std::size_t p = 0; realHead && p + 2 < n; ++p) {
      if (phoneOf(r[p]) == IY && stressOf(r[p]) != 0 && r[p + 1] == vowel(AH, 0) &&
          r[p + 2] == L) {
        Phones said = r;
        said.erase(said.begin() + static_cast<long>(p) + 1);
        out.push_back(std::move(said));
        break;
      }
    }
    // ravenous, mutinous, mountainous: after the stressed vowel and a T, D, V, Z or S (or an N
    // and T), the unstressed vowel before the N AH S of a last -nous, left out (rav-nus); not
    // after M or L (ominous, luminous, villainous), nor in -ness (brazenness).
    if (letters.ends_with("nous") && n >= 6 && r[n - 1] == S && phoneOf(r[n - 2]) == AH &&
        stressOf(r[n - 2]) != 1 && r[n - 3] == N &&
        (r[n - 4] == vowel(AH, 0) || r[n - 4] == vowel(IH, 0))) {
      const Phone before = phoneOf(r[n - 5]);
      const bool single = isVowel(r[n - 6]) && stressOf(r[n - 6]) == 1 &&
                          (before == T || before == D || before == V || before == Z || before == S);
      const bool nt = n >= 7 && before == T && r[n - 6] == N && isVowel(r[n - 7]) &&
                      stressOf(r[n - 7]) == 1;
      if (single || nt) {
        Phones said = r;
        said.erase(said.end() - 4);
        out.push_back(std::move(said));
      }
    }
    // sundial, mistrial: a last -ial written AY L, with its a said as well (sun-dye-al); and
    // dueling, cruelty, jewelry: the e of a ue or ew before l, where the dictionary writes UW L
    // (doo-el-ing).
    if ((letters.ends_with("ial") || letters.ends_with("ials")) && n >= 2) {
      const std::size_t l = phoneOf(r.back()) == Z ? n - 2 : n - 1;
      if (l >= 1 && r[l] == L && phoneOf(r[l - 1]) == AY) {
        Phones said = r;
        said.insert(said.begin() + static_cast<long>(l), vowel(AH, 0));
        out.push_back(std::move(said));
      }
    }
    const auto uel = [&letters](std::string_view written) {
      const std::size_t at = letters.find(written);
      if (at == std::string::npos) return false;
      const std::string_view after = std::string_view(letters).substr(at + written.size());
      return after.empty() || after.starts_with('i') || after.starts_with("ed") ||
             after.starts_with("ty") || after.starts_with("ly") || after.starts_with('l') ||
             after.starts_with("ry") || after == "s";
    };
    if (uel("uel") || uel("ewel")) {
      for (std::size_t p = 0; p + 1 < n; ++p) {
        if (phoneOf(r[p]) == UW && stressOf(r[p]) == 1 && r[p + 1] == L &&
            (p + 2 == n || r[p + 2] != vowel(ER, 0))) {
          Phones said = r;
          said.insert(said.begin() + static_cast<long>(p) + 1, vowel(AH, 0));
          out.push_back(std::move(said));
          break;
        }
      }
    }
    // beautifully, awfully: a -fully written F L IY, with its u said as well.
    if (letters.ends_with("fully") && n >= 3 && r[n - 3] == F && r[n - 2] == L &&
        r[n - 1] == vowel(IY, 0)) {
      Phones said = r;
      said.insert(said.end() - 2, vowel(AH, 0));
      out.push_back(std::move(said));
    }
  }
  const int spelled = spelledSyllables(letters);
  for (const Phones& r : readings) {
    if (std::count_if(r.begin(), r.end(), isVowel) >= spelled) return out;
  }
  for (const Phones& r : readings) {
    for (std::size_t p = 0; p + 3 < r.size(); ++p) {
      if (!isVowel(r[p]) || stressOf(r[p]) != 1) continue;
      if (isVowel(r[p + 1]) || (r[p + 2] != L && r[p + 2] != R && r[p + 2] != N) ||
          !isVowel(r[p + 3])) {
        break;
      }
      const char letter = written(phoneOf(r[p + 1]), phoneOf(r[p + 2]));
      if (letter == 0) break;
      Phones said = r;
      if (letter == 'e' && phoneOf(r[p + 2]) == R) {
        said[p + 2] = vowel(ER, 0);
      } else {
        said.insert(said.begin() + static_cast<long>(p) + 2, vowel(AH, 0));
      }
      out.push_back(std::move(said));
      break;
    }
  }
  return out;
}

std::vector<Phones> namePrefix(std::string_view word) {
  if (word.size() < 5 || word[1] != '\'') return {};
  const char letter = lowerAscii(word[0]);
  const std::string_view rest = word.substr(2);
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return isLetter(lowerAscii(c)); })) {
    return {};
  }
  // O'Hare: a syllable OW; D'Agostino: a D, or a syllable DEE (D'Angelo); L'Amour: an L.
  if (letter == 'o') return {{vowel(OW, 0)}};
  if (letter == 'd') return {{D}, {D, vowel(IY, 0)}};
  if (letter == 'l') return {{L}};
  // M'Intosh: before a vowel, Mc.
  if (letter == 'm' && isVowelLetter(rest.front())) return {{M, vowel(AH, 0), K}};
  // B'gosh, N'Dara: the consonant joined to what follows, or with a vowel of its own.
  if (isVowelLetter(rest.front())) return {};
  if (letter == 'b') return {{B}, {B, vowel(AH, 0)}};
  if (letter == 'm') return {{M}, {vowel(AH, 0), M}};
  if (letter == 'n') return {{N}, {vowel(AH, 0), N}};
  return {};
}

std::string namePrefixNote(std::string_view word) {
  const std::string key = dictionaryKey(word);
  return std::string(1, static_cast<char>(key[0] - 'a' + 'A')) + "' + " + key.substr(2);
}

std::optional<Derivation> deriveContraction(const PronouncingDictionary& dictionary,
                                            std::string_view word) {
  if (word.size() > kLongestDerived) return std::nullopt;
  const std::string key = dictionaryKey(word);
  if (key.find('\'') == std::string::npos) return std::nullopt;
  return contracted(dictionary, key);
}

namespace {

// Whether the dictionary holds `le`, a word in -le, as a noun or verb rather than an adjective
// such as gentle: with an -s, -d or -ing form, and no -er form but one said with the -le's
// syllable, as an agent noun is (tinkler, not gentler).
bool leNounOrVerb(const PronouncingDictionary& dictionary, const std::string& le) {
  const std::string stem = le.substr(0, le.size() - 1);
  if (!dictionary.holds(le + "s") && !dictionary.holds(le + "d") &&
      !dictionary.holds(stem + "ing")) {
    return false;
  }
  const Readings er = held(dictionary, le + "r");
  return er.empty() || std::any_of(er.begin(), er.end(), [](const Phones& r) {
           return r.size() >= 4 && r.back() == vowel(ER, 0) && r[r.size() - 2] == L &&
                  r[r.size() - 3] == vowel(AH, 0);
         });
}

// The readings of `le` with a syllabic L and two syllables, where it is a noun or verb in -le
// (leNounOrVerb): "giggle", not "reassemble", whose -ly form is said without the -le's syllable.
Readings leWordOfTwo(const PronouncingDictionary& dictionary, const std::string& le) {
  Readings les = held(dictionary, le);
  std::erase_if(les, [](const Phones& r) {
    return !endsInSyllabicL(r) || std::count_if(r.begin(), r.end(), isVowel) != 2;
  });
  if (!leNounOrVerb(dictionary, le)) les.clear();
  return les;
}

// bristly, pimply, tingly: the -ly of a noun or verb in -le in place of its -le, said with the
// -le's syllable as well (bris-lee, bris-el-ee), where `found` made the word of that word or of
// the letters before its -ly (pimp, ting); not the -ably or -ibly of an adjective (valuably).
void sayLeBeforeLy(const PronouncingDictionary& dictionary, std::string_view word,
                   Derivation& found) {
  if (!word.ends_with("ly") || word.size() < 5 || word.ends_with("ably") ||
      word.ends_with("ibly")) {
    return;
  }
  const std::string le = std::string(word.substr(0, word.size() - 2)) + "le";
  const Readings les = leWordOfTwo(dictionary, le);
  if (les.empty()) return;
  if (found.note != "-ly form of " + le) {
    found = Derivation{{}, false, "-ly form of " + le};
    for (const Phones& r : les) {
      addUnique(found.readings, plus(withoutSyllabicL(r), {vowel(IY, 0)}));
    }
  }
  for (const Phones& r : les) addUnique(found.readings, plus(r, {vowel(IY, 0)}));
}

}  // namespace

std::vector<Phones> leLyVariants(const PronouncingDictionary& dictionary, std::string_view word,
                                 const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  const std::string key = dictionaryKey(word);
  if (key.size() < 5 || !key.ends_with("ly") || key.ends_with("ably") || key.ends_with("ibly")) {
    return out;
  }
  const std::string before = key.substr(0, key.size() - 2);
  const std::string le = before + "le";
  // The -le's syllable said where the dictionary leaves it out only for a noun or verb whose
  // letters before the -ly spell no word and that makes no -er without the syllable; left out
  // where the dictionary says it, for any word in -le (twinkly, wiggly: twink-lee, wig-lee).
  const bool sayLe = !dictionary.holds(before) && !dictionary.holds(le + "r") &&
                     !leWordOfTwo(dictionary, le).empty();
  // gravelly: so too for the -ly of a word in -el (grav-lee).
  const Readings les = held(dictionary, key.ends_with("elly") ? before : le);
  const bool leaveLe = std::any_of(les.begin(), les.end(), endsInSyllabicL);
  for (const Phones& r : readings) {
    const std::size_t n = r.size();
    if (n < 4 || phoneOf(r[n - 1]) != IY || stressOf(r[n - 1]) == 1 || r[n - 2] != L) continue;
    Phones said = r;
    if (sayLe && !isVowel(r[n - 3])) {
      said.insert(said.end() - 2, vowel(AH, 0));  // prickly: prick-el-ee as well
    } else if (leaveLe && r[n - 3] == vowel(AH, 0) && !isVowel(r[n - 4]) && r[n - 4] != R) {
      said.erase(said.end() - 3);  // giggly: gig-lee as well
    } else {
      continue;
    }
    out.push_back(std::move(said));
  }
  return out;
}

std::vector<Phones> aryVariants(std::string_view word, const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  const std::string key = dictionaryKey(word);
  const bool plural = key.ends_with("ries");
  const std::string_view stem = std::string_view(key).substr(0, key.size() - (plural ? 4 : 2));
  if ((!plural && !key.ends_with("ry")) || stem.size() < 3 ||
      std::string_view("aeo").find(stem.back()) == std::string_view::npos ||
      (!isConsonantLetter(stem[stem.size() - 2]) && !stem.ends_with("que"))) {
    return out;
  }
  std::set<long> counts;
  for (const Phones& r : readings) counts.insert(vowelsIn(r));
  for (const Phones& r : readings) {
    const std::size_t end = plural && !r.empty() && r.back() == Z ? r.size() - 1 : r.size();
    if (end < 4 || phoneOf(r[end - 1]) != IY || stressOf(r[end - 1]) == 1 || r[end - 2] != R ||
        isVowel(r[end - 3]) || r[end - 3] == R ||
        (r[end - 3] == L && r[end - 4] == vowel(AH, 0)) ||  // riflery: rifle and -ry
        !counts.insert(vowelsIn(r) + 1).second) {
      continue;
    }
    Phones said = r;
    said[end - 2] = vowel(ER, 0);
    out.push_back(std::move(said));
  }
  return out;
}

std::vector<Phones> heldWordVariants(const PronouncingDictionary& dictionary,
                                     std::string_view word, const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  const std::string key = dictionaryKey(word);
  static const std::array<std::pair<std::string_view, Phones>, 3> kEndings = {{
      {"ly", {L, vowel(IY, 0)}}, {"ry", {R, vowel(IY, 0)}}, {"ize", {vowel(AY, 2), Z}}}};
  const auto ending = std::find_if(kEndings.begin(), kEndings.end(), [&key](const auto& e) {
    return key.ends_with(e.first);
  });
  // Not the -edly of an adjective said with its -ed (doggedly, blessedly).
  if (readings.empty() || key.size() < 6 || ending == kEndings.end() || key.ends_with("edly")) {
    return out;
  }
  const Phones& said = ending->second;
  Readings stems = held(dictionary, key.substr(0, key.size() - ending->first.size()));
  std::set<long> counts;
  for (const Phones& r : readings) {
    // Each reading the word's and the ending's, with as many vowels before it as a reading of
    // the word.
    if (r.size() <= said.size() ||
        !std::equal(said.begin(), said.end(), r.end() - static_cast<long>(said.size()), samePhone) ||
        std::none_of(stems.begin(), stems.end(),
                     [&](const Phones& s) { return vowelsIn(s) + 1 == vowelsIn(r); })) {
      return out;
    }
    // Two vowels said apart in the word are not run together from its word's readings
    // (currently: the dictionary's one-syllable current).
    if (std::adjacent_find(r.begin(), r.end(), [](std::uint8_t a, std::uint8_t b) {
          return isVowel(a) && isVowel(b);
        }) != r.end()) {
      return out;
    }
    counts.insert(vowelsIn(r));
  }
  // A reading of the word with more syllables than the longer word's say, and another stressed
  // vowel, is another word spelled so (fine, fee-nay).
  const auto stressed = [](const Phones& r) {
    const auto at = std::find_if(r.begin(), r.end(), isPrimaryVowel);
    return at == r.end() ? std::uint8_t{0} : *at;
  };
  std::erase_if(stems, [&](const Phones& s) {
    return vowelsIn(s) + 1 > *counts.rbegin() && stressed(s) != stressed(readings.front());
  });
  // The shorter ways of saying the word carry over to its -ize and -ry (car-mel-ize), but not to
  // its -ly, where the dictionary already says them as it will (com-pash-un-it-lee).
  std::vector<Phones> ways = stems;
  for (const Phones& s : stems) {
    if (ending->first == "ly") break;
    for (Phones& variant : spokenVariants(s)) ways.push_back(std::move(variant));
  }
  // Not a word in -l before -ly, which is said otherwise (really, naturally: allyVariants).
  for (const Phones& s : ways) {
    if ((lastPhone(s) != L || ending->first != "ly") && counts.insert(vowelsIn(s) + 1).second) {
      Phones with = s;
      with.insert(with.end(), said.begin(), said.end());
      out.push_back(std::move(with));
    }
  }
  return out;
}

std::vector<Phones> lastWordVariants(const PronouncingDictionary& dictionary,
                                     std::string_view word, const std::vector<Phones>& readings) {
  std::vector<Phones> out;
  const std::string key = dictionaryKey(word);
  if (readings.empty() || !std::all_of(key.begin(), key.end(), isLetter)) return out;
  std::set<long> counts;
  for (const Phones& r : readings) counts.insert(vowelsIn(r));
  // A reading of the last word up to and with its stressed vowel.
  const auto start = [](const Phones& last) {
    const auto stress = std::find_if(last.begin(), last.end(), isPrimaryVowel);
    return stress == last.end() ? Phones{} : Phones(last.begin(), stress + 1);
  };
  // The longest last word first: ultra+violet, not ultravi+olet.
  for (std::size_t at = 4; at + 4 <= key.size(); ++at) {
    const Readings heads = held(dictionary, key.substr(0, at));
    const Readings lasts = held(dictionary, key.substr(at));
    if (heads.empty() || lasts.empty()) continue;
    // Words of the language both, not names (bela+fonte, billion+aires).
    if (!isCommonWord(dictionary, key.substr(0, at)) || !isCommonWord(dictionary, key.substr(at))) {
      return out;
    }
    for (const Phones& r : readings) {
      for (const Phones& head : heads) {
        // The reading begins with the first word's sounds and goes on with the last word's up
        // to its stressed vowel (o-ver-see-erz, as seers is seerz).
        if (head.size() >= r.size() || !std::equal(head.begin(), head.end(), r.begin(), samePhone)) {
          continue;
        }
        const auto rest = r.begin() + static_cast<long>(head.size());
        const auto follows = [&](const Phones& last) {
          const Phones begins = start(last);
          return !begins.empty() && begins.size() <= static_cast<std::size_t>(r.end() - rest) &&
                 std::equal(begins.begin(), begins.end(), rest);
        };
        if (std::none_of(lasts.begin(), lasts.end(), follows)) continue;
        // Where the end is said otherwise than the last word, only the last word's shorter
        // readings (o-ver-seers; not mil-yun-air-eez from the name Aires).
        const Phones end(rest, r.end());
        const bool same = std::any_of(lasts.begin(), lasts.end(), [&](const Phones& last) {
          return std::equal(last.begin(), last.end(), end.begin(), end.end(), samePhone);
        });
        for (const Phones& other : lasts) {
          if (!follows(other) || (!same && vowelsIn(other) >= vowelsIn(end)) ||
              !counts.insert(vowelsIn(head) + vowelsIn(other)).second) {
            continue;
          }
          Phones said(r.begin(), rest);
          said.insert(said.end(), other.begin(), other.end());
          out.push_back(std::move(said));
        }
      }
    }
    return out;
  }
  return out;
}

std::optional<Derivation> derive(const PronouncingDictionary& dictionary, std::string_view word) {
  if (word.size() > kLongestDerived) return std::nullopt;
  std::string bare = dictionaryKey(word);
  std::erase(bare, '\'');
  if (std::optional<Derivation> found = plural(dictionary, bare)) return found;
  if (std::optional<Derivation> found = inflected(dictionary, bare)) {
    sayLeBeforeLy(dictionary, bare, *found);
    return found;
  }
  if (std::optional<Derivation> found = entForm(dictionary, bare)) return found;
  // A word with a capital and then small letters (Persephone) is taken for a name, not split.
  const bool name = word.size() > 1 && word[0] >= 'A' && word[0] <= 'Z' &&
                    std::any_of(word.begin() + 1, word.end(), [](char c) { return isLetter(c); });
  if (name) return std::nullopt;
  if (std::optional<Derivation> found = compound(dictionary, bare)) return found;
  // immoderate, unremembered: un-, in-, im-, dis-, mis- or non- before a dictionary word of the
  // language (one with a form of its own) or a plural or inflection of one, said before it,
  // where no compound is found.
  static const std::array<std::pair<std::string_view, Phones>, 6> kPrefixes = {{
      {"un", {vowel(AH, 0), N}},
      {"in", {vowel(IH, 0), N}},
      {"im", {vowel(IH, 0), M}},
      {"dis", {D, vowel(IH, 0), S}},
      {"mis", {M, vowel(IH, 0), S}},
      {"non", {N, vowel(AA, 2), N}},
  }};
  for (const auto& [prefix, said] : kPrefixes) {
    const std::string rest = bare.substr(std::min(bare.size(), prefix.size()));
    if (!bare.starts_with(prefix) || rest.size() < 4 ||
        !std::all_of(rest.begin(), rest.end(), isLetter)) {
      continue;
    }
    Readings readings = isCommonWord(dictionary, rest) ? held(dictionary, rest) : Readings{};
    if (readings.empty()) {
      if (std::optional<Derivation> p = plural(dictionary, rest)) {
        readings = std::move(p->readings);
      } else if (std::optional<Derivation> i = inflected(dictionary, rest)) {
        readings = std::move(i->readings);
        // unlearned, unblessed: a past that the dictionary also holds as an adjective said with
        // its -ed a syllable (learn-ed) keeps that reading too.
        if (rest.ends_with("ed")) {
          for (Phones& own : held(dictionary, rest)) addUnique(readings, std::move(own));
        }
      }
    }
    if (readings.empty()) continue;
    Derivation found{{}, false, std::string(prefix) + " + " + rest};
    for (const Phones& r : readings) {
      Phones with = said;
      with.insert(with.end(), r.begin(), r.end());
      addUnique(found.readings, std::move(with));
    }
    return found;
  }
  return std::nullopt;
}

}  // namespace poem
