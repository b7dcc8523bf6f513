// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/checker_rows.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/measure.hpp"
#include "bench/table.hpp"
#include "platform/data_files.hpp"
#include "programs.inc"
#include "prosody/pronouncing_dictionary.hpp"

namespace fs = std::filesystem;

namespace poem::bench {

namespace {

// One file within this many times a run that only starts; every run within this peak memory.
constexpr double kOneFileGoalTimes = 4;
constexpr long kMemoryGoalKiB = 16L * 1024;
constexpr double kManyGoalMs = 150;
// With --explain or another format, and where the speech library is loaded.
constexpr double kWrittenGoalMs = 2000;

// Words of two syllables, the first line's start: those the dictionary holds or derives
// (compounds, inflections, a contraction), and names only the speech library says.
constexpr const char* kHeldOrDerived[] = {"MOONBEAM",  "RAINDROP",  "SNOWLIGHT", "MISTWOOD",
                                          "THORNLIGHT", "LEAFSONG", "SLEETED",   "MOON'LL",
                                          "BLUEBELL",   "STARLIT"};
constexpr const char* kGuessed[] = {"PRIYA", "AOIFE", "SAOIRSE"};

// The poem files of a program's check rows, as its checkedPoems makes them, in `directory`, named
// by its form's initial and their number (H00001.POM); returns their names.
std::vector<std::string> writePoems(const fs::path& directory, std::string_view form,
                                    const std::vector<std::vector<std::string>>& poems) {
  fs::create_directories(directory);
  std::vector<std::string> names;
  names.reserve(poems.size());
  for (std::size_t n = 1; n <= poems.size(); ++n) {
    char name[32];
    static_cast<void>(std::snprintf(name, sizeof name, "%c%05zu.POM",
                                    std::toupper(static_cast<unsigned char>(form.front())), n));
    std::ofstream out(directory / name, std::ios::binary);
    for (const std::string& line : poems[n - 1]) out << line << "\r\n";
    if (!out) throw std::runtime_error("cannot write " + (directory / name).string());
    names.push_back(name);
  }
  return names;
}

// A program of the check rows, its poem files written: 10,000 of words the dictionary holds or
// derives and, where its poems take words, 100 more of names only the speech library says.
struct CheckedProgram {
  std::string name;
  fs::path directory;
  std::vector<std::string> files;
  fs::path guessedDirectory = {};
  std::vector<std::string> guessed = {};
};

// Every program of the suite, by name.
std::vector<CheckedProgram> checkedPrograms(const fs::path& work) {
  std::vector<CheckedProgram> programs;
#define POEM_CHECKED_PROGRAM(program)                                                           \
  {                                                                                             \
    const std::string_view form = ::poem::program::form.name;                                  \
    CheckedProgram& checked = programs.emplace_back();                                          \
    checked.name = ::poem::program::description.name;                                           \
    checked.directory = work / ("check-" + std::string(form));                                  \
    checked.files = writePoems(checked.directory, form,                                         \
                               ::poem::program::checkedPoems(10000, kHeldOrDerived));           \
    if (::poem::program::kCheckedPoemsTakeWords) {                                              \
      checked.guessedDirectory = work / ("check-" + std::string(form) + "-guessed");            \
      checked.guessed = writePoems(checked.guessedDirectory, form,                              \
                                   ::poem::program::checkedPoems(100, kGuessed));               \
    }                                                                                           \
  }
  POEM_EACH_PROGRAM(POEM_CHECKED_PROGRAM)
#undef POEM_CHECKED_PROGRAM
  std::sort(programs.begin(), programs.end(),
            [](const CheckedProgram& a, const CheckedProgram& b) { return a.name < b.name; });
  return programs;
}

}  // namespace

void printCheckerRows(const fs::path& bin, const fs::path& work, int repeat, std::ostream& out) {
  const std::string runner = bin / "bench_run";
  const std::vector<CheckedProgram> programs = checkedPrograms(work);

  struct Row {
    std::string name;
    std::string program;
    fs::path directory;
    std::vector<std::string> arguments;
    double goalMs;  // 0: a reference row; below 0: that many times the first row's time
  };
  // --check with `options` (--explain, a format) on the first `count` of `files`.
  const auto check = [](const std::vector<std::string>& files, std::size_t count,
                        std::vector<std::string> options = {}) {
    std::vector<std::string> arguments = {"--check"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), files.begin(), files.begin() + static_cast<long>(count));
    return arguments;
  };
  const std::string many = grouped(10000) + " files";
  // The start and the folder are measured with the first program by name; each other row is
  // one for each program that has its poems, by name.
  const CheckedProgram& first = programs.front();
  std::vector<Row> rows = {
      {first.name + " --version (start only)", first.name, first.directory, {"--version"}, 0}};
  for (const CheckedProgram& p : programs) {
    rows.push_back({p.name + " --check, 1 file", p.name, p.directory, check(p.files, 1),
                    -kOneFileGoalTimes});
  }
  for (const CheckedProgram& p : programs) {
    rows.push_back({p.name + " --check, 100 files", p.name, p.directory, check(p.files, 100),
                    kManyGoalMs});
  }
  for (const CheckedProgram& p : programs) {
    if (p.guessed.empty()) continue;
    rows.push_back({p.name + " --check, 100 files, names guessed", p.name, p.guessedDirectory,
                    check(p.guessed, 100), kWrittenGoalMs});
  }
  rows.push_back({first.name + " --check ., " + many, first.name, first.directory,
                  {"--check", "."}, kManyGoalMs});
  // Each program over 10,000 files in each way of writing its findings.
  for (const CheckedProgram& p : programs) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--explain"}, {"--format=csv"}, {"--format=json"}}) {
      std::string name = p.name + " --check";
      for (const std::string& option : options) name += " " + option;
      rows.push_back({name + ", " + many, p.name, p.directory, check(p.files, 10000, options),
                      options.empty() ? kManyGoalMs : kWrittenGoalMs});
    }
  }

  out << "\nThe checker: whole runs, each mapping the dictionary once and loading espeak-ng only "
         "for a word\nthat neither the dictionary holds nor its words derive; median of "
      << repeat << " runs.\nGoals: one file within " << kOneFileGoalTimes
      << " times a run that only starts, 10,000 files within " << kManyGoalMs
      << " ms (with --explain or\nanother format, or names to guess, within " << kWrittenGoalMs
      << " ms), every run within " << kMemoryGoalKiB / 1024 << " MiB.\n";
  out << padded("", 44, true) << "  wall ms   cpu ms   peak KiB   goals\n";
  double startMs = 0;
  for (const Row& row : rows) {
    std::vector<std::string> command = {(bin / row.program).string()};
    command.insert(command.end(), row.arguments.begin(), row.arguments.end());
    const RunCost cost = median(measure(runner, {command, "/dev/null", row.directory}, repeat));
    const double ms = cost.wallSeconds * 1e3;
    if (row.goalMs == 0) startMs = ms;
    const double goalMs = row.goalMs < 0 ? -row.goalMs * startMs : row.goalMs;
    std::string goals = "-";
    if (row.goalMs != 0) {
      goals = ms <= goalMs ? "time ok" : "TIME MISSED";
      goals += cost.peakKiB <= kMemoryGoalKiB ? ", memory ok" : ", MEMORY MISSED";
    }
    out << padded(row.name, 44, true) << padded(format("%.2f", ms), 9)
        << padded(format("%.2f", cost.cpuSeconds * 1e3), 9)
        << padded(grouped(cost.peakKiB), 11) << "   " << goals << "\n";
  }

  const std::string table = suiteDataFile(kDictionaryTableName);
  std::vector<double> loads;
  std::size_t words = 0;
  for (int i = 0; i < 2 * repeat + 1; ++i) {
    const auto start = std::chrono::steady_clock::now();
    words = PronouncingDictionary::load(table).size();
    loads.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(loads.begin(), loads.end());
  out << "The dictionary's load alone, in process: " << format("%.2f", loads[loads.size() / 2])
      << " ms for " << grouped(static_cast<long long>(words)) << " words (" << table << ").\n";
}

}  // namespace poem::bench
