#pragma once

#include "workbench/platform.hpp"

namespace poem {

// Starts a program in place of this process with exec. A name with the program-file suffix
// ".EXE" names the same program without it ("MENU.EXE" is MENU).
class PosixProgramStarter : public ProgramStarter {
 public:
  void startProgram(const std::string& name) override;
};

}  // namespace poem
