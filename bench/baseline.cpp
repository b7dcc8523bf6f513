// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the benchmark: the least a program can do to hold the same dialogue. It
// replays a recorded transcript against the typed answers on standard input: it writes each
// recorded chunk, flushes and reads one line, as the programs flush before every read, and ends
// with the last chunk; where the program waited (on its title), it flushes and waits as long. Only the distinct chunks are held in memory; the order is read as it goes.
// With --list it first reads the names of the working directory and sorts its poem files, the
// least work any program that prints the catalog must do.
// usage: bench_baseline PLAN [--list]
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bench/recording.hpp"

namespace {

bool readNumber(std::istream& in, std::uint32_t& value) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

// The sorted names of the poem files of the working directory.
std::vector<std::string> poemFiles() {
  std::vector<std::string> names;
  DIR* directory = opendir(".");
  if (directory == nullptr) return names;
  while (const dirent* entry = readdir(directory)) {
    const std::size_t length = std::strlen(entry->d_name);
    if (length >= 4 && std::strcmp(entry->d_name + length - 4, ".POM") == 0) {
      names.emplace_back(entry->d_name, length);
    }
  }
  closedir(directory);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const bool list = argc == 3 && std::strcmp(argv[2], "--list") == 0;
  if (argc != 2 && !list) {
    std::cerr << "usage: bench_baseline PLAN [--list]\n";
    return 2;
  }
  if (list && poemFiles().size() == static_cast<std::size_t>(-1)) return 2;
  std::ios::sync_with_stdio(false);
  std::ifstream plan(argv[1], std::ios::binary);
  std::uint32_t count = 0;
  if (!readNumber(plan, count)) {
    std::cerr << "bench_baseline: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::vector<std::string> chunks(count);
  for (std::string& chunk : chunks) {
    std::uint32_t size = 0;
    if (!readNumber(plan, size)) return 2;
    chunk.resize(size);
    if (!plan.read(chunk.data(), size)) return 2;
  }
  std::string line;
  std::uint32_t index = 0;
  bool readFirst = false;  // a line is read before the next chunk
  while (readNumber(plan, index)) {
    if (index == poem::bench::kWaitEntry) {
      std::uint32_t seconds = 0;
      if (!readNumber(plan, seconds)) return 2;
      std::cout.flush();
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      readFirst = false;
      continue;
    }
    if (index >= chunks.size()) return 2;
    if (readFirst) {
      std::cout.flush();
      if (!std::getline(std::cin, line)) break;
    }
    std::cout.write(chunks[index].data(), static_cast<std::streamsize>(chunks[index].size()));
    readFirst = true;
  }
  std::cout.flush();
  return 0;
}
