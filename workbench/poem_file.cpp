// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/poem_file.hpp"

#include <algorithm>

namespace poem {

std::optional<std::string> poemFileName(const std::string& title) {
  std::string name = title + ".POM";
  // Tests the kept name, one byte longer than the file name, so both fit: a title of 250 bytes
  // gives 250 + 4 + 1 = 255. The two dot titles are compared before the suffix, which would turn
  // "." into "..POM".
  if (title == "." || title == ".." || !isPlainFileName(keptFileName(name))) return std::nullopt;
  return name;
}

std::string encodePoemFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

void writePoemFile(Directory& directory, const std::string& fileName, Poem& poem) {
  directory.replaceFileKeeping(fileName, encodePoemFile(poem), keptFileName(fileName));
  // Reached only when the replacement did not throw, so after a failed filing the text still
  // counts as unsaved.
  poem.markSaved();
}

std::vector<std::string> decodePoemFile(std::string_view bytes, std::size_t lineCount, bool cut) {
  std::vector<std::string> lines;
  while (lines.size() < lineCount && !bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      // In a whole file this is a last line without an end; in a cut one it is a fragment, and
      // dropping it leaves the count short for the test below.
      if (!cut) lines.emplace_back(bytes);
      break;
    }
    // Drops one CR directly before the LF; other CRs are text, so "x\ry\r\n" gives "x\ry". Testing
    // `end > 0` first covers an LF at the very start, which has no byte before it.
    const std::size_t stop = (end > 0 && bytes[end - 1] == '\r') ? end - 1 : end;
    lines.emplace_back(bytes.substr(0, stop));
    bytes.remove_prefix(end + 1);
  }
  if (cut && lines.size() < lineCount) {
    throw PlatformError("the poem file holds lines too long to read");
  }
  return lines;
}

void readPoemFile(Directory& directory, const std::string& fileName, Poem& poem) {
  // One byte past the limit tells a file that goes on beyond it.
  const std::string bytes = directory.readFile(fileName, kPoemFileReadLimit + 1);
  const bool cut = bytes.size() > kPoemFileReadLimit;
  std::vector<std::string> lines = decodePoemFile(
      std::string_view(bytes).substr(0, kPoemFileReadLimit), poem.lineCount(), cut);
  if (lines.size() < poem.lineCount()) {
    throw PlatformError("the poem file ends before its last line");
  }
  for (const std::string& line : lines) {
    if (line.size() > kLineLimit) throw PlatformError("the poem file holds a line too long");
  }
  // Comes after all the checks, so a throw leaves the poem alone. replaceAll() would pad a short
  // list without complaint.
  poem.replaceAll(std::move(lines));
  poem.markSaved();
}

std::string writeRescueFile(Directory& directory, const std::vector<std::string>& lines) {
  const std::string bytes = encodePoemFile(lines);
  for (int n = 1; n <= 999; ++n) {
    // The first name has no number: RESCUE.POM, then RESCUE2.POM.
    std::string name = "RESCUE" + (n == 1 ? std::string() : std::to_string(n)) + ".POM";
    if (directory.createFile(name, bytes)) return name;
  }
  throw PlatformError("RESCUE.POM to RESCUE999.POM are all taken");
}

std::string rescuePoem(Directory& directory, const std::string& program, const Poem& poem) {
  if (!poem.hasUnsavedText()) return "";
  try {
    return program + ": the poem was saved as " + writeRescueFile(directory, poem.lines());
  } catch (const std::exception& error) {
    return program + ": the poem could not be saved: " + error.what();
  }
}

std::vector<std::string> poemCatalog(Directory& directory) {
  std::vector<std::string> names = directory.listNames();
  std::erase_if(names, [](const std::string& name) {
    // The length is tested first because `size() - 4` would wrap around for shorter names.
    return name.size() < 4 || name.compare(name.size() - 4, 4, ".POM") != 0;
  });
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace poem
