// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark: whole-process time and peak memory of scripted runs of the built programs,
// each beside a baseline that writes the same transcript with the least work (bench_baseline),
// every program run with its input from a file and again through a pipe.
// usage: poem_bench [--bin DIR] [--repeat N] [--sizes A,B,C] [--files N]
//   --bin     where the programs, bench_baseline and bench_run are (default: beside this)
//   --repeat  runs per figure, of which the median is shown (default 5; 4 times as many for
//             the smallest size)
//   --sizes   the numbers of poems and haiku written (default 10,1000,10000)
//   --files   the poem files in the catalogued directory (default 10000)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/checker_rows.hpp"
#include "bench/measure.hpp"
#include "bench/recording.hpp"
#include "bench/scripts.hpp"
#include "bench/table.hpp"
#include "testing/doubles.hpp"
#include "testing/in_process.hpp"

namespace fs = std::filesystem;
using namespace poem;
using namespace poem::bench;

namespace {

// Each row's goals beside its baseline, and the goal for a piped run beside the same run from a
// file, as ratios.
constexpr double kTimeGoal = 1.2;
constexpr double kMemoryGoal = 1.1;
constexpr double kPipeGoal = 1.5;

struct Options {
  fs::path bin;
  int repeat = 5;
  std::vector<int> sizes = {10, 1000, 10000};
  int files = 10000;
};

[[noreturn]] void usage() {
  std::cerr << "usage: poem_bench [--bin DIR] [--repeat N] [--sizes A,B,C] [--files N]\n";
  std::exit(2);
}

int positive(const std::string& text) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size() && value > 0) return value;
  } catch (const std::exception&) {
  }
  usage();
}

Options parse(int argc, char** argv) {
  Options options;
  options.bin = fs::read_symlink("/proc/self/exe").parent_path();
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 == argc) usage();
    const std::string value = argv[++i];
    if (flag == "--bin") {
      options.bin = fs::absolute(value);
    } else if (flag == "--repeat") {
      options.repeat = positive(value);
    } else if (flag == "--files") {
      options.files = positive(value);
    } else if (flag == "--sizes") {
      options.sizes.clear();
      std::istringstream list(value);
      for (std::string size; std::getline(list, size, ',');) options.sizes.push_back(positive(size));
      if (options.sizes.empty()) usage();
    } else {
      usage();
    }
  }
  return options;
}

// One row of the table: a scripted run of one program and its baseline.
struct Case {
  std::string name;
  const testing::SuiteProgram* program = nullptr;
  int size = 0;         // poems written; 0 for the catalog
  Script script;
  fs::path directory;   // the working directory of both runs
  int files = 0;        // poem files in that directory, for the catalog
  bool byCpu = false;   // the time goal is judged on CPU time (the program waits on its title)
  bool baselineLists = false;  // the baseline also lists and sorts the directory's poem files
  bool piped = false;          // both runs read their input through a pipe
  bool judged = true;          // the row has goals (the catalog without listing is a reference)
};

struct Result {
  RunCost ours;
  RunCost baseline;
  std::uint64_t oursBytes = 0;
  std::uint64_t baselineBytes = 0;
  bool identical = false;
};

std::string poemFileName(int n) {
  char name[32];
  static_cast<void>(std::snprintf(name, sizeof name, "P%05d.POM", n));
  return name;
}

// Records the case's dialogue in process, over the test doubles, with the same poem files.
Recording recordCase(const Case& c) {
  return record(c.script, [&c](Console& console) {
    testing::MemoryDirectory directory;
    for (int n = 1; n <= c.files; ++n) directory.files[poemFileName(n)] = "";
    testing::FakePrinter printer;
    testing::FakeStarter starter;
    testing::FirstLine random;
    std::ostringstream err;
    c.program->runDialogue({{console, directory, printer, starter}, random, err});
  });
}

void makePoemFiles(const fs::path& directory, int files) {
  fs::create_directories(directory);
  std::string poem;
  const int lines = testing::suitePrograms().front().description.lineCount;
  for (int line = 1; line <= lines; ++line) poem += "a line of a filed poem\r\n";
  for (int n = 1; n <= files; ++n) {
    std::ofstream out(directory / poemFileName(n), std::ios::binary);
    out << poem;
    if (!out) throw std::runtime_error("cannot write the poem files");
  }
}

// The programs whose title waits, "a and b".
std::string waitingNames(std::span<const testing::SuiteProgram> programs) {
  std::string names;
  for (const testing::SuiteProgram& program : programs) {
    if (!program.description.waitsOnTitle) continue;
    if (!names.empty()) names += " and ";
    names += program.description.name;
  }
  return names;
}

Result runCase(const Options& options, const Case& c, const fs::path& work, int index) {
  const std::string id = "case" + std::to_string(index);
  const fs::path input = work / (id + ".in");
  const fs::path plan = work / (id + ".plan");
  writeScript(c.script, input);
  writePlan(recordCase(c), plan);

  const std::string runner = options.bin / "bench_run";
  const Run ours{{options.bin / c.program->description.name}, input, c.directory, c.piped};
  Run baseline{{options.bin / "bench_baseline", plan}, input, c.directory, c.piped};
  if (c.baselineLists) baseline.command.push_back("--list");

  Result result;
  const RunCost oursOutput = measure(runner, ours, 1, true).front();
  const RunCost baselineOutput = measure(runner, baseline, 1, true).front();
  result.oursBytes = oursOutput.outputBytes;
  result.baselineBytes = baselineOutput.outputBytes;
  result.identical = oursOutput.outputBytes == baselineOutput.outputBytes &&
                     oursOutput.outputHash == baselineOutput.outputHash;

  const int count = options.repeat * (c.size == options.sizes.front() ? 4 : 1);
  std::vector<RunCost> oursCosts;
  std::vector<RunCost> baselineCosts;
  if (c.byCpu) {
    // The program waits on its title, and so does its baseline, then each works a little:
    // the runs, the two in turn, overlap in their waits, spaced so that no two work at once.
    const double spacing =
        std::max(0.1, 4 * std::max(oursOutput.cpuSeconds, baselineOutput.cpuSeconds));
    const auto costs = measureInTurn(runner, {ours, baseline}, count, spacing);
    oursCosts = costs[0];
    baselineCosts = costs[1];
  } else {
    for (int i = 0; i < count; ++i) {
      oursCosts.push_back(measure(runner, ours, 1).front());
      baselineCosts.push_back(measure(runner, baseline, 1).front());
    }
  }
  result.ours = median(oursCosts);
  result.baseline = median(baselineCosts);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                        "/poem-bench.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("poem_bench: cannot make a working directory");
    return 1;
  }
  const fs::path work = pattern;
  int status = 0;
  try {
    const fs::path runs = work / "runs";
    const fs::path catalog = work / "catalog";
    fs::create_directories(runs);
    makePoemFiles(catalog, options.files);

    const std::span<const testing::SuiteProgram> programs = testing::suitePrograms();
    std::vector<Case> cases;
    for (const bool piped : {false, true}) {
      const std::string through = piped ? ", piped" : "";
      for (const testing::SuiteProgram& program : programs) {
        const PoemProgram& p = program.description;
        for (int size : options.sizes) {
          cases.push_back({std::string(p.name) + ", " + grouped(size) + " " +
                               std::string(p.poemsName) + through,
                           &program, size, program.benchmarkScript(size), runs, 0,
                           p.waitsOnTitle, false, piped});
        }
      }
    }
    // The catalog is the workbench's, the same in every program: the first one lists it.
    const testing::SuiteProgram& lister = programs.front();
    const Script listing = catalogScript(lister.description.drive);
    cases.push_back({"catalog of " + grouped(options.files) + " poem files", &lister, 0, listing,
                     catalog, options.files, false, false, false, false});
    cases.push_back({"  the same, baseline lists too", &lister, 0, listing, catalog,
                     options.files, false, true});

    std::vector<Result> results;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      std::cerr << "poem_bench: " << cases[i].name << "...\n";
      results.push_back(runCase(options, cases[i], work, static_cast<int>(i)));
    }

    std::cout << "Scripted runs of";
    for (std::size_t i = 0; i < programs.size(); ++i) {
      std::cout << (i == 0 ? " " : i + 1 == programs.size() ? " and " : ", ")
                << (options.bin / programs[i].description.name).string();
    }
    std::cout << ", output to /dev/null;\n"
              << "each figure the median of " << options.repeat << " runs ("
              << options.repeat * 4 << " for " << options.sizes.front()
              << "); ratio = ours / baseline.\n"
              << "Goals: time within " << kTimeGoal
              << "x (wall; CPU for " << waitingNames(programs)
              << ", whose title waits 5 s, as its baseline does), peak memory within "
              << kMemoryGoal << "x;\nno goals for the catalog beside a baseline that lists "
                 "nothing. Piped rows: both read their input through a pipe.\n\n";
    const std::size_t nameWidth = 32;
    std::cout << padded("", nameWidth, true) << "  wall ms: ours    base ratio"
              << "   cpu ms: ours    base ratio" << "   peak KiB: ours    base ratio   goals\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      const Result& r = results[i];
      const double wallRatio = r.ours.wallSeconds / r.baseline.wallSeconds;
      const double cpuRatio = r.ours.cpuSeconds / r.baseline.cpuSeconds;
      const double peakRatio =
          static_cast<double>(r.ours.peakKiB) / static_cast<double>(r.baseline.peakKiB);
      const double timeRatio = c.byCpu ? cpuRatio : wallRatio;
      std::string goals = timeRatio <= kTimeGoal ? "time ok" : "TIME MISSED";
      goals += peakRatio <= kMemoryGoal ? ", memory ok" : ", MEMORY MISSED";
      if (!c.judged) goals = "-";
      std::cout << padded(c.name, nameWidth, true) << padded(format("%.2f", r.ours.wallSeconds * 1e3), 15)
                << padded(format("%.2f", r.baseline.wallSeconds * 1e3), 8)
                << padded(c.byCpu ? "-" : format("%.2f", wallRatio), 6)
                << padded(format("%.2f", r.ours.cpuSeconds * 1e3), 14)
                << padded(format("%.2f", r.baseline.cpuSeconds * 1e3), 8)
                << padded(format("%.2f", cpuRatio), 6)
                << padded(grouped(r.ours.peakKiB), 15) << padded(grouped(r.baseline.peakKiB), 8)
                << padded(format("%.2f", peakRatio), 6) << "   " << goals << "\n";
    }

    std::cout << "\nPeak memory growth from " << grouped(options.sizes.front()) << " to "
              << grouped(options.sizes.back()) << " (goal: under 256 KiB):\n";
    const std::size_t count = options.sizes.size();
    for (std::size_t program = 0; program < programs.size(); ++program) {
      const Result& first = results[program * count];
      const Result& last = results[program * count + count - 1];
      const long growth = last.ours.peakKiB - first.ours.peakKiB;
      const long baselineGrowth = last.baseline.peakKiB - first.baseline.peakKiB;
      std::cout << "  " << padded(std::string(programs[program].description.name), 8, true)
                << " ours "
                << padded(grouped(growth), 7) << " KiB, baseline "
                << padded(grouped(baselineGrowth), 7) << " KiB   "
                << (growth < 256 ? "ok" : "MISSED") << "\n";
    }

    std::cout << "\nOurs with piped input beside the same run from a file (goal: time within "
              << kPipeGoal << "x; CPU for " << waitingNames(programs) << "):\n";
    for (std::size_t i = 0; i < programs.size() * count; ++i) {
      const Case& c = cases[i];
      const RunCost& file = results[i].ours;
      const RunCost& piped = results[programs.size() * count + i].ours;
      const double fileMs = (c.byCpu ? file.cpuSeconds : file.wallSeconds) * 1e3;
      const double pipedMs = (c.byCpu ? piped.cpuSeconds : piped.wallSeconds) * 1e3;
      std::cout << "  " << padded(c.name, nameWidth, true) << " file "
                << padded(format("%.2f", fileMs), 9) << " ms, piped "
                << padded(format("%.2f", pipedMs), 9) << " ms, ratio "
                << format("%.2f", pipedMs / fileMs) << "   "
                << (pipedMs <= kPipeGoal * fileMs ? "ok" : "MISSED") << "\n";
    }

    std::cout << "\nTranscripts (one run each with the output counted):\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Result& r = results[i];
      std::cout << "  " << padded(cases[i].name, nameWidth, true) << " ours "
                << padded(grouped(static_cast<long long>(r.oursBytes)), 13) << " bytes, baseline "
                << padded(grouped(static_cast<long long>(r.baselineBytes)), 13) << " bytes, "
                << (r.identical ? "identical"
                    : !cases[i].program->chanceTexts().empty()
                        ? "differ (the program's lines are drawn at random)"
                        : "DIFFER")
                << "\n";
    }
    std::cerr << "poem_bench: the checker...\n";
    printCheckerRows(options.bin, work, options.repeat, std::cout);
  } catch (const std::exception& error) {
    std::cerr << "poem_bench: " << error.what() << "\n";
    status = 1;
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return status;
}
