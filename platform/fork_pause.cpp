// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fork_pause.hpp"

#include <algorithm>
#include <vector>

namespace poem {

namespace {

// The groups and the pauses in force; only the main thread touches them.
std::vector<ForkPausable*>& groups() {
  static std::vector<ForkPausable*> registered;
  return registered;
}
int pauses = 0;

}  // namespace

void addForkPausable(ForkPausable& group) {
  groups().push_back(&group);
  if (pauses > 0) group.pause();
}

void removeForkPausable(ForkPausable& group) { std::erase(groups(), &group); }

ForkPause::ForkPause() {
  if (pauses++ == 0) {
    for (ForkPausable* group : groups()) group->pause();
  }
}

ForkPause::~ForkPause() {
  if (--pauses == 0) {
    for (ForkPausable* group : groups()) group->resume();
  }
}

bool forkPaused() { return pauses > 0; }

}  // namespace poem
