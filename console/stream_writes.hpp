// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstring>
#include <ostream>
#include <span>
#include <string_view>

namespace poem {

// The put area of any stream buffer, which std::streambuf shows only to its own kind: a pointer to
// a protected member, formed through a class derived from it, may be applied to any stream buffer.
struct PutArea : std::streambuf {
  // Copies `text` straight into the put area of `buffer`, as that many sputc calls would, when it
  // has room for all of it; false otherwise. The dialogue's pieces are short, and this spares each
  // the virtual xsputn.
  static bool append(std::streambuf& buffer, std::string_view text) {
    if (text.empty()) return true;
    char* const next = (buffer.*&PutArea::pptr)();
    if (static_cast<std::size_t>((buffer.*&PutArea::epptr)() - next) < text.size()) return false;
    std::memcpy(next, text.data(), text.size());
    (buffer.*&PutArea::pbump)(static_cast<int>(text.size()));
    return true;
  }
  // As append, for `text` and a newline.
  static bool appendLine(std::streambuf& buffer, std::string_view text) {
    char* const next = (buffer.*&PutArea::pptr)();
    if (static_cast<std::size_t>((buffer.*&PutArea::epptr)() - next) <= text.size()) return false;
    if (!text.empty()) std::memcpy(next, text.data(), text.size());
    next[text.size()] = '\n';
    (buffer.*&PutArea::pbump)(static_cast<int>(text.size() + 1));
    return true;
  }
};

// Writes straight into the stream's buffer, into its put area where that has room. The dialogue
// writes many short pieces, and a formatted insertion costs a sentry and a padding check for
// each; the bytes are the same. A failed write sets the stream's badbit; the next write is tried
// all the same.
inline void put(std::ostream& out, std::string_view text) {
  const auto size = static_cast<std::streamsize>(text.size());
  std::streambuf* buffer = out.rdbuf();
  if (buffer != nullptr && PutArea::append(*buffer, text)) return;
  if (buffer == nullptr || buffer->sputn(text.data(), size) != size) out.setstate(std::ios::badbit);
}

inline void put(std::ostream& out, char c) {
  std::streambuf* buffer = out.rdbuf();
  if (buffer == nullptr || std::ostream::traits_type::eq_int_type(
                               buffer->sputc(c), std::ostream::traits_type::eof())) {
    out.setstate(std::ios::badbit);
  }
}

// put(out, text), then a newline.
inline void putLine(std::ostream& out, std::string_view text) {
  std::streambuf* buffer = out.rdbuf();
  if (buffer != nullptr && PutArea::appendLine(*buffer, text)) return;
  put(out, text);
  put(out, '\n');
}

// putLine(out, line) for each of `lines`, the stream's buffer fetched once for them all.
inline void putLines(std::ostream& out, std::span<const std::string_view> lines) {
  std::streambuf* const buffer = out.rdbuf();
  for (std::string_view line : lines) {
    if (buffer == nullptr || !PutArea::appendLine(*buffer, line)) putLine(out, line);
  }
}

// As out.flush(), without its sentry, since it comes before every read: what the stream holds
// is written out, and a failure sets the stream's badbit.
inline void flush(std::ostream& out) {
  std::streambuf* buffer = out.rdbuf();
  if (buffer == nullptr || buffer->pubsync() == -1) out.setstate(std::ios::badbit);
}

}  // namespace poem
