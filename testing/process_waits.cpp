// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/process_waits.hpp"

#include <sys/syscall.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace poem::testing {

namespace {

// The first line of /proc/`pid`/`name`; nothing when the process is gone.
bool procLine(pid_t pid, const char* name, std::string& line) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  return in && std::getline(in, line);
}

}  // namespace

bool waitsInWrite(pid_t pid, int fd) {
  std::string stat;
  if (!procLine(pid, "stat", stat)) return false;
  // The state follows the command's name, which ends at the last ')'.
  const std::size_t named = stat.rfind(')');
  if (named == std::string::npos || named + 2 >= stat.size()) {
    throw std::runtime_error("unreadable /proc/" + std::to_string(pid) + "/stat");
  }
  if (stat[named + 2] != 'S') return false;
  std::string call;
  if (!procLine(pid, "syscall", call)) {
    throw std::runtime_error("/proc/" + std::to_string(pid) + "/syscall cannot be read");
  }
  // "NUMBER ARG1 ...", the arguments in hexadecimal; "running" or "-1 ..." outside a call.
  std::istringstream fields(call);
  long number = -1;
  std::string first;
  if (!(fields >> number >> first)) return false;
  std::ostringstream descriptor;
  descriptor << "0x" << std::hex << fd;
  return number == SYS_write && first == descriptor.str();
}

bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace poem::testing
