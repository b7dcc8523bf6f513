// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/in_process.hpp"

#include <sstream>

#include "mizello/mizello.hpp"
#include "testing/dialogue.hpp"
#include "trivola/trivola.hpp"

namespace poem::testing {

InProcessRun inProcess(Program program, const std::string& script) {
  FakePlatform platform(script);
  std::ostringstream err;
  FirstLine random;
  try {
    if (program == Program::Trivola) {
      runTrivola(platform.services(), err);
    } else {
      runMizello(platform.services(), random);
    }
  } catch (const EndOfInput&) {
  }
  return {platform.transcript(), platform.directory.files, platform.printer.received};
}

}  // namespace poem::testing
