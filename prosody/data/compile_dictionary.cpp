// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles the dictionary's plain text, and the further readings of other texts in the same form,
// into the table the checker maps:
//   compile_dictionary TEXT... TABLE
// The table is written beside TABLE and renamed onto it, so that a failed run leaves no half table.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "prosody/pronouncing_dictionary.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: compile_dictionary TEXT... TABLE\n";
    return 2;
  }
  const std::string tablePath = argv[argc - 1];
  std::string textPath;
  try {
    std::string text;
    for (int i = 1; i + 1 < argc; ++i) {
      textPath = argv[i];
      std::ifstream in(textPath, std::ios::binary);
      std::ostringstream one;
      one << in.rdbuf();
      if (!in) throw std::runtime_error("cannot read " + textPath);
      const poem::PronouncingDictionary alone(one.str());  // each text's faults by its own lines
      text += one.str();
      if (!text.empty() && text.back() != '\n') text += '\n';
    }
    textPath = tablePath;
    const std::string table = poem::compileDictionaryTable(text);
    const poem::PronouncingDictionary check(text);
    const std::string temporary = tablePath + ".new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(table.data(), static_cast<std::streamsize>(table.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary);
    if (std::rename(temporary.c_str(), tablePath.c_str()) != 0) {
      throw std::runtime_error("cannot rename " + temporary + " to " + tablePath);
    }
    std::cout << tablePath << ": " << check.size() << " words, " << table.size() << " bytes\n";
  } catch (const std::exception& error) {
    std::cerr << "compile_dictionary: " << textPath << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
