#pragma once

#include "console/console.hpp"

namespace poem {

// Sleeps with nanosleep, resuming after interruptions until the whole time has passed.
class PosixSleeper : public Sleeper {
 public:
  void sleepSeconds(int seconds) override;
};

// Whether standard input and standard output are terminals.
Console::Options standardStreamOptions();

}  // namespace poem
