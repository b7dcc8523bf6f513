// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random_source.hpp"

namespace poem {

double unitFromBits(std::uint64_t draw) {
  // 53 bits fit a double exactly. Converting all 64 would round the highest draws up, and the
  // result could reach 1.
  return static_cast<double>(draw >> 11) * 0x1.0p-53;
}

std::uint64_t mixBits(std::uint64_t value) {
  // Without this step 0 would come out as 0, since the shifts and multiplications keep it.
  value += 0x9e3779b97f4a7c15ULL;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

}  // namespace poem
