// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/platform.hpp"

namespace poem {

// The system's print spooler: each hard copy is written to the standard input of the `lp`
// command, with no arguments (the default destination). `lp` is looked for in the absolute
// directories of PATH alone (findOnPath), never in the current directory. The standard output of
// `lp` (its request number) goes to /dev/null so that the screen stays as the dialogue left it;
// its standard error is left alone, so its own complaint shows when it fails.
//
// open() fails when `lp` cannot be found or started; writeLine() fails when `lp` stops reading (a
// broken pipe never ends the program); close() fails when `lp` exits non-zero or is killed. An
// `lp` that takes nothing more of the poem for `timeLimit`, or has not ended `timeLimit` after the
// last line, is killed and the write or the close fails. After a failure of writeLine or close
// the job is abandoned: the pipe is closed and `lp` reaped.
class PosixPrinter : public Printer {
 public:
  static constexpr std::chrono::milliseconds kTimeLimit{30000};

  explicit PosixPrinter(std::chrono::milliseconds timeLimit = kTimeLimit)
      : timeLimit_(timeLimit) {}
  PosixPrinter(const PosixPrinter&) = delete;
  PosixPrinter& operator=(const PosixPrinter&) = delete;
  // Abandons a hard copy still open.
  ~PosixPrinter() override;

  void open() override;
  void writeLine(const std::string& text) override;
  void close() override;

 private:
  // How a job ended: lp's wait status (-1 when it cannot be had), and whether it was killed for
  // running past the time limit.
  struct Ending {
    int status = -1;
    bool timedOut = false;
  };
  // Closes the pipe and reaps lp, waiting at most the time limit (not at all when `killNow`)
  // before killing it.
  Ending finish(bool killNow = false);

  std::chrono::milliseconds timeLimit_;
  int pipe_ = -1;
  pid_t child_ = -1;
};

}  // namespace poem
