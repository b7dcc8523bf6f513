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
// replaceFileKeeping saves as replaceFile does; when the file it replaces is a regular file whose
// bytes differ from the new ones, a copy of it (its bytes and permission bits, read without
// following a link) is first written to a second temporary file in the same way, and renamed over
// the kept name just before the new file is renamed over the old one. A kept name that is a link
// is replaced, never written through; one that is a directory, or that the process may not write,
// fails the save. A failure at any step before that first rename leaves every file as it was and
// removes both temporary files.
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
  void replaceFileKeeping(const std::string& name, const std::string& bytes,
                          const std::string& keptName) override;
  bool createFile(const std::string& name, const std::string& bytes) override;
  std::string readFile(const std::string& name, std::size_t maxBytes) override;
  std::vector<std::string> listNames() override;

 private:
  // Writes `bytes` through a temporary file with the permission bits `mode` and puts it in place
  // under `name`: over what is there (`replace`) or as a new name, false when that is taken.
  bool putInPlace(const std::string& name, const std::string& bytes, mode_t mode, bool replace);
  // Creates a new temporary file; returns its descriptor and sets `tempName`.
  int createTemporary(std::string& tempName);
  // Writes a new temporary file with the permission bits `mode`, holding `bytes` and then, when
  // `sourceFd` is not -1, everything left to read there; flushes and closes it and returns its
  // name. On failure removes it and throws. `name`: the file the bytes are for, in reports.
  std::string writeTemporary(mode_t mode, const std::string& bytes, int sourceFd,
                             const std::string& name);
  void writeAll(int fd, const std::string& bytes, const std::string& name);
  // The mode a file replacing `name` gets: that of the regular file there, which must be one the
  // process may write; 0666 less the umask for a new name or one that is not a regular file.
  // Sets `regular` when it is a regular file.
  mode_t replacingMode(const std::string& name, bool& regular);
  // Opens the regular file `name` to keep it; -1 when it holds `bytes` exactly, so that nothing
  // is to be kept. `read` gets what was read of it to compare; the rest is left to read.
  int openToKeep(const std::string& name, const std::string& bytes, std::string& read);
  // Opens the directory for its flush; -1 when the process may not read it.
  int openDirectory(const std::string& name);
  // Flushes and closes the directory opened by openDirectory (nothing for -1).
  void syncDirectory(int fd, const std::string& name);

  DirectorySyscalls calls_;
};

}  // namespace poem
