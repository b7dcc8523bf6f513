// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/poem_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "console/visible_text.hpp"

namespace poem {

namespace {

int openFile(const char* path, int flags) { return ::open(path, flags); }

[[noreturn]] void fail(int error) { throw UnreadablePoem(std::strerror(error), error); }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Room for this many lines is made at once: few poems hold more.
constexpr std::size_t kLinesOfMostPoems = 16;

// Closes the descriptor when the reading ends, however it ends.
class OpenFile {
 public:
  OpenFile(int fd, const PoemFileCalls& calls) : fd_(fd), calls_(calls) {}
  ~OpenFile() { calls_.close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

 private:
  int fd_;
  const PoemFileCalls& calls_;
};

// Takes a file's bytes as they come and keeps its poem lines.
class LineSplitter {
 public:
  void take(const char* at, const char* end) {
    while (at < end) {
      const auto left = static_cast<std::size_t>(end - at);
      const char* newline = static_cast<const char*>(std::memchr(at, '\n', left));
      if (newline == nullptr) {
        line_.append(at, end);
        // One byte more than the longest line may still be the CR of its end.
        if (line_.size() > kLongestPoemLine + 1) tooLong(number_ + 1);
        return;
      }
      if (line_.empty()) {
        endLine(std::string_view(at, static_cast<std::size_t>(newline - at)));
      } else {
        line_.append(at, newline);
        endLine(line_);
        line_.clear();
      }
      at = newline + 1;
    }
  }

  PoemText finish() {
    if (!line_.empty()) endLine(line_, false);
    return std::move(text_);
  }

 private:
  [[noreturn]] static void tooLong(std::size_t number) {
    throw UnreadablePoem("line " + std::to_string(number) + " is longer than " +
                         std::to_string(kLongestPoemLine) + " bytes");
  }

  // Ends the line `line`, the bytes before its LF (`ended`) or before the end of the file.
  void endLine(std::string_view line, bool ended = true) {
    ++number_;
    if (ended && line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kLongestPoemLine) tooLong(number_);
    if (number_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    for (std::size_t at = 0; at < line.size();) {
      // An ASCII byte but NUL is a character of its own.
      if (const auto c = static_cast<unsigned char>(line[at]); c != 0 && c < 0x80) {
        ++at;
        continue;
      }
      const std::size_t length = firstCharacter(line.substr(at)).length;
      if (length == 0 || line[at] == '\0') {
        throw UnreadablePoem("not UTF-8 text (line " + std::to_string(number_) + ")");
      }
      at += length;
    }
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
      if (text_.lines.empty()) text_.lines.reserve(kLinesOfMostPoems);
      if (text_.lines.size() < kKeptPoemLines) text_.lines.emplace_back(line);
      ++text_.count;
    }
  }

  PoemText text_;
  std::string line_;        // the start of a line whose end has not come yet
  std::size_t number_ = 0;  // of the lines ended so far, stanza breaks included
};

bool isPoemName(std::string_view name) {
  if (name.size() <= 4 || name.front() == '.') return false;
  std::string suffix(name.substr(name.size() - 4));
  for (char& c : suffix) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return suffix == ".POM";
}

std::string joined(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The type of the file a directory entry names, links not followed, as S_IFMT bits; 0 when the
// directory does not tell.
mode_t entryType(const dirent& entry) {
  return entry.d_type == DT_UNKNOWN ? 0 : DTTOIF(entry.d_type);
}

void walk(const std::string& folder, bool recursive, const PoemFileCalls& calls,
          std::vector<FolderEntry>& entries) {
  DIR* directory = calls.opendir(folder.c_str());
  if (directory == nullptr) fail(errno);
  std::vector<std::pair<std::string, mode_t>> names;
  errno = 0;
  while (const dirent* entry = calls.readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name, entryType(*entry));
    errno = 0;
  }
  const int error = errno;
  calls.closedir(directory);
  if (error != 0) fail(error);
  std::sort(names.begin(), names.end());
  for (const auto& [name, listed] : names) {
    const std::string path = joined(folder, name);
    mode_t type = listed;
    if (type == 0) {
      struct stat status {};
      if (calls.fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (isPoemName(name)) entries.push_back({path, "", 0});  // its reading says why
        continue;
      }
      type = status.st_mode & S_IFMT;
    }
    if (S_ISDIR(type)) {
      if (!recursive) continue;
      try {
        walk(path, recursive, calls, entries);
      } catch (const UnreadablePoem& unreadable) {
        entries.push_back({path, unreadable.what(), 0});
      }
      continue;
    }
    if (!isPoemName(name)) continue;
    if (S_ISLNK(type)) {
      struct stat target {};
      type = calls.fstatat(AT_FDCWD, path.c_str(), &target, 0) == 0 ? target.st_mode & S_IFMT : 0;
      if (S_ISDIR(type)) continue;
    }
    entries.push_back({path, "", type});
  }
}

// Reads `fd` to its end. `size`, when not negative, is the size of the regular file open at `fd`:
// a short read that brings the bytes read to it is taken as the end, without a read for nothing.
PoemText readLines(int fd, const PoemFileCalls& calls, off_t size = -1) {
  LineSplitter splitter;
  char buffer[1 << 14];
  off_t total = 0;
  for (;;) {
    const ssize_t got = calls.read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (got == 0) return splitter.finish();
    splitter.take(buffer, buffer + got);
    total += got;
    if (total == size && static_cast<std::size_t>(got) < sizeof buffer) return splitter.finish();
  }
}

}  // namespace

const PoemFileCalls& systemPoemFileCalls() {
  static const PoemFileCalls calls = {::fstatat, openFile,  ::fstat,    ::read,
                                      ::close,   ::opendir, ::readdir, ::closedir};
  return calls;
}

PoemText poemText(std::string_view bytes) {
  LineSplitter splitter;
  splitter.take(bytes.data(), bytes.data() + bytes.size());
  return splitter.finish();
}

PoemText readPoemStream(int fd, const PoemFileCalls& calls) {
  struct stat status {};
  if (calls.fstat(fd, &status) != 0) fail(errno);
  if (S_ISDIR(status.st_mode)) throw UnreadablePoem("it is a directory");
  return readLines(fd, calls);
}

PoemText readPoemFile(const std::string& path, const PoemFileCalls& calls) {
  struct stat status {};
  if (calls.fstatat(AT_FDCWD, path.c_str(), &status, 0) != 0) fail(errno);
  return readPoemFile(path, status.st_mode & S_IFMT, calls);
}

PoemText readPoemFile(const std::string& path, mode_t type, const PoemFileCalls& calls) {
  if (S_ISDIR(type)) throw UnreadablePoem("it is a directory");
  if (!S_ISREG(type)) throw UnreadablePoem("it is not a regular file");
  // Non-blocking and no controlling terminal, should it have turned into something else since.
  const int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fail(errno);
  const OpenFile file(fd, calls);
  struct stat opened {};
  if (calls.fstat(fd, &opened) != 0) fail(errno);
  if (!S_ISREG(opened.st_mode)) throw UnreadablePoem("it is not a regular file");
  return readLines(fd, calls, opened.st_size);
}

std::vector<FolderEntry> poemFilesIn(const std::string& folder, bool recursive,
                                     const PoemFileCalls& calls) {
  std::vector<FolderEntry> entries;
  walk(folder, recursive, calls, entries);
  return entries;
}

}  // namespace poem
