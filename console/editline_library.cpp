// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/editline_library.hpp"

#include "console/loaded_library.hpp"

namespace poem {

namespace {

// The shared library of libedit-dev's libedit, as its package installs it.
constexpr const char* kLibraryName = "libedit.so.2";

// The chain stops at the first loadCall that returns false, so `calls` may be only partly filled
// then. Each symbol is named by a string, which the compiler cannot check against the field's
// type: the two must be kept matching by hand.
bool loadAll(void* library, EditlineLibrary& calls) {
  return loadCall(library, "el_init", calls.init) && loadCall(library, "el_end", calls.end) &&
         loadCall(library, "el_wset", calls.set) && loadCall(library, "el_wget", calls.get) &&
         loadCall(library, "el_wgets", calls.gets) && loadCall(library, "el_wline", calls.line) &&
         loadCall(library, "el_cursor", calls.cursor) &&
         loadCall(library, "el_deletestr", calls.deleteString) &&
         loadCall(library, "history_winit", calls.historyInit) &&
         loadCall(library, "history_wend", calls.historyEnd) &&
         loadCall(library, "history_w", calls.history);
}

}  // namespace

const EditlineLibrary* editlineLibrary() {
  // Set on the first call and kept for the process, a null included, so a failed load is not tried
  // again.
  static const EditlineLibrary* const calls = loadLibrary(kLibraryName, loadAll);
  return calls;
}

}  // namespace poem
