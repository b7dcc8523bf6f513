// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One failure injected into a table of system-call seams.

#include <cerrno>
#include <string>

namespace poem::testing {

// The call named `call` fails with `error` on its `nth` use; each use of that call is counted.
struct Injection {
  std::string call;
  int nth = 1;
  int error = EIO;
  int seen = 0;

  // True when `name` is the call to fail and this is its `nth` use; errno then holds `error`.
  bool failsNow(const char* name) {
    if (call != name || ++seen != nth) return false;
    errno = error;
    return true;
  }
};

}  // namespace poem::testing
