// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Threads that are not there while the process forks. A child made by fork() without exec has only
// the thread that forked: a lock another thread held at that moment (in malloc, in stdio, one of
// ours) stays held in the child for ever, and what the child may safely do is little. So every
// group of threads of ours registers here while it runs, and a fork is made inside a ForkPause,
// which ends each group's threads first and starts them again after: at the fork, the process is
// the forking thread alone, holding no descriptor of theirs.

namespace poem {

// A group of threads that can be ended for a while.
class ForkPausable {
 public:
  // Returns once every thread of the group has ended, each after the work it was in.
  virtual void pause() = 0;
  // Starts the group's threads again, as many as will start.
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

// Every registered group paused from its making to its end: a fork made within it copies a
// process of this one thread.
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
