#pragma once

#include <ostream>
#include <string_view>

namespace poem {

// Writes straight into the stream's buffer. The dialogue writes many short pieces, and a
// formatted insertion costs a sentry and a padding check for each; the bytes are the same.
// A failed write sets the stream's badbit; the next write is tried all the same.
inline void put(std::ostream& out, std::string_view text) {
  const auto size = static_cast<std::streamsize>(text.size());
  std::streambuf* buffer = out.rdbuf();
  if (buffer == nullptr || buffer->sputn(text.data(), size) != size) out.setstate(std::ios::badbit);
}

inline void put(std::ostream& out, char c) {
  std::streambuf* buffer = out.rdbuf();
  if (buffer == nullptr || std::ostream::traits_type::eq_int_type(
                               buffer->sputc(c), std::ostream::traits_type::eof())) {
    out.setstate(std::ios::badbit);
  }
}

}  // namespace poem
