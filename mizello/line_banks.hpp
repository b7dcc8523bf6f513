// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace poem {

// The season a haiku is written for; it picks the line-choice screen and the banks.
enum class Season { Spring, Summer, Fall, Winter };

inline constexpr std::array<Season, 4> kSeasons = {Season::Spring, Season::Summer, Season::Fall,
                                                   Season::Winter};

// Six lines the program can write at one position of a haiku: line k is taken for pick number k.
// Positions 1 and 3 hold lines of five syllables, position 2 lines of seven.
using LineBank = std::array<std::string_view, 6>;

// The bank of `season` for line `position` (1 to 3). Throws std::out_of_range for any other
// position.
const LineBank& lineBank(Season season, int position);

}  // namespace poem
