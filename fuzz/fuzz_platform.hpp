// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "console/console.hpp"
#include "testing/doubles.hpp"
#include "workbench/workbench.hpp"

namespace poem::fuzzing {

// A stream buffer that accepts every byte and keeps none: the stream stays good, so every
// output path runs as it would on a terminal, without the transcript filling memory.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A stream buffer that reads straight from the fuzzer's bytes, without copying them.
class BytesBuffer : public std::streambuf {
 public:
  BytesBuffer(const std::uint8_t* data, std::size_t size) {
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }
};

// One whole run's platform: the typed input is the fuzzer's bytes, the transcript is thrown
// away, and the directory, printer, program starter and sleeper are the test doubles. The input
// counts as a terminal's, so that its end rescues an unsaved poem; the directory starts with a
// poem T (eleven lines, with an older kept copy) and a rescue file, for filing over, retrieving
// and rescuing beside them.
struct FuzzPlatform {
  FuzzPlatform(const std::uint8_t* data, std::size_t size)
      : input(data, size), in(&input), out(&output),
        streams(in, out, sleeper, nullptr, false, true), console(streams.console) {
    std::string eleven;
    for (int n = 1; n <= 11; ++n) eleven += "line " + std::to_string(n) + "\r\n";
    directory.files = {{"T.POM", eleven}, {"T.POM~", "older\r\n"}, {"RESCUE.POM", "rescued\r\n"}};
  }

  WorkbenchServices services() { return {console, directory, printer, starter}; }

  // Aborts with a message when the directory holds a name that is not a plain name of the
  // current directory: the run wrote, or tried to write, outside it.
  void checkDirectory() const;

  BytesBuffer input;
  DiscardingBuffer output;
  std::istream in;
  std::ostream out;
  testing::FakeSleeper sleeper;
  StreamConsole streams;
  Console& console;
  testing::MemoryDirectory directory;
  testing::FakePrinter printer;
  testing::FakeStarter starter;
};

}  // namespace poem::fuzzing
