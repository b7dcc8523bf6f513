// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While a line editor reads an answer, the terminal is in the editor's modes. A stop (Ctrl-Z)
// or a quit (Ctrl-\) then must not leave it so: the shell would show the next prompt in a
// terminal that echoes nothing and reads no lines.

#include <csignal>

namespace poem {

// Installs handlers for SIGTSTP and SIGQUIT. On SIGTSTP the terminal on standard input is given
// the modes noted by keepTerminalModes, the process stops, and once continued the terminal gets
// back the modes it had at the stop and continuedAfterStop() holds. On SIGQUIT the terminal is
// given the noted modes, then the quit ends the process as it would have.
void keepTerminalModesAcrossStopAndQuit();

// Set by the SIGTSTP handler when the process continues; the reader clears it once it has
// redrawn its line.
volatile std::sig_atomic_t& continuedAfterStop();

}  // namespace poem
