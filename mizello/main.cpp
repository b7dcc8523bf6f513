#include "mizello/mizello.hpp"
#include "mizello/random_source.hpp"
#include "platform/program.hpp"

int main() {
  return poem::runProgram([] {
    poem::RealPlatform platform;
    poem::ClockSeededRandom random;
    return poem::runMizello(
        {platform.console, platform.directory, platform.printer, platform.starter}, random);
  });
}
