// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's licence: COPYING is the GNU GPL version 3 as Debian keeps it, every source file
// starts with its SPDX line, and dist/copyright is a machine-readable copyright file whose every
// Files stanza names its copyright and a licence whose text is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

namespace fs = std::filesystem;

// One paragraph of a copyright file: each field's name and its value, the continuation lines
// joined to it by line breaks, their leading blank taken off.
using Stanza = std::map<std::string, std::string>;

// The paragraphs of `text`, which are parted by empty lines; a line that is neither a field nor
// a continuation fails the test.
std::vector<Stanza> stanzas(const std::string& text) {
  std::vector<Stanza> result(1);
  std::string field;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      if (!result.back().empty()) result.emplace_back();
      field.clear();
    } else if (line.front() == ' ' && !field.empty()) {
      result.back()[field] += "\n" + line.substr(1);
    } else if (const auto colon = line.find(':');
               colon != std::string::npos && colon > 0 && line.front() != ' ') {
      field = line.substr(0, colon);
      EXPECT_EQ(result.back().count(field), 0u) << "field given twice: " << line;
      const std::size_t value = line.find_first_not_of(' ', colon + 1);
      result.back()[field] = value == std::string::npos ? "" : line.substr(value);
    } else {
      ADD_FAILURE() << "neither a field nor a continuation: '" << line << "'";
    }
  }
  if (result.back().empty()) result.pop_back();
  return result;
}

TEST(Copyright, IsMachineReadableAndEveryFilesStanzaHasACopyrightAndALicenceWithItsText) {
  const std::vector<Stanza> file =
      stanzas(testing::readFile(std::string(POEM_SOURCE_DIR) + "/dist/copyright"));
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.front().at("Format"),
            "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  EXPECT_EQ(file.front().at("Upstream-Name"), "poetry-workshop");

  std::map<std::string, std::string> licenceTexts;  // the stand-alone License stanzas
  for (const Stanza& stanza : file) {
    if (stanza.count("License") && !stanza.count("Files")) {
      const std::string& licence = stanza.at("License");
      const std::size_t end = licence.find('\n');
      ASSERT_NE(end, std::string::npos) << "a License stanza without its text: " << licence;
      licenceTexts[licence.substr(0, end)] = licence.substr(end + 1);
    }
  }
  std::set<std::string> patterns;
  for (const Stanza& stanza : file) {
    if (!stanza.count("Files")) continue;
    const std::string& files = stanza.at("Files");
    EXPECT_TRUE(patterns.insert(files).second) << "Files given twice: " << files;
    EXPECT_FALSE(stanza.count("Copyright") == 0 || stanza.at("Copyright").empty()) << files;
    ASSERT_TRUE(stanza.count("License")) << files;
    const std::string& licence = stanza.at("License");
    const std::string name = licence.substr(0, licence.find('\n'));
    EXPECT_FALSE(name.empty()) << files;
    EXPECT_TRUE(licence.find('\n') != std::string::npos || licenceTexts.count(name))
        << files << ": no text for the licence " << name;
  }
  // The suite's own files, first as the format wants the widest pattern.
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file[1].at("Files"), "*");
  EXPECT_EQ(file[1].at("License"), "GPL-3+");
  ASSERT_TRUE(licenceTexts.count("GPL-3+"));
  EXPECT_NE(licenceTexts["GPL-3+"].find("either version 3 of the License, or\n(at your option)"),
            std::string::npos);
  EXPECT_NE(licenceTexts["GPL-3+"].find("\"/usr/share/common-licenses/GPL-3\""), std::string::npos);
}

TEST(Copyright, CopyingIsTheGplVersionThreeAsDebianKeepsIt) {
  EXPECT_EQ(testing::readFile(std::string(POEM_SOURCE_DIR) + "/COPYING"),
            testing::readFile("/usr/share/common-licenses/GPL-3"));
}

// Source files are the C++ files, the build's CMake files and Makefile, the manual pages and
// the scripts; data files (transcripts, seeds, package lists) carry no licence line.
bool isSource(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".cpp", ".hpp", ".cmake", ".6"};
  const std::string name = path.filename().string();
  if (kExtensions.count(path.extension().string()) || name == "CMakeLists.txt" ||
      name == "Makefile") {
    return true;
  }
  return testing::readFile(path.string()).rfind("#!", 0) == 0;
}

TEST(Copyright, EverySourceFileStartsWithItsSpdxLine) {
  const fs::path root = POEM_SOURCE_DIR;
  int checked = 0;
  for (auto entry = fs::recursive_directory_iterator(root);
       entry != fs::recursive_directory_iterator(); ++entry) {
    // Git's own directory and the build trees (build, build-asan, build-fuzz) are no sources.
    const std::string name = entry->path().filename().string();
    const bool buildTree = entry.depth() == 0 && name.rfind("build", 0) == 0;
    if (entry->is_directory() && (name == ".git" || buildTree)) {
      entry.disable_recursion_pending();
      continue;
    }
    if (!entry->is_regular_file() || !isSource(entry->path())) continue;
    ++checked;
    std::istringstream lines(testing::readFile(entry->path().string()));
    std::string line;
    std::getline(lines, line);
    if (line.rfind("#!", 0) == 0) std::getline(lines, line);
    EXPECT_NE(line.find("SPDX-License-Identifier: GPL-3.0-or-later"), std::string::npos)
        << entry->path().lexically_relative(root);
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace poem
