#include "console/line_reader.hpp"

#include <istream>

#include "console/stream_writes.hpp"

namespace poem {

StreamLineReader::StreamLineReader(std::istream& in, std::ostream& out, bool echo)
    : in_(in), out_(out), echo_(echo) {}

std::optional<std::string> StreamLineReader::readLine(std::string_view prompt) {
  put(out_, prompt);
  out_.flush();
  if (!std::getline(in_, line_)) return std::nullopt;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (echo_) {
    put(out_, line_);
    put(out_, '\n');
  }
  return line_;
}

void StreamLineReader::handOver() {
  if (in_.rdbuf() != nullptr) in_.rdbuf()->pubsync();
}

}  // namespace poem
