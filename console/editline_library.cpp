// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/editline_library.hpp"

#include <dlfcn.h>

namespace poem {

namespace {

// The shared library of libedit-dev's libedit, as its package installs it.
constexpr const char* kLibraryName = "libedit.so.2";

template <typename Function>
bool load(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

const EditlineLibrary* loadLibrary() {
  void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static EditlineLibrary calls;
  const bool loaded = load(library, "el_init", calls.init) && load(library, "el_end", calls.end) &&
                      load(library, "el_wset", calls.set) && load(library, "el_wget", calls.get) &&
                      load(library, "el_wgets", calls.gets) &&
                      load(library, "el_wline", calls.line) &&
                      load(library, "el_cursor", calls.cursor) &&
                      load(library, "el_deletestr", calls.deleteString) &&
                      load(library, "history_winit", calls.historyInit) &&
                      load(library, "history_wend", calls.historyEnd) &&
                      load(library, "history_w", calls.history);
  if (loaded) return &calls;
  ::dlclose(library);
  return nullptr;
}

}  // namespace

const EditlineLibrary* editlineLibrary() {
  static const EditlineLibrary* const calls = loadLibrary();
  return calls;
}

}  // namespace poem
