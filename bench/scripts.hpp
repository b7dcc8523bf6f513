// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace poem::bench {

// Typed answers, one per line, for scripted runs of the programs.
using Script = std::vector<std::string>;

// trivola without instructions through the sample and demonstration, then `poems` poems, each
// with its three words accepted and every line confirmed; another poem after each but the last,
// whose lines go to the line editor, where the quit is confirmed.
Script trivolaPoems(int poems);

// mizello from its name question, without instructions, writing `haiku` haiku through the
// seasons and line choices in turn; a new poem after each but the last, then quit, confirmed.
Script mizelloHaiku(int haiku);

// trivola straight to the line editor, the disk catalog, then quit, confirmed.
Script trivolaCatalog();

// Writes the script as the typed input: each answer followed by a newline. Throws on failure.
void writeScript(const Script& script, const std::string& path);

}  // namespace poem::bench
