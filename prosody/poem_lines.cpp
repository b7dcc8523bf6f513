// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/poem_lines.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace poem {

namespace {

// Closes the descriptor when the reading ends, however it ends.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() { ::close(fd_); }
  // Two owners of one descriptor would close it twice, and the second close could hit a file
  // opened since under the same number.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void fail(int error) { throw UnreadablePoem(std::strerror(error)); }

[[noreturn]] void tooLong(std::size_t lineNumber) {
  throw UnreadablePoem("line " + std::to_string(lineNumber) + " is longer than " +
                       std::to_string(kLongestPoemLine) + " bytes");
}

// Ends `line` as the next of `lines`, without its CR when it ended in LF.
void endLine(std::string& line, bool endedByNewline, std::vector<std::string>& lines) {
  if (endedByNewline && !line.empty() && line.back() == '\r') line.pop_back();
  // Each line is stored, blank ones too, so the number of lines so far plus one is the line's
  // number in the file.
  if (line.size() > kLongestPoemLine) tooLong(lines.size() + 1);
  lines.push_back(std::move(line));
  // A moved-from string has no promised content; the next line must start empty.
  line.clear();
}

}  // namespace

// Gives exactly the first `count` lines or throws. What follows them is not checked, and a `count`
// of 0 returns no lines without a read.
std::vector<std::string> readPoemLines(const std::string& path, std::size_t count) {
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open; the type is then checked on
  // the descriptor itself, so it is that of the file being read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fail(errno);
  // Made before the first check that can throw, so each failure below closes the descriptor.
  const OpenFile file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) fail(errno);
  if (S_ISDIR(status.st_mode)) throw UnreadablePoem("it is a directory");
  if (!S_ISREG(status.st_mode)) throw UnreadablePoem("it is not a regular file");

  std::vector<std::string> lines;
  std::string line;
  char buffer[1 << 14];
  bool atEnd = false;
  while (lines.size() < count && !atEnd) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    atEnd = got == 0;
    const char* at = buffer;
    const char* const end = buffer + got;
    while (at < end && lines.size() < count) {
      const auto left = static_cast<std::size_t>(end - at);
      const char* newline = static_cast<const char*>(std::memchr(at, '\n', left));
      line.append(at, newline != nullptr ? newline : end);
      // One byte more than the longest line may still be the CR of its end.
      if (line.size() > kLongestPoemLine + 1) tooLong(lines.size() + 1);
      // The line goes on in the next block; `line` keeps its start until then.
      if (newline == nullptr) break;
      endLine(line, true, lines);
      at = newline + 1;
    }
  }
  // A last line without its LF counts as a line and keeps a CR at its end.
  if (atEnd && !line.empty() && lines.size() < count) endLine(line, false, lines);
  if (lines.size() < count) {
    throw UnreadablePoem("it ends after " + std::to_string(lines.size()) + " lines, the form has " +
                         std::to_string(count));
  }
  return lines;
}

}  // namespace poem
