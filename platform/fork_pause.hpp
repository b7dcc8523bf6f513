// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Threads that stand still while the process forks. A child made by fork() without exec has only
// the thread that forked: a lock another thread held at that moment (in malloc, in stdio, one of
// ours) stays held in the child for ever. So every group of threads of ours registers here while
// it runs, and a fork is made inside a ForkPause, which finds each of them waiting, holding no lock
// and no descriptor.

namespace poem {

// A group of threads that can be held still.
class ForkPausable {
 public:
  // Returns once none of the group's threads runs anything but a wait on the group's own
  // condition; none starts anything more until resume().
  virtual void pause() = 0;
  virtual void resume() = 0;

 protected:
  ForkPausable() = default;
  ~ForkPausable() = default;
  ForkPausable(const ForkPausable&) = default;
  ForkPausable& operator=(const ForkPausable&) = default;
};

// Registers `group` until its removal; a group must be removed before it is destroyed. Both are
// called from the thread that forks (the main thread).
void addForkPausable(ForkPausable& group);
void removeForkPausable(ForkPausable& group);

// Every registered group paused from its making to its end: a fork made within it copies no
// thread but this one in the middle of anything.
class ForkPause {
 public:
  ForkPause();
  ~ForkPause();
  ForkPause(const ForkPause&) = delete;
  ForkPause& operator=(const ForkPause&) = delete;
};

// Whether a ForkPause is in force.
bool forkPaused();

}  // namespace poem
