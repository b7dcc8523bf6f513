// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/line_banks.hpp"

#include <cstddef>
#include <stdexcept>

namespace poem {

namespace {

// For each season, the banks of positions 1, 2 and 3.
using SeasonBanks = std::array<LineBank, 3>;

// The rows are positions 1, 2 and 3 of a haiku, six lines in each. Lines for positions 1 and 3
// have five syllables and those for position 2 have seven: "DANDELIONS BLOOM" is 4 + 1, "SPARROWS
// CHATTER IN THE HEDGE" 2 + 2 + 3. A new line must keep the count of its row.
constexpr SeasonBanks kSpring = {{
    {"DANDELIONS BLOOM", "ROBINS SING AT DAWN", "MELTED SNOW RUNS FAST", "BUDS ON THE PLUM TREE",
     "CHILDREN FLYING KITES", "PINK BLOSSOMS OPEN"},
    {"THE BROOK RUNS QUICK OVER STONES", "SPARROWS CHATTER IN THE HEDGE",
     "APPLE BLOSSOMS ON THE BREEZE", "CHILDREN JUMP ROPE IN THE LANE",
     "MELTWATER SPILLS DOWN THE HILL", "NEW LEAVES UNFOLD ON THE OAKS"},
    {"LILACS BY THE DOOR", "PUDDLES ON THE PATH", "A BLUEBIRD'S SWEET SONG",
     "SWINGS IN THE SCHOOLYARD", "THE CREEK OVERFLOWS", "GREEN BUDS ON THE VINE"},
}};

// The doubled braces open the std::array and the plain array inside it.
constexpr SeasonBanks kSummer = {{
    {"SITTING IN THE SUN", "BEES IN THE CLOVER", "HEAT ON THE SIDEWALK", "NO WIND IN THE NIGHT",
     "JARS OF LIGHTNING BUGS", "WARM RAIN ON THE ROOF"},
    {"A DRAGONFLY SKIMS THE POND", "THE ROAD SHIMMERS IN THE HEAT",
     "MOSQUITOES WHINE AT THE SCREEN", "LIGHTNING BUGS BLINK IN THE YARD",
     "THUNDER ROLLS AND THE RAIN COMES", "NOT A LEAF STIRS IN THE DARK"},
    {"CICADAS DRONE ON", "THE LEMONADE SWEATS", "STILL AIR AT MIDNIGHT", "ANTS ON THE PICNIC",
     "RAIN ON DUSTY ROADS", "BARE FEET ON HOT SAND"},
}};

// Joined words count in full: "JACK-O'-LANTERNS GRIN AND GLOW" is 4 + 3 = 7.
constexpr SeasonBanks kFall = {{
    {"ABANDONED GARDENS", "DRY LEAVES ON THE WALK", "FROST ON THE PUMPKINS",
     "CRICKETS IN THE GRASS", "LANTERNS ON THE PORCH", "THE DAYS GROW SHORTER"},
    {"BROWN LEAVES TUMBLE DOWN THE ROAD", "A RAKE LEANS AGAINST THE FENCE",
     "WHITE FROST ON THE WINDOWPANE", "CRICKETS CHIRP BENEATH THE STEPS",
     "JACK-O'-LANTERNS GRIN AND GLOW", "DARKNESS COMES BEFORE SUPPER"},
    {"LEAVES CRUNCH UNDERFOOT", "A FROSTY MORNING", "THE LAST CRICKET'S SONG",
     "A LANTERN'S WARM GLOW", "DARK AT FIVE O'CLOCK", "DRY CORNSTALKS RUSTLE"},
}};

constexpr SeasonBanks kWinter = {{
    {"SAFE AND WARM INSIDE", "SNOW ON THE ROOFTOPS", "ICE ON THE MILL POND", "LOGS CRACKLE AND POP",
     "HOT COCOA STEAMING", "THE BLIZZARD RAGES"},
    {"SNOWFLAKES FALL ON EMPTY FIELDS", "ICICLES HANG FROM THE EAVES",
     "EMBERS GLOW BEHIND THE GRATE", "STEAM RISES FROM MY TEACUP",
     "WIND-DRIVEN SNOW HIDES THE ROAD", "WOOL SOCKS WARMING BY THE STOVE"},
    {"SLEDS ON THE HILLSIDE", "A FROZEN RIVER", "THE KETTLE WHISTLES", "SPARKS UP THE CHIMNEY",
     "DRIFTS AGAINST THE DOOR", "QUILTS HEAPED ON THE BED"},
}};

// Returns a reference to one of the constants above, which last as long as the program.
const SeasonBanks& banksOf(Season season) {
  switch (season) {
    case Season::Spring: return kSpring;
    case Season::Summer: return kSummer;
    case Season::Fall: return kFall;
    case Season::Winter: return kWinter;
  }
  // Reached by a value that no case names, such as a number cast to Season; without the throw the
  // function would end with nothing to return.
  throw std::out_of_range("no such season");
}

}  // namespace

// Positions count from 1: Season::Fall with position 2 gives kFall[1], the seven-syllable lines.
const LineBank& lineBank(Season season, int position) {
  // Checked before the subtraction: position 0 would become -1 and then, as a std::size_t, a huge
  // index, and operator[] need not check its range.
  if (position < 1 || position > 3) throw std::out_of_range("line position outside 1 to 3");
  return banksOf(season)[static_cast<std::size_t>(position - 1)];
}

}  // namespace poem
