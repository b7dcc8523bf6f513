// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/checker.hpp"

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "prosody/poem_lines.hpp"

namespace poem {

namespace {

constexpr std::array<int, 3> kHaikuTargets = {5, 7, 5};
constexpr std::size_t kTrivolaLines = 11;
// The key word that each of lines 4 to 9 ends with: the rotation 312; 231.
constexpr std::array<int, 6> kRotation = {3, 1, 2, 2, 3, 1};

// The length of the mark that ends `word`, 0 when a letter or digit does.
std::size_t trailingMark(std::string_view word) {
  for (std::size_t length = 1; length <= 3 && length <= word.size(); ++length) {
    if (punctuationAt(word, word.size() - length) == length) return length;
  }
  return 0;
}

std::string_view withoutPunctuation(std::string_view word) {
  while (std::size_t length = punctuationAt(word, 0)) word.remove_prefix(length);
  while (std::size_t length = trailingMark(word)) word.remove_suffix(length);
  return word;
}

// The words of a trivola line: its blank-separated runs without the punctuation around them.
std::vector<std::string_view> lineWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view word = withoutPunctuation(line.substr(start, end - start));
    if (!word.empty()) words.push_back(word);
    at = end;
  }
  return words;
}

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

}  // namespace

InstalledProsody::InstalledProsody(const CheckerSources& sources)
    : dictionary_(PronouncingDictionary::load(sources.dictionaryPath)),
      pronouncer_([library = sources.espeakLibrary, data = sources.espeakData] {
        return openEspeak({.library = library, .data = data});
      }),
      prosody_(dictionary_, pronouncer_) {}

Verdict haikuVerdict(const std::vector<std::string>& lines, Prosody& prosody) {
  Verdict verdict{true, ""};
  for (std::size_t n = 0; n < kHaikuTargets.size(); ++n) {
    const int count = prosody.lineSyllables(lines.at(n), kHaikuTargets[n]);
    if (count != kHaikuTargets[n]) verdict.ok = false;
    if (n > 0) verdict.text += '-';
    verdict.text += std::to_string(count);
  }
  verdict.text += verdict.ok ? " ok" : " not 5-7-5";
  return verdict;
}

Verdict trivolaVerdict(const std::vector<std::string>& lines, Prosody& prosody) {
  std::array<std::vector<std::string_view>, kTrivolaLines> words;
  for (std::size_t n = 0; n < kTrivolaLines; ++n) words[n] = lineWords(lines.at(n));
  std::array<std::string_view, 4> key;  // key[1] to key[3]; empty when the line has no word
  std::string broken;
  const auto rule = [&broken](std::size_t line, const std::string& what) {
    broken += "\n  line " + std::to_string(line) + " should " + what;
  };
  for (std::size_t k = 1; k <= 3; ++k) {
    if (words[k - 1].empty()) {
      rule(k, "end with a word, key word " + std::to_string(k));
    } else {
      key[k] = words[k - 1].back();
    }
  }
  const auto endsWith = [&](std::size_t line, std::size_t k) {
    if (key[k].empty()) return;
    const std::vector<std::string_view>& w = words[line - 1];
    if (w.empty() || !sameWord(w.back(), key[k])) rule(line, "end with " + quoted(key[k]));
  };
  const auto holdsBeforeLast = [&](std::size_t line, std::size_t k) {
    if (key[k].empty()) return;
    const std::vector<std::string_view>& w = words[line - 1];
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
      if (sameWord(w[i], key[k])) return;
    }
    rule(line, "hold " + quoted(key[k]) + " before its last word");
  };
  for (std::size_t line = 4; line <= 9; ++line) endsWith(line, kRotation[line - 4]);
  holdsBeforeLast(10, 3);
  endsWith(10, 2);
  holdsBeforeLast(11, 1);
  if (!key[2].empty() && (words[10].empty() || !prosody.rhymes(words[10].back(), key[2]))) {
    rule(11, "end with a word that rhymes with " + quoted(key[2]));
  }
  if (broken.empty()) return {true, "ok"};
  return {false, "not the form" + broken};
}

int runCheck(CheckForm form, const std::vector<std::string>& files, std::ostream& out,
             std::ostream& err, const CheckerSources& sources) {
  const std::string program = form == CheckForm::Haiku ? "mizello" : "trivola";
  if (files.empty()) {
    err << "usage: " << program << " --check FILE...\n";
    return 2;
  }
  std::optional<InstalledProsody> installed;
  try {
    installed.emplace(sources);
  } catch (const std::runtime_error& error) {
    err << program << ": --check " << error.what() << '\n';
    return 2;
  }
  Prosody& prosody = installed->prosody();
  const std::size_t lineCount = form == CheckForm::Haiku ? kHaikuTargets.size() : kTrivolaLines;
  int status = 0;
  for (const std::string& file : files) {
    try {
      const std::vector<std::string> lines = readPoemLines(file, lineCount);
      const Verdict verdict =
          form == CheckForm::Haiku ? haikuVerdict(lines, prosody) : trivolaVerdict(lines, prosody);
      out << file << ": " << verdict.text << '\n';
      if (!verdict.ok && status == 0) status = 1;
    } catch (const UnreadablePoem& error) {
      out << file << ": cannot be read: " << error.what() << '\n';
      status = 2;
    } catch (const MissingPackage& missing) {
      out.flush();
      err << program << ": --check needs the Debian package " << missing.package() << " ("
          << missing.what() << ")\n";
      return 2;
    } catch (const SpeechLibraryFailure& failure) {
      out.flush();
      err << program << ": --check failed: " << failure.what() << '\n';
      return 2;
    }
  }
  out.flush();
  return status;
}

}  // namespace poem
