#include <iostream>

#include "trivola/trivola.hpp"
#include "workbench/program.hpp"

int main() {
  return poem::runProgram([] {
    poem::RealPlatform platform;
    return poem::runTrivola(platform.services(), std::cerr);
  });
}
