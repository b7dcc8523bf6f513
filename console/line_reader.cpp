#include "console/line_reader.hpp"

#include <istream>

#include "console/stream_writes.hpp"
#include "console/visible_text.hpp"

namespace poem {

bool readAnswerLine(std::istream& in, std::string& line) {
  using Traits = std::istream::traits_type;
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return false;
  // One byte more than a line keeps, for a carriage return that ends the line right there.
  const std::size_t keep = kLineLimit + 1;
  bool begun = false;
  bool cut = false;
  // Bytes are gathered in `held` and kept a run at a time.
  char held[256];
  std::size_t count = 0;
  const auto keepHeld = [&] {
    const std::size_t room = keep - line.size();
    if (count > room) cut = true;
    line.append(held, count < room ? count : room);
    count = 0;
  };
  for (;;) {
    const Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      if (!begun) return false;
      break;
    }
    begun = true;
    if (Traits::to_char_type(c) == '\n') break;
    held[count++] = Traits::to_char_type(c);
    if (count == sizeof held) keepHeld();
  }
  keepHeld();
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kLineLimit) line.resize(kLineLimit);
  return true;
}

StreamLineReader::StreamLineReader(std::istream& in, std::ostream& out, bool echo,
                                   bool visibleEcho)
    : in_(in), out_(out), echo_(echo), visibleEcho_(visibleEcho) {}

std::optional<std::string> StreamLineReader::readLine(std::string_view prompt) {
  put(out_, prompt);
  flush(out_);
  if (!readAnswerLine(in_, line_)) return std::nullopt;
  if (echo_) {
    if (visibleEcho_ && needsVisibleForm(line_)) {
      put(out_, visibleText(line_));
    } else {
      put(out_, line_);
    }
    put(out_, '\n');
  }
  return line_;
}

void StreamLineReader::handOver() {
  if (in_.rdbuf() != nullptr) in_.rdbuf()->pubsync();
}

}  // namespace poem
