#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "console/console.hpp"

namespace poem {

// Sleeps with nanosleep, resuming after interruptions until the whole time has passed.
class PosixSleeper : public Sleeper {
 public:
  void sleepSeconds(int seconds) override;
};

// Standard input for the console, read so that a program started in this one's place finds every
// line not yet answered here. A regular file and a terminal (which hands over one line per read)
// are read in blocks; a pipe or anything else a byte at a time, since what is read from it cannot
// be given back.
class StandardInputBuffer : public std::streambuf {
 public:
  explicit StandardInputBuffer(int fd);

 protected:
  int_type underflow() override;
  // The hand-over: a regular file's offset moves back to the first byte not yet taken from the
  // buffer, which is then empty. A pipe's buffer holds nothing not taken.
  int sync() override;

 private:
  int fd_;
  bool seekable_ = false;
  std::size_t blockSize_ = 1;
  char buffer_[1 << 16];
};

// Standard output for the console: a buffer over a file descriptor that takes each piece with one
// copy and writes when it is full or flushed; a piece larger than the buffer is written directly.
// A failed write drops what was buffered and is reported to the stream.
class StandardOutputBuffer : public std::streambuf {
 public:
  explicit StandardOutputBuffer(int fd);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool drain();
  int fd_;
  char buffer_[1 << 16];
};

}  // namespace poem
