// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/editline_reader.hpp"

#include <histedit.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <stdexcept>

#include "console/editline_library.hpp"
#include "console/posix_signals.hpp"
#include "console/terminal_stops.hpp"
#include "console/visible_text.hpp"

namespace poem {

namespace {

// libedit's calls; a reader is made only where they could be loaded.
const EditlineLibrary& lib() { return *editlineLibrary(); }

// History entries kept: far more answers than a session gives.
constexpr std::size_t kHistorySize = 500;

// The editor's keys reach libedit as characters of the C1 range, which TerminalKeys never gives
// as text; each is bound to the libedit function that does what the key asks.
struct Binding {
  EditKey key;
  const wchar_t* function;
};

constexpr Binding kBindings[] = {
    {EditKey::Enter, L"ed-newline"},
    {EditKey::Backspace, L"em-delete-prev-char"},
    {EditKey::Delete, L"poem-delete-next"},
    {EditKey::DeleteOrEnd, L"poem-delete-or-end"},
    {EditKey::Left, L"ed-prev-char"},
    {EditKey::Right, L"ed-next-char"},
    {EditKey::Home, L"ed-move-to-beg"},
    {EditKey::End, L"ed-move-to-end"},
    {EditKey::WordLeft, L"ed-prev-word"},
    {EditKey::WordRight, L"em-next-word"},
    {EditKey::KillToEnd, L"ed-kill-line"},
    {EditKey::KillToStart, L"vi-kill-line-prev"},
    {EditKey::DeleteWordBack, L"ed-delete-prev-word"},
    {EditKey::DeleteWordForward, L"em-delete-next-word"},
    {EditKey::Yank, L"em-yank"},
    {EditKey::Transpose, L"ed-transpose-chars"},
    {EditKey::HistoryUp, L"ed-prev-history"},
    {EditKey::HistoryDown, L"ed-next-history"},
};

wchar_t slotOf(EditKey key) {
  for (std::size_t i = 0; i < std::size(kBindings); ++i) {
    if (kBindings[i].key == key) return static_cast<wchar_t>(0x80 + i);
  }
  return 0;
}

void appendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xc0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xe0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    text += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    text += static_cast<char>(0xf0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    text += static_cast<char>(0x80 | (c & 0x3f));
  }
}

}  // namespace

std::string answerText(const wchar_t* line, std::size_t length) {
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<char32_t>(line[i]);
    if (!isUnicodeScalar(c) || isControlButTab(c)) continue;
    const std::size_t before = text.size();
    appendUtf8(text, c);
    if (text.size() > kLineLimit) {
      text.resize(before);
      break;
    }
  }
  return text;
}

std::wstring wideText(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character c = firstCharacter(text.substr(i));
    wide += c.length > 0 ? static_cast<wchar_t>(c.code) : L'\xfffd';
    i += c.length > 0 ? c.length : 1;
  }
  return wide;
}

void EditlineReader::useLocaleCharacters() {
  // A locale the environment names but the system lacks leaves the "C" locale, and so ASCII.
  const bool set = std::setlocale(LC_CTYPE, "") != nullptr;
  if (!set || std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
    // Without C.UTF-8 as well the characters stay ASCII, which the reader also handles.
    static_cast<void>(std::setlocale(LC_CTYPE, "C.UTF-8"));
  }
}

bool EditlineReader::available() { return editlineLibrary() != nullptr; }

EditlineReader::EditlineReader(const char* programName, std::FILE* in, std::FILE* out,
                               std::FILE* errors)
    : in_(in), out_(out) {
  if (!available()) throw std::runtime_error("the line editor's library could not be loaded");
  el_ = lib().init(programName, in, out, errors);
  history_ = lib().historyInit();
  if (el_ == nullptr || history_ == nullptr) {
    if (el_ != nullptr) lib().end(el_);
    if (history_ != nullptr) lib().historyEnd(history_);
    throw std::runtime_error("the line editor could not be set up");
  }
  HistEventW event;
  lib().history(history_, &event, H_SETSIZE, static_cast<int>(kHistorySize + 1));
  lib().set(el_, EL_CLIENTDATA, this);
  lib().set(el_, EL_EDITOR, L"emacs");
  lib().set(el_, EL_SIGNAL, 0);
  lib().set(el_, EL_HIST, lib().history, history_);
  lib().set(el_, EL_PROMPT, &EditlineReader::promptOf);
  lib().set(el_, EL_GETCFN, &EditlineReader::readCharacter);
  bindKeys();
}

EditlineReader::~EditlineReader() {
  lib().end(el_);
  lib().historyEnd(history_);
}

void EditlineReader::bindKeys() {
  lib().set(el_, EL_ADDFN, L"poem-delete-or-end", L"End of input on an empty line, else delete",
          &EditlineReader::deleteOrEnd);
  lib().set(el_, EL_ADDFN, L"poem-delete-next", L"Delete the character under the cursor",
          &EditlineReader::deleteNext);
  for (const Binding& binding : kBindings) {
    const wchar_t key[] = {slotOf(binding.key), 0};
    lib().set(el_, EL_BIND, key, binding.function, nullptr);
  }
  // Text beyond ASCII below U+0100 shares its codes with libedit's Meta keys: it is inserted.
  for (wchar_t c = 0xa0; c <= 0xff; ++c) {
    const wchar_t key[] = {c, 0};
    lib().set(el_, EL_BIND, key, L"ed-insert", nullptr);
  }
}

EditlineReader& EditlineReader::of(editline* el) {
  void* reader = nullptr;
  lib().get(el, EL_CLIENTDATA, &reader);
  return *static_cast<EditlineReader*>(reader);
}

int EditlineReader::readCharacter(editline* el, wchar_t* character) {
  EditlineReader& reader = of(el);
  const int fd = fileno(reader.in_);
  for (;;) {
    if (!awaitInput(fd, &continuedAfterStop())) {
      reader.interrupted_ = true;
      const LineInfoW* line = lib().line(el);
      reader.typed_ = answerText(line->buffer, static_cast<std::size_t>(line->lastchar - line->buffer));
      errno = EINTR;
      return -1;
    }
    // Back from a stop, after the shell has written its lines: the prompt and the line so far
    // are drawn again at once where the cursor now stands, and the wait for a key goes on.
    if (continuedAfterStop() != 0) {
      continuedAfterStop() = 0;
      lib().set(el, EL_REFRESH);
      continue;
    }
    unsigned char byte = 0;
    const ssize_t count = ::read(fd, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // The editor's mode reads Ctrl-D as a key: the end of the input is the terminal's end.
      if (terminalHungUp(fd)) noteHangUp();
      return count == 0 ? 0 : -1;
    }
    KeyPress press;
    if (!reader.keys_.feed(byte, press) || press.key == EditKey::Nothing) continue;
    *character = press.key == EditKey::Insert ? static_cast<wchar_t>(press.code)
                                              : slotOf(press.key);
    return 1;
  }
}

wchar_t* EditlineReader::promptOf(editline* el) { return of(el).prompt_.data(); }

unsigned char EditlineReader::deleteOrEnd(editline* el, int key) {
  const LineInfoW* line = lib().line(el);
  if (line->buffer == line->lastchar) return CC_EOF;
  return deleteNext(el, key);
}

unsigned char EditlineReader::deleteNext(editline* el, int) {
  const LineInfoW* line = lib().line(el);
  if (line->cursor == line->lastchar) return CC_NORM;
  lib().cursor(el, 1);
  lib().deleteString(el, 1);
  return CC_REFRESH;
}

void EditlineReader::loadHistory() {
  HistEventW event;
  lib().history(history_, &event, H_CLEAR);
  for (const std::wstring& answer : answers_) lib().history(history_, &event, H_ENTER, answer.c_str());
  if (offered_ && (answers_.empty() || answers_.back() != *offered_)) {
    lib().history(history_, &event, H_ENTER, offered_->c_str());
  }
  offered_.reset();
}

void EditlineReader::offerHistory(std::string_view text) { offered_ = wideText(text); }

bool EditlineReader::readLine(std::string_view prompt, std::string& answer) {
  prompt_ = wideText(prompt);
  loadHistory();
  // The editor draws the prompt from the first column, over what stands there already. A
  // terminal that cannot be written to shows in the editor's own writes and reads.
  static_cast<void>(std::fputc('\r', out_));
  static_cast<void>(std::fflush(out_));
  int count = 0;
  interrupted_ = false;
  typed_.clear();
  const wchar_t* line = lib().gets(el_, &count);
  if (line == nullptr || count <= 0) {
    // A signal leaves the row half typed: what is written next starts on a row of its own.
    if (interrupted_) {
      static_cast<void>(std::fputc('\n', out_));
      static_cast<void>(std::fflush(out_));
    }
    return false;
  }
  std::size_t length = static_cast<std::size_t>(count);
  if (line[length - 1] == L'\n') --length;
  answer = answerText(line, length);
  std::wstring entry = wideText(answer);
  if (!entry.empty() && (answers_.empty() || answers_.back() != entry)) {
    answers_.push_back(std::move(entry));
    if (answers_.size() > kHistorySize) answers_.pop_front();
  }
  return true;
}

}  // namespace poem
