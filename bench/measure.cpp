// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/measure.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

// Each run goes through a separate runner process that measures the program and writes one line of
// figures to its standard output, which is a pipe here. Starting and finishing are split: one step
// spawns the runner and keeps its process id and the pipe's read end, the other reads the report,
// reaps the process and turns the figures into a cost. Single runs do both at once, while runs in
// turn start them all before finishing any.
extern char** environ;

namespace poem::bench {

namespace {

// One runner started, its report still to be read from `pipe`.
struct Started {
  pid_t pid = -1;
  int pipe = -1;
};

Started start(const std::string& runner, const Run& run, bool hashOutput) {
  std::vector<std::string> words = {runner, hashOutput ? "hash" : "null",
                                    run.inputThroughPipe ? "pipe" : "file", run.input,
                                    run.directory};
  words.insert(words.end(), run.command.begin(), run.command.end());
  // The pointers lead into the strings of `words`, which must stay unchanged until the spawn; the
  // list ends with a null pointer.
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int fds[2];
  // Close-on-exec keeps both ends out of the runner, except the copy made as its standard output,
  // which doesn't inherit the flag.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end, the read loop in finish would never meet the end of the
  // report.
  close(fds[1]);
  if (error != 0) {
    close(fds[0]);
    throw std::runtime_error("cannot start " + runner);
  }
  return {pid, fds[0]};
}

RunCost finish(const Started& started, const Run& run) {
  std::string report;
  char buffer[256];
  for (;;) {
    const ssize_t got = read(started.pipe, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    report.append(buffer, static_cast<std::size_t>(got));
  }
  close(started.pipe);
  int status = 0;
  while (waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
  }
  long long wall = 0;
  long long cpu = 0;
  RunCost cost;
  std::istringstream fields(report);
  // The hash comes last because std::hex stays in force for whatever is read after it.
  fields >> wall >> cpu >> cost.peakKiB >> cost.status >> cost.outputBytes >> std::hex >>
      cost.outputHash;
  // An empty or short report leaves the stream failed, so the program's own status is looked at
  // only once all six fields were read.
  if (!fields || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("the runner failed on " + run.command.front());
  }
  if (cost.status != 0) {
    throw std::runtime_error(run.command.front() + " ended with status " +
                             std::to_string(cost.status));
  }
  cost.wallSeconds = static_cast<double>(wall) * 1e-9;
  cost.cpuSeconds = static_cast<double>(cpu) * 1e-9;
  return cost;
}

// An even count gives the mean of the middle two, cut to a whole number for integers: 10 and 13
// give 11.
template <typename Figure>
Figure medianOf(std::vector<Figure> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

std::vector<RunCost> measure(const std::string& runner, const Run& run, int count,
                             bool hashOutput) {
  std::vector<RunCost> costs;
  costs.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) costs.push_back(finish(start(runner, run, hashOutput), run));
  return costs;
}

std::vector<std::vector<RunCost>> measureInTurn(const std::string& runner,
                                                const std::vector<Run>& runs, int count,
                                                double spacingSeconds) {
  std::vector<Started> started;
  // With two runs and a count of 3, starts 0, 2 and 4 are the first run's and 1, 3 and 5 the
  // second's.
  for (int i = 0; i < count * static_cast<int>(runs.size()); ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spacingSeconds));
    started.push_back(start(runner, runs[static_cast<std::size_t>(i) % runs.size()], false));
  }
  std::vector<std::vector<RunCost>> costs(runs.size());
  for (std::size_t i = 0; i < started.size(); ++i) {
    const Run& run = runs[i % runs.size()];
    costs[i % runs.size()].push_back(finish(started[i], run));
  }
  return costs;
}

RunCost median(const std::vector<RunCost>& costs) {
  auto pick = [&costs](auto member) {
    std::vector<std::decay_t<decltype(costs.front().*member)>> values;
    values.reserve(costs.size());
    for (const RunCost& cost : costs) values.push_back(cost.*member);
    return medianOf(values);
  };
  // The status, output size and hash stay those of the first run.
  RunCost result = costs.front();
  result.wallSeconds = pick(&RunCost::wallSeconds);
  result.cpuSeconds = pick(&RunCost::cpuSeconds);
  result.peakKiB = pick(&RunCost::peakKiB);
  return result;
}

}  // namespace poem::bench
