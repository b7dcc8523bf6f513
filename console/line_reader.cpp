#include "console/line_reader.hpp"

#include <istream>

#include "console/stream_writes.hpp"
#include "console/visible_text.hpp"

namespace poem {

StreamLineReader::StreamLineReader(std::istream& in, std::ostream& out, bool echo,
                                   bool visibleEcho)
    : in_(in), out_(out), echo_(echo), visibleEcho_(visibleEcho) {}

std::optional<std::string> StreamLineReader::readLine(std::string_view prompt) {
  put(out_, prompt);
  out_.flush();
  if (!std::getline(in_, line_)) return std::nullopt;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (echo_) {
    put(out_, visibleEcho_ && needsVisibleForm(line_) ? visibleText(line_) : line_);
    put(out_, '\n');
  }
  return line_;
}

void StreamLineReader::handOver() {
  if (in_.rdbuf() != nullptr) in_.rdbuf()->pubsync();
}

}  // namespace poem
