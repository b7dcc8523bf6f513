// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "console/console.hpp"

namespace poem {

// One lettered option of a menu screen. Each character of `letters` is an answer that chooses
// it ("Aa": "A" or "a"); `label` is its option line. An entry that is not shown is neither
// listed nor chosen, so a screen never offers a letter it does not handle.
template <typename Action>
struct MenuEntry {
  std::string_view letters;
  std::string_view label;
  Action action;
  bool shown = true;
};

// Prints the option line of every shown entry, in table order.
template <typename Action>
void printEntries(Console& console, std::span<const MenuEntry<Action>> entries) {
  for (const MenuEntry<Action>& entry : entries) {
    if (entry.shown) console.printLine(entry.label);
  }
}

// The action of the shown entry that `answer` chooses, or nothing.
template <typename Action>
std::optional<Action> chosenAction(std::span<const MenuEntry<Action>> entries,
                                   std::string_view answer) {
  if (answer.size() != 1) return std::nullopt;
  for (const MenuEntry<Action>& entry : entries) {
    if (entry.shown && entry.letters.find(answer[0]) != std::string_view::npos) {
      return entry.action;
    }
  }
  return std::nullopt;
}

}  // namespace poem
