// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace poem {

// The path of the suite's data file `name`: in the suite's data directory found from the running
// program's own directory (as installed, and in the build tree, which keeps the same layout), or,
// when no such file is there, in the data directory of the prefix the suite was built for.
std::string suiteDataFile(const std::string& name);

// The same, from the running program's directory `ownDirectory` (empty: unknown), the relative
// path `toData` from it to the data directory and the installed data directory `installed`.
std::string suiteDataFile(const std::string& name, const std::string& ownDirectory,
                          const std::string& toData, const std::string& installed);

}  // namespace poem
