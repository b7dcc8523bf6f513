// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_program_starter.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/system.hpp"

namespace poem {

namespace {

// The name a program goes by here: "MENU.EXE" is MENU.
std::string withoutExeSuffix(const std::string& name) {
  static const std::string suffix = ".EXE";
  // The comparison is strict, so a bare ".EXE" stays as it is and never becomes an empty name.
  // Case counts: "MENU.exe" is left whole.
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return name.substr(0, name.size() - suffix.size());
  }
  return name;
}

bool isExecutableFile(const std::string& file) {
  struct stat status {};
  // A directory can pass the X_OK test too, since there it means leave to search, so only regular
  // files count.
  return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(file.c_str(), X_OK) == 0;
}

// The directory of the running program, or empty when the system does not say.
std::string ownDirectory() {
  const std::string file = runningProgramFile();
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return "";
  // For a file directly under the root, such as "/prog", the slash is at 0 and cutting there would
  // leave nothing.
  return slash == 0 ? "/" : file.substr(0, slash);
}

// The directory must not be empty, because back() needs a character. Callers check for a leading
// "/" first.
std::string joined(const std::string& directory, const std::string& name) {
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

std::string programSearchPath() {
  // A PATH that is set but empty is returned as it is; only an unset one brings in the default.
  if (const char* path = std::getenv("PATH")) return path;
  // The size counts the terminating NUL, and 0 means the system has no value to give.
  const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return "/bin:/usr/bin";
  std::string path(size, '\0');
  ::confstr(_CS_PATH, path.data(), size);
  path.pop_back();  // the terminating NUL
  return path;
}

std::optional<std::string> findOnPath(const std::string& name, const std::string& path) {
  if (!isPlainFileName(name)) return std::nullopt;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find(':', start);
    // For the last entry `end` is npos, and the huge count that results is cut to the rest of the
    // string.
    const std::string directory = path.substr(start, end - start);
    if (!directory.empty() && directory.front() == '/' &&
        isExecutableFile(joined(directory, name))) {
      return joined(directory, name);
    }
    if (end == std::string::npos) return std::nullopt;
    start = end + 1;
  }
}

std::optional<std::string> findProgram(const std::string& name, const std::string& ownDir,
                                       const std::string& path,
                                       const std::vector<std::string>& suiteDirectories) {
  const std::string program = withoutExeSuffix(name);
  if (!isPlainFileName(program)) return std::nullopt;
  // An own directory that is empty or relative is passed over together with the suite's
  // directories, leaving PATH alone.
  if (!ownDir.empty() && ownDir.front() == '/') {
    if (isExecutableFile(joined(ownDir, program))) return joined(ownDir, program);
    for (const std::string& directory : suiteDirectories) {
      // The result is not normalised: "/x/own" with "../other" gives "/x/own/../other/MENU".
      const std::string file = joined(joined(ownDir, directory), program);
      if (isExecutableFile(file)) return file;
    }
  }
  return findOnPath(program, path);
}

const std::vector<std::string>& installedSuiteDirectories() {
  static const std::vector<std::string> directories = {POEM_BIN_TO_SUITE_DIR,
                                                       POEM_SUITE_DIR_TO_BIN};
  return directories;
}

PosixProgramStarter::PosixProgramStarter(std::function<void()> handOver)
    : handOver_(std::move(handOver)) {}

void PosixProgramStarter::startProgram(const std::string& name) {
  const std::optional<std::string> file =
      findProgram(name, ownDirectory(), programSearchPath(), installedSuiteDirectories());
  if (!file) {
    throw PlatformError(name + " was not found beside this program or on PATH");
  }
  // This comes after the search, so a missing program leaves this process's input and output
  // untouched, and before execv, which would discard unwritten buffers.
  handOver_();
  // A local copy, because argv needs writable characters that last until the exec.
  std::string program = withoutExeSuffix(name);
  char* argv[] = {program.data(), nullptr};
  ::execv(file->c_str(), argv);
  // Reached only when execv has failed, since success does not return.
  throw PlatformError(name + " could not be started: " + std::strerror(errno));
}

}  // namespace poem
