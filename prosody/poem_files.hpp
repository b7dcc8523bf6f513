// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files a check reads: a poem file's lines, standard input's, and the poem files of a folder.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace poem {

// The system calls the check's reading works through. Each entry behaves as the call of the same
// name (setting errno on failure); a test replaces one entry to make exactly that step fail.
struct PoemFileCalls {
  int (*fstatat)(int directory, const char* path, struct stat* status, int flags);
  int (*open)(const char* path, int flags);
  int (*fstat)(int fd, struct stat* status);
  ssize_t (*read)(int fd, void* buffer, size_t count);
  int (*close)(int fd);
  DIR* (*opendir)(const char* path);
  dirent* (*readdir)(DIR* directory);
  int (*closedir)(DIR* directory);
};

// The calls of the system itself.
const PoemFileCalls& systemPoemFileCalls();

// The longest line, without its end, that a poem file may hold.
inline constexpr std::size_t kLongestPoemLine = std::size_t{64} * 1024;
// The most poem lines a PoemText keeps; it counts them all.
inline constexpr std::size_t kKeptPoemLines = 100;

// Thrown when a poem file cannot be read; what() is the reason, without the path, error() the
// errno of the system call that failed, 0 when none did.
class UnreadablePoem : public std::runtime_error {
 public:
  explicit UnreadablePoem(const std::string& reason, int error = 0)
      : std::runtime_error(reason), error_(error) {}
  int error() const { return error_; }

 private:
  int error_;
};

// A poem file as the check reads it: lines end in LF or CR LF, a last line without its end
// counts, a UTF-8 byte order mark at the start is not part of line 1, and the lines that are
// empty or hold only blanks (spaces and tabs) are stanza breaks, left out. `lines` holds the
// first kKeptPoemLines of the others, `count` their number.
struct PoemText {
  std::vector<std::string> lines;
  std::size_t count = 0;
};

// The poem in `bytes`, a file's whole content, by the rules above. Throws UnreadablePoem as
// readPoemFile does for what it reads.
PoemText poemText(std::string_view bytes);

// Reads the poem file at `path`. The file is looked at before it is opened, and only a regular
// file is opened (a FIFO, a device or a directory is a failure without an open, never a wait);
// nothing is written. Throws UnreadablePoem when it cannot be looked at, opened or read, when it
// is not UTF-8 text ("not UTF-8 text (line N)": a NUL byte, or bytes that are not UTF-8, on the
// file's line N, stanza breaks counted), or when a line is longer than kLongestPoemLine.
PoemText readPoemFile(const std::string& path, const PoemFileCalls& calls = systemPoemFileCalls());

// readPoemFile for a file already looked at, `type` the file type (the S_IFMT bits of st_mode)
// found at `path`, links followed: it is not looked at again before it is opened.
PoemText readPoemFile(const std::string& path, mode_t type,
                      const PoemFileCalls& calls = systemPoemFileCalls());

// Reads a poem from the open descriptor `fd` (standard input), whatever it is but a directory,
// by the rules of readPoemFile. It is not closed.
PoemText readPoemStream(int fd, const PoemFileCalls& calls = systemPoemFileCalls());

// What a folder given to the check stands for: its poem files, and the folders in it that could
// not be read.
struct FolderEntry {
  std::string path;    // the folder as given, "/", and the names below it
  std::string reason;  // empty for a poem file; why a folder could not be read
  mode_t type = 0;     // a poem file's type as the walk found it, links followed; 0: not known
};

// The poem files directly in the folder `folder` (names ending in ".POM" in any case, but not
// starting with "."; anything but a folder or a link to one), in byte order of their names.
// With `recursive`, each folder in it (not a link to one) is walked in the same way in its place
// in that order. Throws UnreadablePoem when `folder` itself cannot be read.
std::vector<FolderEntry> poemFilesIn(const std::string& folder, bool recursive,
                                     const PoemFileCalls& calls = systemPoemFileCalls());

}  // namespace poem
