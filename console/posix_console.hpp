// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <streambuf>

#include "console/console.hpp"
#include "console/pipe_peek.hpp"

namespace poem {

// Sleeps until the whole time has passed, resuming after interruptions; an ending signal
// (console/posix_signals.hpp) ends the sleep, and one that came before it leaves no sleep.
class PosixSleeper : public Sleeper {
 public:
  void sleepSeconds(int seconds) override;
};

// Standard input for the console, read so that a program started in this one's place finds every
// line not yet answered here. A regular file and a terminal (which hands over one line per read)
// are read in blocks. A pipe is looked into in blocks where the system can (PipePeek), and only
// what has been taken from the buffer is taken from the pipe: before each further look and at the
// hand-over. Anything else, and a pipe elsewhere, is read a byte at a time, since what is read
// from it cannot be given back. What a block holds is handed out a line at a time. Once an ending
// signal has arrived (console/posix_signals.hpp) it reads nothing more and hands out no further
// line of a block it holds, so that no answer read in before the signal is acted on after it: a
// wait for a terminal's or a pipe's next bytes ends at the signal, and a terminal found hung up
// at the end of its input counts as SIGHUP.
class StandardInputBuffer : public std::streambuf {
 public:
  explicit StandardInputBuffer(int fd);
  // Hands over (sync), so that what runs after this program on the same input finds the rest.
  ~StandardInputBuffer() override;

 protected:
  int_type underflow() override;
  // The hand-over: a regular file's offset moves back to the first byte not yet taken from the
  // buffer, and a pipe gives up just the bytes taken; the buffer is then empty. Returns -1 when
  // that fails.
  int sync() override;

 private:
  // Takes from the pipe the first `count` bytes, which were looked at and handed out.
  bool takeFromPipe(std::ptrdiff_t count);

  // Hands out the next line of the block: the get area then ends after its newline, or at end_.
  void handOutLine();

  int fd_;
  bool seekable_ = false;
  bool terminal_ = false;
  std::size_t blockSize_ = 1;
  std::optional<PipePeek> pipe_;
  char buffer_[1 << 14];
  char* end_ = buffer_;  // the end of the block read; the get area ends at or before it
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
  char buffer_[1 << 14];
};

}  // namespace poem
