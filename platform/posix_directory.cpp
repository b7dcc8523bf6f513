// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_directory.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include "console/posix_signals.hpp"
#include "platform/held_signal.hpp"

namespace poem {

namespace {

int systemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// The reason of the last failed call, as the system words it.
std::string reason(int error) { return std::strerror(error); }

[[noreturn]] void fail(const std::string& what, const std::string& name, int error) {
  throw PlatformError(what + " " + name + ": " + reason(error), error == ENOENT);
}

void requirePlainFileName(const std::string& name) {
  if (!isPlainFileName(name)) {
    throw PlatformError("the name " + name + " cannot name a file of this directory");
  }
}

// True when the existing file must not be replaced: nobody may write it, or this process may not.
bool writeProtected(const std::string& name, const struct stat& status) {
  if ((status.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// The mode a new file gets: 0666 less the umask of the process.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A name nobody can foresee: ".poem-save-", 16 random letters and digits, ".tmp".
std::string unforeseeableTemporaryName() {
  static const char kSymbols[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name = ".poem-save-";
  try {
    std::random_device source;
    for (int i = 0; i < 16; ++i) name += kSymbols[source() % (sizeof kSymbols - 1)];
  } catch (const std::exception& error) {
    throw PlatformError(std::string("cannot name a temporary file: ") + error.what());
  }
  return name + ".tmp";
}

}  // namespace

const DirectorySyscalls& systemDirectoryCalls() {
  static const DirectorySyscalls calls = {
      systemOpen, ::read,   ::write,  ::fsync,   ::close,   ::fstat,    ::lstat,
      ::fchmod,   ::rename, ::unlink, ::opendir, ::readdir, ::closedir, ::link,
  };
  return calls;
}

int PosixDirectory::createTemporary(std::string& tempName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = unforeseeableTemporaryName();
    const int fd = calls_.open(tempName.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  const int error = errno;
  tempName.clear();
  throw PlatformError("cannot create a temporary file in this directory: " + reason(error));
}

void PosixDirectory::writeAll(int fd, const std::string& bytes, const std::string& name) {
  // Past the file-size limit a write fails with EFBIG, as a full disk fails with ENOSPC.
  const HeldSignal fileSizeLimit(SIGXFSZ);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = calls_.write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("cannot write", name, errno);
    }
    if (written == 0) fail("cannot write", name, ENOSPC);
    done += static_cast<std::size_t>(written);
  }
}

int PosixDirectory::openDirectory(const std::string& name) {
  const int fd = calls_.open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd >= 0) return fd;
  // A directory its user may write and enter but not read: a drop box.
  if (errno == EACCES || errno == EPERM) return -1;
  fail("cannot save", name, errno);
}

void PosixDirectory::syncDirectory(int fd, const std::string& name) {
  if (fd < 0) return;
  const int synced = calls_.fsync(fd);
  const int error = errno;
  calls_.close(fd);
  // A file system that cannot flush a directory says EINVAL; there is nothing more to do there.
  if (synced != 0 && error != EINVAL) fail("cannot flush the directory of", name, error);
}

mode_t PosixDirectory::replacingMode(const std::string& name, bool& regular) {
  regular = false;
  struct stat old {};
  if (calls_.lstat(name.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return newFileMode();
    if (writeProtected(name, old)) fail("cannot replace", name, EACCES);
    regular = true;
    return old.st_mode & 0777;
  }
  if (errno != ENOENT) fail("cannot save", name, errno);
  return newFileMode();
}

void PosixDirectory::replaceFile(const std::string& name, const std::string& bytes) {
  requirePlainFileName(name);
  bool regular = false;
  putInPlace(name, bytes, replacingMode(name, regular), true);
}

int PosixDirectory::openToKeep(const std::string& name, const std::string& bytes,
                               std::string& read) {
  const int fd = calls_.open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) fail("cannot keep", name, errno);
  try {
    struct stat status {};
    if (calls_.fstat(fd, &status) != 0) fail("cannot keep", name, errno);
    if (!S_ISREG(status.st_mode)) {
      throw PlatformError("cannot keep " + name + ": it is not a regular file");
    }
    // Only a file of the same size can hold the same bytes; one byte more tells it goes on.
    if (static_cast<std::size_t>(status.st_size) == bytes.size()) {
      read.resize(bytes.size() + 1);
      std::size_t done = 0;
      while (done < read.size()) {
        const ssize_t got = calls_.read(fd, read.data() + done, read.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("cannot keep", name, errno);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
      }
      read.resize(done);
      if (read == bytes) {
        calls_.close(fd);
        return -1;
      }
    }
  } catch (...) {
    calls_.close(fd);
    throw;
  }
  return fd;
}

void PosixDirectory::replaceFileKeeping(const std::string& name, const std::string& bytes,
                                        const std::string& keptName) {
  requirePlainFileName(name);
  requirePlainFileName(keptName);
  // Nothing may come between the look at the old file and the new file's rename.
  const EndingSignalsDeferred deferred;
  bool regular = false;
  const mode_t mode = replacingMode(name, regular);
  std::string read;
  const int oldFd = regular ? openToKeep(name, bytes, read) : -1;
  if (oldFd < 0) {
    putInPlace(name, bytes, mode, true);
    return;
  }
  std::string newTemp;
  std::string keptTemp;
  int sourceFd = oldFd;
  int directoryFd = -1;
  try {
    bool keptRegular = false;
    replacingMode(keptName, keptRegular);
    newTemp = writeTemporary(mode, bytes, -1, name);
    keptTemp = writeTemporary(mode, read, sourceFd, keptName);
    calls_.close(sourceFd);
    sourceFd = -1;
    directoryFd = openDirectory(name);
    if (calls_.rename(keptTemp.c_str(), keptName.c_str()) != 0) {
      fail("cannot keep " + name + " as", keptName, errno);
    }
    keptTemp.clear();
    if (calls_.rename(newTemp.c_str(), name.c_str()) != 0) fail("cannot save", name, errno);
  } catch (...) {
    if (sourceFd >= 0) calls_.close(sourceFd);
    for (const std::string* temp : {&newTemp, &keptTemp}) {
      if (!temp->empty()) calls_.unlink(temp->c_str());
    }
    if (directoryFd >= 0) calls_.close(directoryFd);
    throw;
  }
  syncDirectory(directoryFd, name);
}

bool PosixDirectory::createFile(const std::string& name, const std::string& bytes) {
  requirePlainFileName(name);
  struct stat existing {};
  if (calls_.lstat(name.c_str(), &existing) == 0) return false;
  if (errno != ENOENT) fail("cannot save", name, errno);
  return putInPlace(name, bytes, newFileMode(), false);
}

std::string PosixDirectory::writeTemporary(mode_t mode, const std::string& bytes, int sourceFd,
                                           const std::string& name) {
  std::string tempName;
  int fd = -1;
  try {
    fd = createTemporary(tempName);
    // The final bits before the first byte: the file is never more open than the poem will be.
    if (calls_.fchmod(fd, mode) != 0) fail("cannot set the permissions of", name, errno);
    writeAll(fd, bytes, name);
    if (sourceFd >= 0) {
      std::string block(1 << 16, '\0');
      for (;;) {
        const ssize_t got = calls_.read(sourceFd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("cannot copy the old file into", name, errno);
        if (got == 0) break;
        block.resize(static_cast<std::size_t>(got));
        writeAll(fd, block, name);
        block.resize(1 << 16);
      }
    }
    if (calls_.fsync(fd) != 0) fail("cannot flush", name, errno);
    const int closed = calls_.close(fd);
    fd = -1;
    if (closed != 0) fail("cannot write", name, errno);
  } catch (...) {
    if (fd >= 0) calls_.close(fd);
    if (!tempName.empty()) calls_.unlink(tempName.c_str());
    throw;
  }
  return tempName;
}

bool PosixDirectory::putInPlace(const std::string& name, const std::string& bytes, mode_t mode,
                                bool replace) {
  // A signal between the temporary file's creation and its rename would leave the file behind.
  const EndingSignalsDeferred deferred;
  const std::string tempName = writeTemporary(mode, bytes, -1, name);
  int directoryFd = -1;
  bool placed = true;
  try {
    directoryFd = openDirectory(name);
    if (replace) {
      if (calls_.rename(tempName.c_str(), name.c_str()) != 0) fail("cannot save", name, errno);
    } else if (calls_.link(tempName.c_str(), name.c_str()) != 0) {
      if (errno != EEXIST) fail("cannot save", name, errno);
      placed = false;  // taken since the look before
    }
  } catch (...) {
    calls_.unlink(tempName.c_str());
    if (directoryFd >= 0) calls_.close(directoryFd);
    throw;
  }
  // A new name is a second link to the temporary file, whose own name now goes.
  if (!replace) calls_.unlink(tempName.c_str());
  if (!placed) {
    if (directoryFd >= 0) calls_.close(directoryFd);
    return false;
  }
  syncDirectory(directoryFd, name);
  return true;
}

std::string PosixDirectory::readFile(const std::string& name, std::size_t maxBytes) {
  requirePlainFileName(name);
  const int fd = calls_.open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) fail("cannot open", name, errno);

  std::string bytes;
  try {
    struct stat status {};
    if (calls_.fstat(fd, &status) != 0) fail("cannot open", name, errno);
    if (!S_ISREG(status.st_mode)) {
      throw PlatformError("cannot open " + name + ": it is not a regular file");
    }
    static constexpr std::size_t kBlock = 1 << 16;
    while (bytes.size() < maxBytes) {
      const std::size_t done = bytes.size();
      bytes.resize(done + std::min(kBlock, maxBytes - done));
      const ssize_t got = calls_.read(fd, bytes.data() + done, bytes.size() - done);
      const int error = errno;
      bytes.resize(done + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
      if (got < 0) {
        if (error == EINTR) continue;
        fail("cannot read", name, error);
      }
      if (got == 0) break;
    }
  } catch (...) {
    calls_.close(fd);
    throw;
  }
  calls_.close(fd);
  return bytes;
}

std::vector<std::string> PosixDirectory::listNames() {
  DIR* directory = calls_.opendir(".");
  if (directory == nullptr) {
    throw PlatformError("cannot list this directory: " + reason(errno));
  }
  // The names are gathered end to end, each closed by a NUL, and only then made a list of its
  // exact size: a list grown name by name would hold each of its earlier sizes as well, some
  // 2.5 times the list at its largest, in a directory of ten thousand poems.
  std::string gathered;
  std::size_t count = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = calls_.readdir(directory);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    gathered.append(name);
    gathered.push_back('\0');
    ++count;
  }
  const int error = errno;
  calls_.closedir(directory);
  if (error != 0) throw PlatformError("cannot list this directory: " + reason(error));
  std::vector<std::string> names;
  names.reserve(count);
  for (std::size_t start = 0; start < gathered.size();) {
    const std::size_t end = gathered.find('\0', start);
    names.emplace_back(gathered, start, end - start);
    start = end + 1;
  }
  return names;
}

}  // namespace poem
