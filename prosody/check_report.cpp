// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/check_report.hpp"

#include <cstdio>

#include "console/visible_text.hpp"

namespace poem {

namespace {

// Writes the findings of a check run to a stream as text, CSV or JSON. The calls go begin, then
// add for each poem, then end: begin writes the CSV header or the opening bracket, add counts the
// poem and writes its record, and end closes the JSON array or writes the text summary. The tally
// is the state they share, and it also decides the comma before a JSON object and whether a
// summary follows. A JSON record is built from the inside out, words within lines within the poem,
// with text from the poem passing through jsonString.
const char* sourceName(WordSource source) {
  switch (source) {
    case WordSource::Dictionary:
      return "dictionary";
    case WordSource::Derived:
      return "derived";
    case WordSource::Made:
      return "made";
    case WordSource::Guessed:
      return "guessed";
    case WordSource::Numeral:
      break;
  }
  return "numeral";
}

// The first part is known by its address, not its value, so empty or repeated parts still get
// their separator. No parts give an empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string text;
  for (const std::string& part : parts) {
    if (&part != &parts.front()) text += between;
    text += part;
  }
  return text;
}

// The items must be JSON already; nothing is quoted or escaped here.
std::string jsonArray(const std::vector<std::string>& items) {
  return "[" + joined(items, ", ") + "]";
}

std::string jsonWord(const CountedWord& word) {
  std::vector<std::string> counts;
  for (int c : word.syllables) counts.push_back(std::to_string(c));
  std::string json = "{\"word\": " + jsonString(word.word) + ", \"syllables\": " +
                     jsonArray(counts);
  // With a single reading the count taken is the one in "syllables", so "counted" is written only
  // when there was a choice.
  if (counts.size() > 1) json += ", \"counted\": " + std::to_string(word.counted);
  json += std::string(", \"source\": \"") + sourceName(word.source) + "\"";
  if (!word.note.empty()) json += ", \"note\": " + jsonString(word.note);
  return json + "}";
}

// A line of the poem on a line of its own, each of its words on one more.
std::string jsonLine(const CountedLine& line) {
  std::string json = "{\"text\": " + jsonString(line.text) +
                     ", \"syllables\": " + std::to_string(line.syllables);
  if (line.target > 0) json += ", \"target\": " + std::to_string(line.target);
  std::vector<std::string> words;
  for (const CountedWord& word : line.words) words.push_back("\n      " + jsonWord(word));
  return json + ", \"words\": [" + joined(words, ",") + "]}";
}

std::string jsonPoem(const PoemCheck& check) {
  std::vector<std::string> problems;
  for (const std::string& problem : check.problems) problems.push_back(jsonString(problem));
  std::string json = "{\"file\": " + jsonString(check.file) + ", \"form\": \"" +
                     formName(check.form) + "\", \"verdict\": \"" + csvVerdict(check.outcome) +
                     "\"";
  if (!check.counts.empty()) json += ", \"counts\": " + jsonString(check.counts);
  json += ",\n   \"problems\": " + jsonArray(problems);
  // An unreadable poem has no "lines" member at all, while any other outcome has one, if only an
  // empty array.
  if (check.outcome != PoemCheck::Outcome::Unreadable) {
    std::vector<std::string> lines;
    for (const CountedLine& line : check.lines) lines.push_back("\n    " + jsonLine(line));
    json += ",\n   \"lines\": [" + joined(lines, ",") + "]";
  }
  return json + "}";
}

std::string plural(std::size_t count, const char* one, const char* more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

}  // namespace

const char* csvVerdict(PoemCheck::Outcome outcome) {
  switch (outcome) {
    case PoemCheck::Outcome::Keeps:
      return "ok";
    case PoemCheck::Outcome::DoesNot:
      return "not";
    case PoemCheck::Outcome::Unreadable:
      break;
  }
  return "unreadable";
}

std::string csvField(std::string_view field) {
  // These are the characters that would end a field or row early. For example, say "hi" becomes
  // "say ""hi""" with its outer quotes.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t at = 0; at < text.size();) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and miss
    // the test below.
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      const std::size_t length = firstCharacter(text.substr(at)).length;
      if (length == 0) {
        // These three bytes are U+FFFD in UTF-8. Only one byte is skipped, so the next one gets
        // its own chance to start a character.
        json += "\xEF\xBF\xBD";
        ++at;
      } else {
        json.append(text, at, length);
        at += length;
      }
      continue;
    }
    ++at;
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c == '\n') {
      json += "\\n";
    } else if (c == '\r') {
      json += "\\r";
    } else if (c == '\t') {
      json += "\\t";
    } else if (c < 0x20) {
      char escape[8];
      static_cast<void>(std::snprintf(escape, sizeof escape, "\\u%04x", c));  // six bytes, NUL
      json += escape;
    } else {
      json += static_cast<char>(c);
    }
  }
  return json + "\"";
}

std::string summaryLine(const CheckTally& tally) {
  std::string line = plural(tally.keep + tally.doNot + tally.unreadable, "poem", "poems") + ": " +
                     plural(tally.keep, "keeps the form", "keep the form");
  // Parts that count 0 are left out, as in "4 poems: 3 keep the form, 1 does not".
  if (tally.doNot > 0) line += ", " + plural(tally.doNot, "does not", "do not");
  if (tally.unreadable > 0) line += ", " + std::to_string(tally.unreadable) + " could not be read";
  return line;
}

bool CheckReport::begin() {
  if (format_ == ReportFormat::Csv) out_ << "file,form,verdict,counts,problems\r\n";
  if (format_ == ReportFormat::Json) out_ << "[";
  return static_cast<bool>(out_);
}

bool CheckReport::add(const PoemCheck& check) {
  // This must be read before the switch counts the poem, or no poem would ever be the first.
  const bool first = tally_.keep + tally_.doNot + tally_.unreadable == 0;
  switch (check.outcome) {
    case PoemCheck::Outcome::Keeps:
      ++tally_.keep;
      break;
    case PoemCheck::Outcome::DoesNot:
      ++tally_.doNot;
      break;
    case PoemCheck::Outcome::Unreadable:
      ++tally_.unreadable;
      break;
  }
  switch (format_) {
    case ReportFormat::Text: {
      // The line break is added after visibleText has run, so it is not part of what that function
      // converts.
      std::string text = visibleText(check.file + ": " + check.verdict) + "\n";
      if (check.problemsBelow) {
        for (const std::string& problem : check.problems) {
          text += "  " + visibleText(problem) + "\n";
        }
      }
      if (explain_) {
        for (const std::string& step : check.working) text += "  " + visibleText(step) + "\n";
      }
      out_ << text;
      break;
    }
    case ReportFormat::Csv:
      // The problems are joined first and quoted as one field, so a comma or quote within any of
      // them cannot split the row.
      out_ << csvField(check.file) << ',' << formName(check.form) << ','
           << csvVerdict(check.outcome) << ',' << csvField(check.counts) << ','
           << csvField(joined(check.problems, "; ")) << "\r\n";
      break;
    case ReportFormat::Json:
      // The separator goes before each object, as add cannot know whether another poem follows;
      // this leaves no comma after the last.
      out_ << (first ? "\n  " : ",\n  ") << jsonPoem(check);
      break;
  }
  return static_cast<bool>(out_);
}

bool CheckReport::end() {
  const std::size_t poems = tally_.keep + tally_.doNot + tally_.unreadable;
  if (format_ == ReportFormat::Text && poems > 1) out_ << summaryLine(tally_) << "\n";
  // Without poems, the bracket from begin and this one make "[]" on one line.
  if (format_ == ReportFormat::Json) out_ << (poems > 0 ? "\n]\n" : "]\n");
  // Flushing before the test lets a failure to write buffered output show in the result.
  return static_cast<bool>(out_.flush());
}

}  // namespace poem
