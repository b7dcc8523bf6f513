// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the build puts the programs the whole-program tests run.

#include <string>
#include <string_view>

namespace poem::e2e {

// The path of the built program `name`: bin/ of the build tree.
std::string builtProgram(std::string_view name);

}  // namespace poem::e2e
