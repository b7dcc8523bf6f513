// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "workbench/workbench.hpp"

namespace poem {

// trivola's workbench: eleven lines, failures left to the error exit, a quit option, and its
// own texts and layout.
const WorkbenchSettings& trivolaWorkbench();

}  // namespace poem
