#include <iostream>

#include "platform/program.hpp"
#include "trivola/trivola.hpp"

int main() {
  return poem::runProgram([] {
    poem::RealPlatform platform;
    return poem::runTrivola(
        {platform.console, platform.directory, platform.printer, platform.starter}, std::cerr);
  });
}
