#include "mizello/mizello.hpp"
#include "mizello/random_source.hpp"
#include "workbench/program.hpp"

int main() {
  return poem::runProgram([] {
    poem::RealPlatform platform;
    poem::ClockSeededRandom random;
    return poem::runMizello(platform.services(), random);
  });
}
