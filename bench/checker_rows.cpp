// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/checker_rows.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/measure.hpp"
#include "bench/table.hpp"
#include "mizello/line_banks.hpp"
#include "platform/data_files.hpp"
#include "prosody/pronouncing_dictionary.hpp"
#include "trivola/trivola.hpp"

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
// Words that rhyme with the sample poem's key word 2, "do".
constexpr const char* kRhymes[] = {"too.", "blue.", "true.", "new.", "through."};

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// `count` haiku of 5-7-5 syllables in `directory`, their lines drawn from mizello's banks, the
// first line of each one of `starts` and a line of three syllables.
template <std::size_t N>
std::vector<std::string> makeHaiku(const fs::path& directory, int count,
                                   const char* const (&starts)[N]) {
  fs::create_directories(directory);
  std::vector<std::string> names;
  std::uint32_t state = 12345;
  const auto next = [&state](std::uint32_t range) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  };
  for (int n = 1; n <= count; ++n) {
    const Season season = kSeasons[next(4)];
    const std::string first = std::string(starts[next(N)]) + " ON THE HILL";
    const std::string second(lineBank(season, 2)[next(6)]);
    const std::string third(lineBank(season, 3)[next(6)]);
    char name[32];
    static_cast<void>(std::snprintf(name, sizeof name, "H%05d.POM", n));
    writeLines(directory / name, {first, second, third});
    names.push_back(name);
  }
  return names;
}

// `count` copies of trivola's sample poem in `directory`, each ending on one of kRhymes.
std::vector<std::string> makeTrivolas(const fs::path& directory, int count) {
  fs::create_directories(directory);
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) {
    std::vector<std::string> lines(sampleLines.begin(), sampleLines.end());
    std::string& last = lines.back();
    last = last.substr(0, last.rfind(' ') + 1) + kRhymes[n % std::size(kRhymes)];
    char name[32];
    static_cast<void>(std::snprintf(name, sizeof name, "T%05d.POM", n));
    writeLines(directory / name, lines);
    names.push_back(name);
  }
  return names;
}

}  // namespace

void printCheckerRows(const fs::path& bin, const fs::path& work, int repeat, std::ostream& out) {
  const std::string runner = bin / "bench_run";
  const fs::path haikuDir = work / "check-haiku";
  const fs::path guessedDir = work / "check-guessed";
  const fs::path trivolaDir = work / "check-trivola";
  const std::vector<std::string> haiku = makeHaiku(haikuDir, 10000, kHeldOrDerived);
  const std::vector<std::string> guessed = makeHaiku(guessedDir, 100, kGuessed);
  const std::vector<std::string> trivolas = makeTrivolas(trivolaDir, 10000);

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
  std::vector<Row> rows = {
      {"mizello --version (start only)", "mizello", haikuDir, {"--version"}, 0},
      {"mizello --check, 1 file", "mizello", haikuDir, check(haiku, 1), -kOneFileGoalTimes},
      {"trivola --check, 1 file", "trivola", trivolaDir, check(trivolas, 1), -kOneFileGoalTimes},
      {"mizello --check, 100 files", "mizello", haikuDir, check(haiku, 100), kManyGoalMs},
      {"trivola --check, 100 files", "trivola", trivolaDir, check(trivolas, 100), kManyGoalMs},
      {"mizello --check, 100 files, names guessed", "mizello", guessedDir, check(guessed, 100),
       kWrittenGoalMs},
      {"mizello --check ., " + many, "mizello", haikuDir, {"--check", "."}, kManyGoalMs},
  };
  // Each program over 10,000 files in each way of writing its findings.
  for (const auto& [program, directory, files] :
       {std::tuple{"mizello", haikuDir, haiku}, std::tuple{"trivola", trivolaDir, trivolas}}) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--explain"}, {"--format=csv"}, {"--format=json"}}) {
      std::string name = std::string(program) + " --check";
      for (const std::string& option : options) name += " " + option;
      rows.push_back({name + ", " + many, program, directory, check(files, 10000, options),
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
