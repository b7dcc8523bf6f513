#pragma once

#include "workbench/platform.hpp"

namespace poem {

// The system's print spooler: each hard copy is written to the standard input of the `lp`
// command found on PATH, with no arguments (the default destination).
class PosixPrinter : public Printer {
 public:
  void open() override;
  void writeLine(const std::string& text) override;
  void close() override;
};

}  // namespace poem
