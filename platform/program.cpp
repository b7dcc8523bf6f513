#include "platform/program.hpp"

#include <iostream>

namespace poem {

RealPlatform::RealPlatform()
    : console(standardInput(), std::cout, sleeper, standardStreamOptions()) {}

int runProgram(const std::function<int()>& dialogue) {
  std::ios::sync_with_stdio(false);
  int status = 0;
  try {
    status = dialogue();
  } catch (const EndOfInput&) {
    status = 0;
  }
  std::cout.flush();
  return status;
}

}  // namespace poem
