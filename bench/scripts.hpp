// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "workbench/poem_program.hpp"

namespace poem::bench {

// Typed answers, one per line, for scripted runs of the programs.
using Script = std::vector<std::string>;

// Straight to the line editor of the program `drive` drives, the disk catalog, then out.
Script catalogScript(const ProgramDrive& drive);

// Writes the script as the typed input: each answer followed by a newline. Throws on failure.
void writeScript(const Script& script, const std::string& path);

}  // namespace poem::bench
