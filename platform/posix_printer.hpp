#pragma once

#include <sys/types.h>

#include <string>

#include "platform/platform.hpp"

namespace poem {

// The system's print spooler: each hard copy is written to the standard input of the `lp`
// command found on PATH, with no arguments (the default destination). The standard output of
// `lp` (its request number) goes to /dev/null so that the screen stays as the dialogue left it;
// its standard error is left alone, so its own complaint shows when it fails.
//
// open() fails when `lp` cannot be started; writeLine() fails when `lp` stops reading (a broken
// pipe never ends the program); close() fails when `lp` exits non-zero or is killed. After a
// failure of writeLine or close the job is abandoned: the pipe is closed and `lp` reaped.
class PosixPrinter : public Printer {
 public:
  PosixPrinter() = default;
  PosixPrinter(const PosixPrinter&) = delete;
  PosixPrinter& operator=(const PosixPrinter&) = delete;
  // Abandons a hard copy still open.
  ~PosixPrinter() override;

  void open() override;
  void writeLine(const std::string& text) override;
  void close() override;

 private:
  // Closes the pipe and waits for `lp`; returns its wait status, or -1 when it cannot be had.
  int finish();

  int pipe_ = -1;
  pid_t child_ = -1;
};

}  // namespace poem
