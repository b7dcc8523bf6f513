// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_files.hpp"

#include <sys/stat.h>

#include "platform/system.hpp"

namespace poem {

std::string suiteDataFile(const std::string& name, const std::string& ownDirectory,
                          const std::string& toData, const std::string& installed) {
  // A relative directory would be looked up from the current one, so it counts as unknown.
  if (!ownDirectory.empty() && ownDirectory.front() == '/') {
    std::string beside = ownDirectory + "/" + toData + "/" + name;
    struct stat status {};
    if (::stat(beside.c_str(), &status) == 0) return beside;
  }
  // Returned without a look at whether the file exists.
  return installed + "/" + name;
}

std::string suiteDataFile(const std::string& name) {
  const std::string program = runningProgramFile();
  const std::size_t slash = program.rfind('/');
  // A program directly under the root, such as "/demo", gives an empty directory and so the
  // installed path.
  return suiteDataFile(name, slash == std::string::npos ? "" : program.substr(0, slash),
                       POEM_BIN_TO_DATA_DIR, POEM_FULL_DATA_DIR);
}

}  // namespace poem
