// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/terminal_clear.hpp"

#include <cstdint>
#include <cstring>

#include "console/loaded_library.hpp"

namespace poem {

namespace {

// The terminfo library of ncurses that libedit links, as Debian's libtinfo6 installs it.
constexpr const char* kLibraryName = "libtinfo.so.6";

// The calls of the terminfo library that the clear needs; its TERMINAL is opaque here.
struct TerminfoLibrary {
  int (*setupTerm)(const char* term, int fd, int* error);
  char* (*getString)(const char* capability);
  void* (*setCurrent)(void* terminal);
  int (*free)(void* terminal);
};

bool loadAll(void* library, TerminfoLibrary& calls) {
  return loadCall(library, "setupterm", calls.setupTerm) &&
         loadCall(library, "tigetstr", calls.getString) &&
         loadCall(library, "set_curterm", calls.setCurrent) &&
         loadCall(library, "del_curterm", calls.free);
}

const TerminfoLibrary* terminfoLibrary() {
  static const TerminfoLibrary* const calls = loadLibrary(kLibraryName, loadAll);
  return calls;
}

}  // namespace

std::string withoutDelays(const std::string& capability) {
  std::string result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t delay = capability.find("$<", start);
    const std::size_t end =
        delay == std::string::npos ? std::string::npos : capability.find('>', delay);
    if (end == std::string::npos) return result.append(capability, start);
    result.append(capability, start, delay - start);
    start = end + 1;
  }
}

std::string terminalClear(const char* term, int fd) {
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return "";
  const TerminfoLibrary* library = terminfoLibrary();
  if (library == nullptr) return "";
  int error = 0;
  if (library->setupTerm(term, fd, &error) != 0) return "";
  const char* clear = library->getString("clear");
  // tigetstr gives (char*)-1 for a name that is no string capability, null for one not there.
  const bool given = clear != nullptr && reinterpret_cast<std::intptr_t>(clear) != -1;
  std::string result = given ? withoutDelays(clear) : "";
  library->free(library->setCurrent(nullptr));
  return result;
}

}  // namespace poem
