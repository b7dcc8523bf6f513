// SPDX-License-Identifier: GPL-3.0-or-later
// Built with the programs' flags and never linked: a read into a buffer whose size the compiler
// knows, of a length it cannot bound, which a fortified build turns into a checked call. The
// package's tests look for that call here, since the programs themselves give the compiler
// no such read to check.
#include <unistd.h>

namespace poem {

long hardeningProbe(int fd, unsigned long length) {
  char buffer[64];
  const long count = ::read(fd, buffer, length);
  return count > 0 ? buffer[0] : count;
}

}  // namespace poem
