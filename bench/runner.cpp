// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one program and reports what the run cost, for the benchmark. Kept to system calls so
// that its own memory, which the started program inherits until it is replaced, stays small.
// usage: bench_run null|hash file|pipe INPUT DIRECTORY PROGRAM [ARGUMENT...]
// Standard input is the file INPUT (file) or a pipe that a process of the runner's fills from
// INPUT (pipe); standard output goes to /dev/null (null) or to a pipe that is counted and hashed
// (hash). Prints one line:
//   WALL_NS CPU_NS PEAK_KIB STATUS OUTPUT_BYTES OUTPUT_HASH
// CPU is user plus system time; the peak is the resident set's high-water mark, with the
// program's address space laid out the same in every run; STATUS is the exit status, or 128 plus
// the signal number.
#include <fcntl.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

std::int64_t nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t nanoseconds(const timeval& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_usec) * 1000;
}

// Copies everything from `from` to `to` in blocks, as `cat` would.
bool copy(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(to, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || (std::strcmp(argv[1], "null") != 0 && std::strcmp(argv[1], "hash") != 0) ||
      (std::strcmp(argv[2], "file") != 0 && std::strcmp(argv[2], "pipe") != 0)) {
    static_cast<void>(std::fprintf(
        stderr, "usage: bench_run null|hash file|pipe INPUT DIRECTORY PROGRAM [ARGUMENT...]\n"));
    return 2;
  }
  const bool hash = std::strcmp(argv[1], "hash") == 0;
  const bool piped = std::strcmp(argv[2], "pipe") == 0;
  const int file = open(argv[3], O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    std::perror(argv[3]);
    return 2;
  }
  int input = file;
  int feed[2] = {-1, -1};
  if (piped) {
    if (pipe2(feed, O_CLOEXEC) != 0) return 2;
    input = feed[0];
  }
  int output[2] = {-1, -1};
  if (hash) {
    if (pipe2(output, O_CLOEXEC) != 0) return 2;
  } else {
    output[1] = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (output[1] < 0) return 2;
  }

  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t feeder = -1;
  if (piped) {
    feeder = fork();
    if (feeder < 0) return 2;
    if (feeder == 0) {
      close(feed[0]);
      close(output[1]);
      _exit(copy(file, feed[1]) ? 0 : 1);
    }
    close(feed[1]);
  }
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    if (chdir(argv[4]) != 0 || dup2(input, STDIN_FILENO) < 0 ||
        dup2(output[1], STDOUT_FILENO) < 0) {
      _exit(126);
    }
    // The program's mappings at the same addresses in every run: placed at random, they vary
    // its resident pages from run to run (by some 200 KiB), since a page fault maps the pages
    // around it that are cached too.
    const int persona = personality(0xffffffff);
    if (persona != -1) personality(static_cast<unsigned long>(persona) | ADDR_NO_RANDOMIZE);
    execv(argv[5], argv + 5);
    _exit(127);
  }
  close(output[1]);
  if (piped) close(feed[0]);

  std::uint64_t bytes = 0;
  std::uint64_t fnv = 0xcbf29ce484222325ULL;
  if (hash) {
    unsigned char buffer[65536];
    for (;;) {
      const ssize_t got = read(output[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      for (ssize_t i = 0; i < got; ++i) fnv = (fnv ^ buffer[i]) * 0x100000001b3ULL;
      bytes += static_cast<std::uint64_t>(got);
    }
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 2;
  }
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &end);
  // The feeder ends once the program has taken all it wrote, or with SIGPIPE when the program
  // ended first; its own time is not counted.
  if (piped) {
    int ignored = 0;
    while (waitpid(feeder, &ignored, 0) < 0 && errno == EINTR) {
    }
  }

  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%lld %lld %ld %d %llu %016llx\n",
              static_cast<long long>(nanoseconds(end) - nanoseconds(start)),
              static_cast<long long>(nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime)),
              usage.ru_maxrss, code, static_cast<unsigned long long>(bytes),
              static_cast<unsigned long long>(fnv));
  return 0;
}
