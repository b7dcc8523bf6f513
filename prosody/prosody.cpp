// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/prosody.hpp"

#include <algorithm>
#include <optional>

#include "prosody/derivation.hpp"
#include "prosody/numerals.hpp"

namespace poem {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
unsigned byteAt(std::string_view text, std::size_t at) {
  return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

// The typographic apostrophe U+2019, as text pasted from elsewhere writes "don't".
constexpr std::string_view kRightQuote = "\xE2\x80\x99";

// Room for this many words is made at once: few lines hold more.
constexpr std::size_t kWordsOfMostLines = 8;

bool isRightQuoteAt(std::string_view text, std::size_t at) {
  return text[at] == kRightQuote.front() && text.substr(at, kRightQuote.size()) == kRightQuote;
}

bool isLetterAt(std::string_view text, std::size_t at) {
  return isAsciiLetter(text[at]) || (byteAt(text, at) >= 0x80 && punctuationAt(text, at) == 0);
}

// Appends the words of a spoken numeral ("twenty twenty-six": twenty, twenty, six).
void appendSpoken(std::vector<std::string>& words, std::string_view spoken) {
  std::size_t at = 0;
  while (at < spoken.size()) {
    std::size_t end = spoken.find_first_of(" -", at);
    if (end == std::string_view::npos) end = spoken.size();
    if (end > at) words.emplace_back(spoken.substr(at, end - at));
    at = end + 1;
  }
}

// Reads the numeral at `at`, moving `at` past it and its ordinal ending or decimals; `said` gets
// its spoken words as one text.
void readNumeral(std::string_view text, std::size_t& at, std::vector<std::string>& words,
                 std::string& said) {
  std::string digits;
  while (at < text.size() && isDigit(text[at])) digits += text[at++];
  while (at + 3 < text.size() && text[at] == ',' && isDigit(text[at + 1]) &&
         isDigit(text[at + 2]) && isDigit(text[at + 3]) &&
         (at + 4 == text.size() || !isDigit(text[at + 4]))) {
    digits.append(text.substr(at + 1, 3));
    at += 4;
  }
  std::string suffix;
  for (std::size_t i = at; i < text.size() && i < at + 2; ++i) {
    suffix += static_cast<char>(text[i] | 0x20);
  }
  const bool ordinal = (suffix == "st" || suffix == "nd" || suffix == "rd" || suffix == "th") &&
                       (at + 2 == text.size() || !isLetterAt(text, at + 2));
  if (ordinal) {
    said = spokenOrdinal(digits);
    appendSpoken(words, said);
    at += 2;
    return;
  }
  said = spokenNumeral(digits);
  appendSpoken(words, said);
  if (at + 1 < text.size() && text[at] == '.' && isDigit(text[at + 1])) {
    words.emplace_back("point");
    said += " point";
    for (++at; at < text.size() && isDigit(text[at]); ++at) {
      const std::string digit = spokenNumeral(text.substr(at, 1));
      appendSpoken(words, digit);
      said += " " + digit;
    }
  }
}

// Reads the run of letters and apostrophes at `at`, moving `at` past it; the word it holds, empty
// when it holds only apostrophes.
std::string readWord(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  bool rightQuotes = false;
  while (at < text.size()) {
    if (isRightQuoteAt(text, at)) {
      rightQuotes = true;
      at += kRightQuote.size();
    } else if (text[at] == '\'' || isLetterAt(text, at)) {
      ++at;
    } else {
      break;
    }
  }
  std::string word(text.substr(start, at - start));
  std::size_t quote = 0;
  while (rightQuotes && (quote = word.find(kRightQuote, quote)) != std::string::npos) {
    word.replace(quote, kRightQuote.size(), 1, '\'');
  }
  const std::size_t first = word.find_first_not_of('\'');
  if (first == std::string::npos) return {};
  std::size_t last = word.find_last_not_of('\'');
  // An -in' for -ing keeps its apostrophe (goin', bein'), which a closing quote would not change.
  if (last + 1 < word.size() && last >= first + 2 && lowerAscii(word[last]) == 'n' &&
      lowerAscii(word[last - 1]) == 'i' && isAsciiLetter(word[last - 2])) {
    ++last;
  }
  word.erase(last + 1);
  word.erase(0, first);
  return word;
}

// `said` with its first AY or AW before ER as one syllable, as speakers say the dictionary's
// "fire" and "flower" ("ay er" becomes "ay r"); nothing when its rhyme has neither.
std::optional<Pronunciation> withFireAsOneSyllable(const Pronunciation& said) {
  const std::string& rhyme = said.rhyme;
  std::size_t first = std::string::npos;
  for (const std::string_view pair : {"ay er", "aw er"}) {
    const std::size_t at = rhyme.find(pair);
    const std::size_t end = at + pair.size();
    if (at != std::string::npos && (at == 0 || rhyme[at - 1] == ' ') &&
        (end == rhyme.size() || rhyme[end] == ' ')) {
      first = std::min(first, at);
    }
  }
  if (first == std::string::npos || said.syllables < 2) return std::nullopt;
  Pronunciation one = said;
  --one.syllables;
  one.rhyme.erase(first + 3, 1);  // "ay er": the E of ER
  return one;
}

// `said` with 's after it: a syllable more after a sibilant, S after a voiceless sound, else Z.
Pronunciation withPossessive(Pronunciation said) {
  if (said.rhyme.empty()) return said;
  const std::string_view last = std::string_view(said.rhyme).substr(said.rhyme.rfind(' ') + 1);
  for (std::string_view sibilant : {"s", "z", "sh", "zh", "ch", "jh"}) {
    if (last == sibilant) {
      ++said.syllables;
      said.rhyme += " ah z";
      return said;
    }
  }
  const bool voiceless = last == "p" || last == "t" || last == "k" || last == "f" || last == "th";
  said.rhyme += voiceless ? " s" : " z";
  return said;
}

// The rhyme of a guessed word from its last vowel, when that vowel is a lone o or u ending the
// word (but for an s) and said OW or UW without a stress after the stressed one ("banjo"
// AE N JH OW, "guru", "photos"; not "igloo"): the dictionary gives such a vowel a stress of its
// own about as often as not ("potato" OW2, "mango" OW0), so that the guessed word may rhyme
// with "go" as well as with what ends as it does. Empty otherwise.
std::string openLastVowelRhyme(std::string_view word, std::string_view rhyme) {
  std::string key = dictionaryKey(word);
  if (key.size() > 2 && key.ends_with('s')) key.pop_back();
  if ((!key.ends_with('o') && !key.ends_with('u')) || key.size() < 2 ||
      isVowelLetter(key[key.size() - 2])) {
    return {};
  }
  std::size_t end = rhyme.size();
  if (rhyme.ends_with(" s") || rhyme.ends_with(" z")) end -= 2;
  const std::string_view open = rhyme.substr(0, end);
  if (!open.ends_with(" ow") && !open.ends_with(" uw")) return {};
  return std::string(rhyme.substr(end - 2));
}

// `reading` with the secondary stress of its last vowel left out, when that vowel comes after the
// primary stress and ends the word but for an S, Z or D ("willow" W IH1 L OW2, "shadows"): the
// dictionary marks such a stress only now and then ("pillow" has OW0), and without it the word
// rhymes from its primary stress, with "pillow" as well as with "throw". Empty otherwise.
Phones withoutLastSecondaryStress(const Phones& reading) {
  std::size_t last = reading.size();
  for (std::size_t p = 0; p < reading.size(); ++p) {
    if (isVowel(reading[p])) last = p;
  }
  if (last == reading.size() || stressOf(reading[last]) != 2) return {};
  const std::size_t after = reading.size() - last - 1;
  const Phone end = phoneOf(reading.back());
  if (after > 1 || (after == 1 && end != S && end != Z && end != D)) return {};
  if (std::none_of(reading.begin(), reading.begin() + static_cast<std::ptrdiff_t>(last),
                   [](std::uint8_t p) { return isVowel(p) && stressOf(p) == 1; })) {
    return {};
  }
  Phones said = reading;
  said[last] = vowel(phoneOf(reading[last]), 0);
  return said;
}

}  // namespace

std::size_t punctuationAt(std::string_view text, std::size_t at) {
  const unsigned c = byteAt(text, at);
  if (at >= text.size()) return 0;
  if (c < 0x80) return isAsciiLetter(text[at]) || isDigit(text[at]) ? 0 : 1;
  const unsigned second = byteAt(text, at + 1);
  if (c == 0xC2 && second >= 0xA0 && second <= 0xBF) return 2;
  const unsigned third = byteAt(text, at + 2);
  if (c == 0xE2 && ((second == 0x80 && third >= 0x90) || (second == 0x81 && third <= 0x9F)) &&
      third >= 0x80 && third <= 0xBF) {
    return 3;
  }
  return 0;
}

std::vector<WrittenWord> writtenWords(std::string_view text) {
  std::vector<WrittenWord> written;
  written.reserve(kWordsOfMostLines);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    if (isDigit(text[at])) {
      WrittenWord& numeral = written.emplace_back();
      readNumeral(text, at, numeral.numeralWords, numeral.said);
      numeral.written = text.substr(start, at - start);
      numeral.numeral = true;
    } else if (text[at] == '\'' || isRightQuoteAt(text, at) || isLetterAt(text, at)) {
      const bool apostrophe = !isLetterAt(text, at);
      std::string word = readWord(text, at);
      const bool readOff = apostrophe && !text.substr(start, at - start).starts_with(word);
      if (!word.empty()) written.push_back({std::move(word), {}, {}, false, readOff});
    } else {
      at += std::max<std::size_t>(1, punctuationAt(text, at));
    }
  }
  return written;
}

std::vector<std::string> spokenWords(std::string_view text) {
  std::vector<std::string> words;
  for (WrittenWord& word : writtenWords(text)) {
    if (word.numeral) {
      for (std::string& spoken : word.numeralWords) words.push_back(std::move(spoken));
    } else {
      words.push_back(std::move(word.written));
    }
  }
  return words;
}

const WordReadings& Prosody::readings(const std::string& word) {
  if (const WordReadings* known = kept_.find(word)) return *known;
  WordReadings found = find(word);
  std::size_t bytes = sizeof(WordReadings) + 2 * word.size() + found.note.size();
  for (const Pronunciation& p : found.readings) bytes += sizeof p + p.rhyme.size();
  return kept_.keep(word, std::move(found), bytes);
}

const WordReadings& Prosody::readings(const WrittenWord& written, const std::string& spoken) {
  if (written.afterApostrophe && !written.numeral) {
    const std::string with = "'" + spoken;
    // The word itself, held, comes before a contraction made of it: 'Ave may be a quote.
    if (dictionary_.holds(with) || (!dictionary_.holds(spoken) && deriveContraction(dictionary_, with))) {
      return readings(with);
    }
  }
  return readings(spoken);
}

WordReadings Prosody::find(const std::string& word) {
  // Readings as phones, with the other ways speakers commonly say them, as pronunciations.
  const auto said = [this, &word](const std::vector<Phones>& readings, WordSource source,
                            std::string note) {
    WordReadings out{{}, source, std::move(note)};
    const auto add = [&out](const Phones& phones) {
      Pronunciation p = pronunciationOf(phones);
      if (std::find(out.readings.begin(), out.readings.end(), p) == out.readings.end()) {
        out.readings.push_back(std::move(p));
      }
    };
    for (const Phones& phones : readings) add(phones);
    for (const Phones& phones : readings) {
      for (const Phones& variant : spokenVariants(phones)) add(variant);
    }
    if (source == WordSource::Dictionary) {
      for (const Phones& variant : writtenVariants(dictionary_, word, readings)) add(variant);
    } else if (source == WordSource::Derived) {
      // A form of a dictionary word keeps the word's vowel pairs: brilliancy as brilliance.
      for (const Phones& variant : vowelPairVariants(word, readings)) add(variant);
      for (const Phones& variant : glideVariants(word, readings)) add(variant);
    }
    for (const Phones& phones : readings) {
      if (Phones perfect = withoutLastSecondaryStress(phones); !perfect.empty()) add(perfect);
    }
    return out;
  };
  const auto derived = [&said](const Derivation& d) {
    return said(d.readings, d.made ? WordSource::Made : WordSource::Derived, d.note);
  };
  std::vector<Phones> found = dictionary_.phones(word);
  if (!found.empty()) return said(found, WordSource::Dictionary, {});
  if (std::optional<Derivation> contraction = deriveContraction(dictionary_, word)) {
    return derived(*contraction);
  }
  if (word.find('\'') != std::string::npos) {
    std::string bare = word;
    std::erase(bare, '\'');
    found = dictionary_.phones(bare);
    if (!found.empty()) return said(found, WordSource::Dictionary, {});
  }
  if (word.size() > 2 && (word.ends_with("'s") || word.ends_with("'S"))) {
    // The possessive of a word the dictionary lacks: its base found as any word is, 's added.
    const WordReadings base = readings(word.substr(0, word.size() - 2));
    WordReadings out{{}, base.source == WordSource::Made ? WordSource::Derived : base.source,
                     "possessive of " + dictionaryKey(word.substr(0, word.size() - 2))};
    for (const Pronunciation& p : base.readings) {
      Pronunciation with = withPossessive(p);
      if (std::find(out.readings.begin(), out.readings.end(), with) == out.readings.end()) {
        out.readings.push_back(std::move(with));
      }
    }
    return out;
  }
  if (std::optional<Derivation> form = derive(dictionary_, word)) return derived(*form);
  if (const std::vector<Phones> prefixes = namePrefix(word); !prefixes.empty()) {
    // A name after O', D', L' (N'...) that the dictionary lacks: the name found as any word is
    // ("L'Amarine", "O'Rourkes"), with each way of saying the letter before it.
    const WordReadings name = readings(word.substr(2));
    WordReadings out{{}, name.source == WordSource::Made ? WordSource::Derived : name.source,
                     namePrefixNote(word)};
    for (const Phones& before : prefixes) {
      const auto added = static_cast<int>(std::count_if(before.begin(), before.end(), isVowel));
      for (Pronunciation said : name.readings) {
        said.syllables += added;
        if (std::find(out.readings.begin(), out.readings.end(), said) == out.readings.end()) {
          out.readings.push_back(std::move(said));
        }
      }
    }
    return out;
  }
  WordReadings guessed{{pronouncer_.pronounce(word)}, WordSource::Guessed, {}};
  // A compound's last part has a stress of its own, which the library often leaves out.
  if (std::string part = lastPartRhyme(dictionary_, word, guessed.readings.front().rhyme);
      !part.empty() && part != guessed.readings.front().rhyme) {
    guessed.readings.push_back({guessed.readings.front().syllables, std::move(part)});
  }
  if (std::string open = openLastVowelRhyme(word, guessed.readings.front().rhyme); !open.empty()) {
    guessed.readings.push_back({guessed.readings.front().syllables, std::move(open)});
  }
  for (std::size_t i = 0, n = guessed.readings.size(); i < n; ++i) {
    if (std::optional<Pronunciation> one = withFireAsOneSyllable(guessed.readings[i])) {
      guessed.readings.push_back(std::move(*one));
    }
  }
  // raillery, refectory: the shorter and longer ways the dictionary's words are said.
  for (Pronunciation& also : guessedVariants(guessed.readings.front())) {
    if (std::find(guessed.readings.begin(), guessed.readings.end(), also) == guessed.readings.end()) {
      guessed.readings.push_back(std::move(also));
    }
  }
  // chancellery, grotesquery: the vowel of an -ery that the guess leaves out, said as well.
  for (const Phones& longer :
       aryVariants(word, {phonesOfRhyme(guessed.readings.front().rhyme)})) {
    Pronunciation also = pronunciationOf(longer);
    also.syllables = guessed.readings.front().syllables + 1;
    if (std::find(guessed.readings.begin(), guessed.readings.end(), also) == guessed.readings.end()) {
      guessed.readings.push_back(std::move(also));
    }
  }
  // emollient, instinctual: a written vowel pair that the guess says apart, run together too,
  // unless a reading of that count is there already.
  if (Pronunciation run = guessed.readings.front(); guessedPairGlides(word, run.syllables)) {
    --run.syllables;
    if (std::none_of(guessed.readings.begin(), guessed.readings.end(),
                     [&run](const Pronunciation& p) { return p.syllables == run.syllables; })) {
      guessed.readings.push_back(std::move(run));
    }
  }
  return guessed;
}

namespace {

// Words of one syllable that end longer words as a suffix does, unstressed: -ing after its
// consonants ("tormenting", "darling", "watching"; but "shoestring", "plaything"), -ic
// ("frantic"), "kin" ("napkin").
bool isSuffixLike(std::string_view part) {
  if (part.ends_with('s')) part.remove_suffix(1);
  if (part.ends_with("ing")) {
    for (const std::string_view word : {"thing", "string", "spring", "swing", "sling", "sting",
                                        "bring", "fling", "cling", "wring", "wing"}) {
      if (part == word) return false;
    }
    return true;
  }
  return part.ends_with("ic") || part == "kin";
}

}  // namespace

std::string lastPartRhyme(const PronouncingDictionary& dictionary, std::string_view word,
                          std::string_view said) {
  constexpr std::size_t kShortestPart = 3;
  const std::string key = dictionaryKey(word);
  if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return {};
  }
  for (std::size_t at = 2; at + kShortestPart <= key.size(); ++at) {
    const std::string_view part = std::string_view(key).substr(at);
    const char before = key[at - 1];
    if (isVowelLetter(part.front()) || isSuffixLike(part) || before == part.front()) continue;
    const std::string start = key.substr(0, at);
    if (isVowelLetter(before) &&
        (at < kShortestPart || !dictionary.holds(start) || !dictionary.holds(start + "s"))) {
      continue;
    }
    for (const Phones& reading : dictionary.phones(part)) {
      if (std::count_if(reading.begin(), reading.end(), isVowel) != 1) continue;
      // An unstressed ER, AH or IY ends words of every kind ("hacker", "monkey").
      const auto vowelAt = std::find_if(reading.begin(), reading.end(), isVowel);
      const Phone sound = phoneOf(*vowelAt);
      if (sound == ER || sound == AH || sound == IY) continue;
      // Nor is an open syllable's ("igloo", "rescue"): the dictionary stresses it as often not.
      const auto after = reading.end() - vowelAt - 1;
      const Phone end = phoneOf(reading.back());
      if (after == 0 || (after == 1 && (end == S || end == Z || end == D))) continue;
      // The part as said unstressed, after a stressed vowel that stands for what comes before.
      Phones unstressed = {vowel(AA, 1)};
      for (const std::uint8_t p : reading) {
        unstressed.push_back(isVowel(p) ? vowel(phoneOf(p), 0) : p);
      }
      const std::string tail = pronunciationOf(unstressed).rhyme.substr(2);
      if (said.size() > tail.size() && said.ends_with(tail)) return pronunciationOf(reading).rhyme;
    }
  }
  return {};
}

int Prosody::lineSyllables(std::string_view line, int target) {
  // Each word adds its fewest syllables to `fewest`, and its other ways of saying it choices of
  // more. `reach[d]` says whether some choices add d more, for d up to what the target leaves;
  // `over` is the least of the choices that add more than that. A word without readings adds
  // nothing.
  int fewest = 0;
  std::vector<std::vector<int>> extras;
  std::vector<int> counts;
  for (const WrittenWord& written : writtenWords(line)) {
    for (const std::string& word : written.spoken()) {
      counts.clear();
      for (const Pronunciation& p : readings(written, word).readings) counts.push_back(p.syllables);
      if (counts.empty()) continue;
      std::sort(counts.begin(), counts.end());
      counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
      fewest += counts.front();
      if (counts.size() > 1) {
        std::vector<int>& more = extras.emplace_back();
        for (std::size_t i = 1; i < counts.size(); ++i) more.push_back(counts[i] - counts.front());
      }
    }
  }
  const int room = target - fewest;
  if (room <= 0 || extras.empty()) return fewest;
  std::vector<bool> reach(static_cast<std::size_t>(room) + 1, false);
  reach[0] = true;
  int over = -1;
  for (const std::vector<int>& more : extras) {
    std::vector<bool> next = reach;
    for (int d = 0; d <= room; ++d) {
      if (!reach[static_cast<std::size_t>(d)]) continue;
      for (int extra : more) {
        if (d + extra <= room) {
          next[static_cast<std::size_t>(d) + static_cast<std::size_t>(extra)] = true;
        } else if (over < 0 || d + extra < over) {
          over = d + extra;
        }
      }
    }
    reach = std::move(next);
  }
  int under = room;
  while (!reach[static_cast<std::size_t>(under)]) --under;
  if (under == room || over < 0 || room - under <= over - room) return fewest + under;
  return fewest + over;
}

bool Prosody::rhymes(std::string_view a, std::string_view b) { return rhymeOf(a, b).rhymes; }

namespace {

bool isVowelName(std::string_view name) {
  static constexpr std::string_view kVowels[] = {"aa", "ae", "ah", "ao", "aw", "ay", "eh", "er",
                                                 "ey", "ih", "iy", "ow", "oy", "uh", "uw"};
  return std::find(std::begin(kVowels), std::end(kVowels), name) != std::end(kVowels);
}

// The consonants before which American English tells AA and AO by no word ("dog" AO G and "frog"
// AA G, "long", "cloth", "boss", "off").
bool isClothConsonant(std::string_view sound) {
  return sound == "g" || sound == "ng" || sound == "f" || sound == "th" || sound == "s";
}

// The sounds of a rhyme as American English tells them apart, where the dictionary writes one
// sound two ways: a vowel before R ("hear" IY R and "fear" IH R; "poor" UW R and "tour" UH R;
// "rarity" EH R and "parity" AE R; "more" AO R), AA and AO before the consonants above, an ER
// after AY or AW ("higher" AY ER and "spire" AY R), an unstressed IY before a vowel ("alien"
// IY AH N and "Australian" Y AH N), an unstressed UH after Y but before no R, which the
// dictionary writes AH ("particular" Y AH L ER), and SH after N, which English says as CH
// ("mention" N SH AH N and "abstention" N CH AH N). When `reduced`, sounds that the
// dictionary writes both ways are also one: an unstressed UW after Y and before a consonant
// is AH ("contributed" Y UW T and "attributed" Y AH T), and a stressed IY, AY, AW or UW and a
// reduced vowel before a last L are one syllable; without it, that UW is a full vowel that
// may stand for a stress, and the reduced vowel is a syllable that another word's may end.
std::vector<std::string_view> spokenSounds(std::string_view rhyme, bool reduced) {
  std::vector<std::string_view> sounds;
  std::size_t yAt = std::string_view::npos;  // where the last Y is, or the sound it joined
  while (!rhyme.empty()) {
    const std::size_t blank = rhyme.find(' ');
    const std::string_view sound = rhyme.substr(0, blank);
    rhyme.remove_prefix(blank == std::string_view::npos ? rhyme.size() : blank + 1);
    // After the stressed vowel, T and a Y are CH ("celestial" S T Y and S CH AH L), a Y after
    // CH, JH, SH or ZH is no sound ("perjure" JH Y and "injure" JH ER), and an unstressed "your"
    // is ER ("accurate" K Y ER).
    const std::string_view before = sounds.size() > 1 ? sounds.back() : std::string_view();
    const bool afterY = yAt + 2 == sounds.size();  // the sound before is the vowel after a Y
    if (sound == "y" && !before.empty()) {
      yAt = sounds.size();
      if (before == "t") sounds.back() = "ch";
      const std::string_view joined = sounds.back();
      if (joined == "ch" || joined == "jh" || joined == "sh" || joined == "zh") {
        yAt = sounds.size() - 1;
        continue;
      }
    }
    if (sound == "r" && afterY && (before == "uh" || before == "uw")) {
      sounds.back() = "er";
      continue;
    }
    sounds.push_back(sound);
  }
  // A stressed IY, AY, AW or UW and a reduced vowel before a last L (but for a Z, D or the
  // IY of -ly) are one syllable, which the dictionary writes both ways ("trial" AY AH L and
  // AY L; "ideal" IY AH L and IY L).
  const std::size_t end =
      sounds.size() > 3 && (sounds[3] == "z" || sounds[3] == "d" || sounds[3] == "iy") ? 4 : 3;
  if (reduced && sounds.size() == end && sounds[1] == "ah" && sounds[2] == "l" &&
      (sounds[0] == "iy" || sounds[0] == "ay" || sounds[0] == "aw" || sounds[0] == "uw")) {
    sounds.erase(sounds.begin() + 1);
  }
  for (std::size_t s = 0; s < sounds.size(); ++s) {
    const bool beforeR = s + 1 < sounds.size() && sounds[s + 1] == "r";
    const std::string_view sound = sounds[s];
    if (beforeR && sound == "iy") sounds[s] = "ih";
    if (beforeR && sound == "uw") sounds[s] = "uh";
    if (beforeR && (sound == "ey" || sound == "ae")) sounds[s] = "eh";
    if (beforeR && sound == "ow") sounds[s] = "ao";
    if (sound == "aa" && s + 1 < sounds.size() && isClothConsonant(sounds[s + 1])) {
      sounds[s] = "ao";
    }
    if (sound == "er" && s > 0 && (sounds[s - 1] == "ay" || sounds[s - 1] == "aw")) sounds[s] = "r";
    if (sound == "iy" && s > 0 && s + 1 < sounds.size() && isVowelName(sounds[s + 1])) {
      sounds[s] = "y";
    }
    if (sound == "uh" && s > 0 && sounds[s - 1] == "y" && !beforeR) sounds[s] = "ah";
    if (reduced && sound == "uw" && s > 0 && sounds[s - 1] == "y" && s + 1 < sounds.size() &&
        !isVowelName(sounds[s + 1])) {
      sounds[s] = "ah";
    }
    if (sound == "sh" && s > 0 && sounds[s - 1] == "n") sounds[s] = "ch";
    // The dictionary writes the i of -ily reduced ("happily" AH L IY), never IY L IY.
    if (sound == "iy" && s > 0 && s + 3 == sounds.size() && sounds[s + 1] == "l" &&
        sounds[s + 2] == "iy") {
      sounds[s] = "ah";
    }
  }
  return sounds;
}

}  // namespace

bool soundsRhyme(std::string_view a, std::string_view b) {
  std::vector<std::string_view> x = spokenSounds(a, false);
  std::vector<std::string_view> y = spokenSounds(b, false);
  if (x.empty() || y.empty()) return false;
  if (x == y) return true;
  if (spokenSounds(a, true) == spokenSounds(b, true)) return true;
  if (x.size() > y.size()) std::swap(x, y);
  // `y` is the longer: it must end in all of `x`, where an unstressed vowel of `y` stands for
  // the stressed one of `x`.
  if (!std::equal(x.begin(), x.end(), y.end() - static_cast<std::ptrdiff_t>(x.size()))) {
    return false;
  }
  const std::string_view vowel = x.front();
  // The reduced vowels, and the Y of "happy", stand for no stress.
  if (vowel == "ah" || vowel == "er" || vowel == "iy") return false;
  // The vowel must close on a consonant more than an inflection's ("windows", "goes").
  std::size_t end = x.size();
  if (end == 1) return false;
  if (end == 2 && (x[1] == "s" || x[1] == "z" || x[1] == "d")) return false;
  // The dictionary writes a reduced vowel before a last L or N as a short one too ("yokel" EH L,
  // "woodsman" AE N).
  if (end == 3 && (x[2] == "s" || x[2] == "z" || x[2] == "d")) end = 2;
  return !(end == 2 && (x[1] == "l" || x[1] == "n") &&
           (vowel == "eh" || vowel == "ae" || vowel == "aa"));
}

RhymeMatch Prosody::rhymeOf(std::string_view a, std::string_view b) {
  // The last written word that is spoken, found as a line's words are ('nough).
  const auto last = [](const std::vector<WrittenWord>& words) -> const WrittenWord* {
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
      if (!word->spoken().empty()) return &*word;
    }
    return nullptr;
  };
  const std::vector<WrittenWord> wordsA = writtenWords(a);
  const std::vector<WrittenWord> wordsB = writtenWords(b);
  const WrittenWord* lastA = last(wordsA);
  const WrittenWord* lastB = last(wordsB);
  if (lastA == nullptr || lastB == nullptr) return {};
  const std::vector<Pronunciation> saidA = readings(*lastA, lastA->spoken().back()).readings;
  const std::vector<Pronunciation>& saidB = readings(*lastB, lastB->spoken().back()).readings;
  for (const Pronunciation& x : saidA) {
    for (const Pronunciation& y : saidB) {
      if (soundsRhyme(x.rhyme, y.rhyme)) return {true, x.rhyme, y.rhyme};
    }
  }
  return {false, saidA.front().rhyme, saidB.front().rhyme};
}

}  // namespace poem
