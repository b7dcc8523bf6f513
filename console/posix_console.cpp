#include "console/posix_console.hpp"

#include <cerrno>
#include <ctime>
#include <unistd.h>

namespace poem {

void PosixSleeper::sleepSeconds(int seconds) {
  if (seconds <= 0) return;
  timespec remaining{seconds, 0};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

Console::Options standardStreamOptions() {
  Console::Options options;
  options.inputIsTerminal = isatty(STDIN_FILENO) == 1;
  options.outputIsTerminal = isatty(STDOUT_FILENO) == 1;
  return options;
}

}  // namespace poem
