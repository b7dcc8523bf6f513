#include "workbench/poem_file.hpp"

#include <algorithm>

namespace poem {

std::optional<std::string> poemFileName(const std::string& title) {
  std::string name = title + ".POM";
  if (title == "." || title == ".." || !isPlainFileName(name)) return std::nullopt;
  return name;
}

std::string encodePoemFile(const Poem& poem) {
  std::string bytes;
  for (const std::string& line : poem.lines()) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

void writePoemFile(Directory& directory, const std::string& fileName, const Poem& poem) {
  directory.replaceFile(fileName, encodePoemFile(poem));
}

void readPoemFile(Directory& directory, const std::string& fileName, Poem& poem) {
  std::vector<std::string> lines = directory.readLines(fileName, poem.lineCount());
  if (lines.size() < poem.lineCount()) {
    throw PlatformError("the poem file ends before its last line");
  }
  poem.replaceAll(std::move(lines));
}

std::vector<std::string> poemCatalog(Directory& directory) {
  std::vector<std::string> names = directory.listNames();
  std::erase_if(names, [](const std::string& name) {
    return name.size() < 4 || name.compare(name.size() - 4, 4, ".POM") != 0;
  });
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace poem
