// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/platform.hpp"

namespace poem {

// The system calls the directory works through. Each entry behaves as the call of the same name
// (setting errno on failure); a test replaces one entry to make exactly that step fail.
struct DirectorySyscalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t count);
  ssize_t (*write)(int fd, const void* buffer, size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*fstat)(int fd, struct stat* status);
  int (*lstat)(const char* path, struct stat* status);
  int (*fchmod)(int fd, mode_t mode);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  DIR* (*opendir)(const char* path);
  dirent* (*readdir)(DIR* directory);
  int (*closedir)(DIR* directory);
  int (*link)(const char* from, const char* to);
};

// The calls of the system itself.
const DirectorySyscalls& systemDirectoryCalls();

// The current directory of the process, on POSIX.
//
// replaceFile saves all or nothing: the bytes go to a new temporary file of the current directory
// (created exclusively with mode 0600, never through a link, under an unforeseeable name
// ".poem-save-*.tmp" that never shows as a poem file), which gets its final permission bits
// before its first byte (those of the file it replaces; a new file: 0666 less the umask), is
// flushed to the disk, closed and renamed over the old name; then the directory itself is
// flushed. A failure at any step before the rename leaves the old file byte-identical and removes
// the temporary file; a write past the file-size limit is such a failure (EFBIG), never the end of
// the program. A file the process may not write is not replaced. A directory the process may
// write but not read (a drop box) is saved into without its flush. A failure of the final
// directory flush is reported although the new file is then already in place. The signals that
// end a run (hang-up, terminate, interrupt) wait until the save is over, so that none leaves the
// temporary file behind.
//
// createFile saves in the same way, except that the temporary file gets a second link under the
// new name, which fails when the name is taken, in place of the rename; then its own name goes.
//
// readFile reads only a regular file (a FIFO, a device or a directory is a failure at once,
// never a wait) and reads no further than the bytes asked for.
//
// Every failure is a PlatformError naming the file and the system's reason.
class PosixDirectory : public Directory {
 public:
  explicit PosixDirectory(const DirectorySyscalls& calls = systemDirectoryCalls())
      : calls_(calls) {}

  void replaceFile(const std::string& name, const std::string& bytes) override;
  bool createFile(const std::string& name, const std::string& bytes) override;
  std::string readFile(const std::string& name, std::size_t maxBytes) override;
  std::vector<std::string> listNames() override;

 private:
  // Writes `bytes` through a temporary file with the permission bits `mode` and puts it in place
  // under `name`: over what is there (`replace`) or as a new name, false when that is taken.
  bool putInPlace(const std::string& name, const std::string& bytes, mode_t mode, bool replace);
  // Creates a new temporary file; returns its descriptor and sets `tempName`.
  int createTemporary(std::string& tempName);
  void writeAll(int fd, const std::string& bytes, const std::string& name);
  // Opens the directory for its flush; -1 when the process may not read it.
  int openDirectory(const std::string& name);
  // Flushes and closes the directory opened by openDirectory (nothing for -1).
  void syncDirectory(int fd, const std::string& name);

  DirectorySyscalls calls_;
};

}  // namespace poem
