// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/posix_console.hpp"

#include "console/posix_signals.hpp"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace poem {

void PosixSleeper::sleepSeconds(int seconds) {
  if (seconds > 0) awaitTime(seconds);
}

StandardInputBuffer::StandardInputBuffer(int fd) : fd_(fd) {
  struct stat status {};
  if (fstat(fd, &status) == 0) {
    seekable_ = S_ISREG(status.st_mode);
    terminal_ = isatty(fd) == 1;
    if (seekable_ || terminal_) blockSize_ = sizeof buffer_;
    if (S_ISFIFO(status.st_mode)) pipe_.emplace();
    if (pipe_ && !pipe_->available()) pipe_.reset();
  }
  setg(buffer_, buffer_, buffer_);
}

StandardInputBuffer::~StandardInputBuffer() { StandardInputBuffer::sync(); }

bool StandardInputBuffer::takeFromPipe(std::ptrdiff_t count) {
  setg(buffer_, buffer_, buffer_);
  end_ = buffer_;
  while (count > 0) {
    const ssize_t taken = ::read(fd_, buffer_, static_cast<std::size_t>(count));
    if (taken < 0 && errno == EINTR) continue;
    if (taken <= 0) return false;
    count -= taken;
  }
  return true;
}

void StandardInputBuffer::handOutLine() {
  char* const from = egptr();
  char* const newline = std::find(from, end_, '\n');
  setg(eback(), from, newline == end_ ? end_ : newline + 1);
}

StandardInputBuffer::int_type StandardInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // An ending signal ends the input here, at the end of a line: the console then throws
  // Interrupted.
  const volatile std::sig_atomic_t& signal = *endingSignal();
  if (signal != 0) return traits_type::eof();
  if (egptr() < end_) {
    handOutLine();
    return traits_type::to_int_type(*gptr());
  }
  ssize_t count = -1;
  if (pipe_) {
    if (!takeFromPipe(egptr() - eback())) return traits_type::eof();
    if (!awaitInput(fd_)) return traits_type::eof();
    count = pipe_->peek(fd_, buffer_, sizeof buffer_);
    // A pipe that cannot be looked into is read a byte at a time from here on.
    if (count < 0) pipe_.reset();
  } else if (terminal_ && !awaitInput(fd_)) {
    return traits_type::eof();
  }
  if (!pipe_) {
    do {
      if (signal != 0) return traits_type::eof();
      count = ::read(fd_, buffer_, blockSize_);
    } while (count < 0 && errno == EINTR);
  }
  if (count <= 0 && terminal_ && terminalHungUp(fd_)) noteHangUp();
  if (count <= 0) return traits_type::eof();
  end_ = buffer_ + count;
  setg(buffer_, buffer_, buffer_);
  handOutLine();
  return traits_type::to_int_type(*gptr());
}

int StandardInputBuffer::sync() {
  if (pipe_) return takeFromPipe(gptr() - eback()) ? 0 : -1;
  const auto unread = end_ - gptr();
  if (seekable_ && unread > 0 && ::lseek(fd_, -static_cast<off_t>(unread), SEEK_CUR) >= 0) {
    setg(buffer_, buffer_, buffer_);
    end_ = buffer_;
  }
  return 0;
}

namespace {

// Writes all `size` bytes, resuming after interruptions and short writes, and waiting for room
// where the output does not wait itself; false on a failure. Once an ending signal has come, the
// output waits no more (see watchEndingSignals): what cannot go at once is dropped.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(fd, data, size);
    if (count > 0) {
      data += count;
      size -= static_cast<std::size_t>(count);
      continue;
    }
    if (*endingSignal() != 0) return false;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && awaitOutput(fd)) continue;
    return false;
  }
  return true;
}

}  // namespace

StandardOutputBuffer::StandardOutputBuffer(int fd) : fd_(fd) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

bool StandardOutputBuffer::drain() {
  const bool written = writeAll(fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_, buffer_ + sizeof buffer_);
  return written;
}

StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize StandardOutputBuffer::xsputn(const char* s, std::streamsize n) {
  if (n > epptr() - pptr()) {
    if (!drain()) return 0;
    if (n >= epptr() - pptr()) return writeAll(fd_, s, static_cast<std::size_t>(n)) ? n : 0;
  }
  traits_type::copy(pptr(), s, static_cast<std::size_t>(n));
  pbump(static_cast<int>(n));
  return n;
}

int StandardOutputBuffer::sync() { return drain() ? 0 : -1; }

}  // namespace poem
