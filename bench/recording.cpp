// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/recording.hpp"

#include <fstream>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <unordered_map>

namespace poem::bench {

namespace {

// Collects the output and cuts it into chunks on demand.
class ChunkSink : public std::streambuf {
 public:
  explicit ChunkSink(Recording& recording) : recording_(recording) {}

  // Ends the current chunk and files it, then a wait of `seconds`.
  void wait(int seconds) {
    cut();
    recording_.order.push_back(kWaitEntry);
    recording_.order.push_back(static_cast<std::uint32_t>(seconds));
  }

  // Ends the current chunk and files it.
  void cut() {
    auto [found, added] = index_.try_emplace(current_, recording_.chunks.size());
    if (added) recording_.chunks.push_back(current_);
    recording_.order.push_back(static_cast<std::uint32_t>(found->second));
    recording_.bytes += current_.size();
    current_.clear();
  }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) current_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    current_.append(s, static_cast<std::size_t>(n));
    return n;
  }

 private:
  Recording& recording_;
  std::string current_;
  std::unordered_map<std::string, std::size_t> index_;
};

// Hands out the script one line at a time; every new line is a read, so it cuts the output.
class ScriptSource : public std::streambuf {
 public:
  ScriptSource(const Script& script, ChunkSink& sink) : script_(script), sink_(sink) {}

 protected:
  int_type underflow() override {
    if (next_ == script_.size()) return traits_type::eof();
    sink_.cut();
    line_ = script_[next_++];
    line_ += '\n';
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
  }

 private:
  const Script& script_;
  ChunkSink& sink_;
  std::size_t next_ = 0;
  std::string line_;
};

// Notes each wait in the recording instead of waiting.
class RecordedSleep : public Sleeper {
 public:
  explicit RecordedSleep(ChunkSink& sink) : sink_(sink) {}
  void sleepSeconds(int seconds) override { sink_.wait(seconds); }

 private:
  ChunkSink& sink_;
};

}  // namespace

Recording record(const Script& script, const std::function<void(Console&)>& dialogue) {
  Recording recording;
  ChunkSink sink(recording);
  ScriptSource source(script, sink);
  std::istream in(&source);
  std::ostream out(&sink);
  RecordedSleep sleeper(sink);
  StreamConsole streams(in, out, sleeper);
  try {
    dialogue(streams.console);
  } catch (const EndOfInput&) {
    // The script ran out: the run is over.
  }
  sink.cut();
  return recording;
}

void writePlan(const Recording& recording, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  auto put = [&out](std::uint32_t value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(static_cast<std::uint32_t>(recording.chunks.size()));
  for (const std::string& chunk : recording.chunks) {
    put(static_cast<std::uint32_t>(chunk.size()));
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  for (std::uint32_t index : recording.order) put(index);
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace poem::bench
