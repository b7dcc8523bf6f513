// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace poem {

// The calls the POSIX implementations need that POSIX itself does not offer, done as the system
// at hand does them: system_linux.cpp on Linux, system_posix.cpp elsewhere.

// The file of the running program, or empty when the system does not say.
std::string runningProgramFile();

// Makes a pipe as pipe() does, both of whose ends close when the process starts another program.
// Returns 0, or -1 with errno set.
int pipeClosedOnExec(int ends[2]);

}  // namespace poem
