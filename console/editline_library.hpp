// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <histedit.h>

namespace poem {

// The calls of libedit that the line editor makes, taken from the shared library when a reader
// first asks for them, so that a run that never meets a terminal loads neither the line editor
// nor the libraries it needs: each would cost every scripted run start-up time and memory.
struct EditlineLibrary {
  decltype(&::el_init) init;
  decltype(&::el_end) end;
  decltype(&::el_wset) set;
  decltype(&::el_wget) get;
  decltype(&::el_wgets) gets;
  decltype(&::el_wline) line;
  decltype(&::el_cursor) cursor;
  decltype(&::el_deletestr) deleteString;
  decltype(&::history_winit) historyInit;
  decltype(&::history_wend) historyEnd;
  decltype(&::history_w) history;
};

// libedit's calls, or null when the library or one of its calls cannot be loaded. Loaded once.
const EditlineLibrary* editlineLibrary();

}  // namespace poem
