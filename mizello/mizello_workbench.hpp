// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "workbench/workbench.hpp"

namespace poem {

// mizello's workbench: three lines on cleared screens, failures reported on the screen, no quit
// option, and its own texts and layout.
const WorkbenchSettings& mizelloWorkbench();

}  // namespace poem
