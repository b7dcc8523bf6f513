// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared libraries loaded at run time, when a reader or a clear first needs one.

#include <dlfcn.h>

namespace poem {

// Sets `function` to the call `name` of `library` (a handle from dlopen); false when the library
// has no such call.
template <typename Function>
bool loadCall(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// The calls of the shared library `name`, which `loadAll(library, calls)` takes from it, or null
// when the library or one of the calls cannot be loaded. Once they are, the library stays loaded.
template <typename Calls>
const Calls* loadLibrary(const char* name, bool (*loadAll)(void* library, Calls& calls)) {
  void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static Calls calls;
  if (loadAll(library, calls)) return &calls;
  ::dlclose(library);
  return nullptr;
}

}  // namespace poem
