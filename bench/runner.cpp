// Runs one program and reports what the run cost, for the benchmark. Kept to system calls so
// that its own memory, which the started program inherits until it is replaced, stays small.
// usage: bench_run null|hash INPUT DIRECTORY PROGRAM [ARGUMENT...]
// Standard input comes from INPUT; standard output goes to /dev/null (null) or to a pipe that
// is counted and hashed (hash). Prints one line:
//   WALL_NS CPU_NS PEAK_KIB STATUS OUTPUT_BYTES OUTPUT_HASH
// CPU is user plus system time; the peak is the resident set's high-water mark; STATUS is the
// exit status, or 128 plus the signal number.
#include <fcntl.h>
#include <sys/resource.h>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (std::strcmp(argv[1], "null") != 0 && std::strcmp(argv[1], "hash") != 0)) {
    std::fprintf(stderr, "usage: bench_run null|hash INPUT DIRECTORY PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const bool hash = std::strcmp(argv[1], "hash") == 0;
  const int input = open(argv[2], O_RDONLY | O_CLOEXEC);
  if (input < 0) {
    std::perror(argv[2]);
    return 2;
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
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    if (chdir(argv[3]) != 0 || dup2(input, STDIN_FILENO) < 0 ||
        dup2(output[1], STDOUT_FILENO) < 0) {
      _exit(126);
    }
    execv(argv[4], argv + 4);
    _exit(127);
  }
  close(output[1]);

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

  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%lld %lld %ld %d %llu %016llx\n",
              static_cast<long long>(nanoseconds(end) - nanoseconds(start)),
              static_cast<long long>(nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime)),
              usage.ru_maxrss, code, static_cast<unsigned long long>(bytes),
              static_cast<unsigned long long>(fnv));
  return 0;
}
