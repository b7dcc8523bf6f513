// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/line_reader.hpp"

#include <algorithm>
#include <istream>
#include <limits>

#include "console/stream_writes.hpp"
#include "console/visible_text.hpp"

namespace poem {

namespace {

// The get area of any stream buffer, reached as PutArea reaches the put area.
struct GetArea : std::streambuf {
  // The bytes the buffer holds and has not handed out yet (no more than gbump can take at once).
  static std::string_view ahead(std::streambuf& buffer) {
    char* const next = (buffer.*&GetArea::gptr)();
    const auto held = static_cast<std::size_t>((buffer.*&GetArea::egptr)() - next);
    return {next, std::min<std::size_t>(held, std::numeric_limits<int>::max())};
  }
  // Hands out the first `count` of them.
  static void take(std::streambuf& buffer, std::size_t count) {
    (buffer.*&GetArea::gbump)(static_cast<int>(count));
  }
};

}  // namespace

bool readAnswerLine(std::istream& in, std::string& line, bool* ended) {
  using Traits = std::istream::traits_type;
  line.clear();
  bool newline = false;
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return false;
  // One byte more than a line keeps, for a carriage return that ends the line right there.
  const std::size_t keep = kLineLimit + 1;
  bool begun = false;
  bool cut = false;
  const auto keepRun = [&](std::string_view run) {
    const std::size_t room = keep - line.size();
    if (run.size() > room) cut = true;
    line.append(run.substr(0, room));
  };
  // The line is found a run of the buffer's bytes at a time; a buffer that holds none refills,
  // and one that keeps no get area at all hands out a byte at a time.
  for (;;) {
    std::string_view ahead = GetArea::ahead(*buffer);
    if (ahead.empty()) {
      const Traits::int_type c = buffer->sgetc();
      if (Traits::eq_int_type(c, Traits::eof())) {
        if (!begun) return false;
        break;
      }
      begun = true;
      ahead = GetArea::ahead(*buffer);
      if (ahead.empty()) {
        buffer->sbumpc();
        const char byte = Traits::to_char_type(c);
        if (byte == '\n') {
          newline = true;
          break;
        }
        keepRun({&byte, 1});
        continue;
      }
    }
    begun = true;
    const std::size_t end = ahead.find('\n');
    keepRun(ahead.substr(0, end));
    GetArea::take(*buffer, end == std::string_view::npos ? ahead.size() : end + 1);
    if (end != std::string_view::npos) {
      newline = true;
      break;
    }
  }
  if (ended != nullptr) *ended = newline;
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kLineLimit) line.resize(kLineLimit);
  return true;
}

StreamLineReader::StreamLineReader(std::istream& in, std::ostream& out, bool echo,
                                   bool visibleEcho,
                                   const volatile std::sig_atomic_t* endingSignal)
    : in_(in), out_(out), echo_(echo), visibleEcho_(visibleEcho), endingSignal_(endingSignal) {}

bool StreamLineReader::readLine(std::string_view prompt, std::string& line) {
  put(out_, prompt);
  flush(out_);
  typed_.clear();
  bool ended = false;
  if (!readAnswerLine(in_, line, &ended)) return false;
  if (!ended && endingSignal_ != nullptr && *endingSignal_ != 0) {
    typed_ = line;
    return false;
  }
  if (echo_) {
    std::string scratch;
    putLine(out_, visibleEcho_ ? visibleForm(line, scratch) : line);
  }
  return true;
}

void StreamLineReader::handOver() {
  if (in_.rdbuf() != nullptr) in_.rdbuf()->pubsync();
}

}  // namespace poem
