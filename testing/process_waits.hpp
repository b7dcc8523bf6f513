// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting on what another process is doing rather than for a fixed time, so that a test holds
// on a machine of any speed and load.

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace poem::testing {

// Whether the process `pid` (one this process may trace: a child, or another of its user's) is
// asleep in a write(2) to its descriptor `fd`: held there until the other end takes more. Read
// from Linux's /proc/PID/stat and /proc/PID/syscall; false once the process has ended. Throws
// std::runtime_error when the system does not tell.
bool waitsInWrite(pid_t pid, int fd);

// Looks every few milliseconds until `ready` holds, for at most `limit`; whether it held.
bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit);

}  // namespace poem::testing
