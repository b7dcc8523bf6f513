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
};

// The calls of the system itself.
const DirectorySyscalls& systemDirectoryCalls();

// The current directory of the process, on POSIX.
//
// replaceFile saves all or nothing: the bytes go to a new temporary file of the current directory
// (created exclusively, never through a link, named ".poem-save-*.tmp" so that it never shows as a
// poem file), which is flushed to the disk, closed, given the permission bits of the file it
// replaces (a new file: 0666 less the umask) and renamed over the old name; then the directory
// itself is flushed. A failure at any step before the rename leaves the old file byte-identical
// and removes the temporary file. A file the process may not write is not replaced. A failure of
// the final directory flush is reported although the new file is then already in place.
//
// readLines reads only a regular file (a FIFO, a device or a directory is a failure at once,
// never a wait) and stops reading once it has the lines it needs.
//
// Every failure is a PlatformError naming the file and the system's reason.
class PosixDirectory : public Directory {
 public:
  explicit PosixDirectory(const DirectorySyscalls& calls = systemDirectoryCalls())
      : calls_(calls) {}

  void replaceFile(const std::string& name, const std::string& bytes) override;
  std::vector<std::string> readLines(const std::string& name, std::size_t maxLines) override;
  std::vector<std::string> listNames() override;

 private:
  // Creates a new temporary file; returns its descriptor and sets `tempName`.
  int createTemporary(std::string& tempName);
  void writeAll(int fd, const std::string& bytes, const std::string& name);
  void syncDirectory(const std::string& name);

  DirectorySyscalls calls_;
};

}  // namespace poem
