#include "console/posix_console.hpp"

#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace poem {

void PosixSleeper::sleepSeconds(int seconds) {
  if (seconds <= 0) return;
  timespec remaining{seconds, 0};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

StandardInputBuffer::StandardInputBuffer(int fd) : fd_(fd) {
  struct stat status {};
  if (fstat(fd, &status) == 0) {
    seekable_ = S_ISREG(status.st_mode);
    if (seekable_ || isatty(fd) == 1) blockSize_ = sizeof buffer_;
  }
  setg(buffer_, buffer_, buffer_);
}

StandardInputBuffer::int_type StandardInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  ssize_t count;
  do {
    count = ::read(fd_, buffer_, blockSize_);
  } while (count < 0 && errno == EINTR);
  if (count <= 0) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + count);
  return traits_type::to_int_type(*gptr());
}

int StandardInputBuffer::sync() {
  const auto unread = egptr() - gptr();
  if (seekable_ && unread > 0 && ::lseek(fd_, -static_cast<off_t>(unread), SEEK_CUR) >= 0) {
    setg(buffer_, buffer_, buffer_);
  }
  return 0;
}

}  // namespace poem
