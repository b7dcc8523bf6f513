// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Poem files read ahead of their checking, by a few threads of their own, so that the system's
// work of opening and reading the next files goes on while the check judges this one.

#include <pthread.h>
#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/fork_pause.hpp"
#include "prosody/poem_files.hpp"

namespace poem {

// What reading one file given to the check found: its poem, that it is a folder (a file given by
// name only), or what the reading threw.
struct PoemRead {
  PoemText text;
  bool folder = false;
  std::exception_ptr failure;  // UnreadablePoem, or whatever else the reading threw
  // The reading failed for want of the process's own resources (descriptors, memory), which
  // other readings at the same time may have held: not the file's fault.
  bool starved = false;
};

// Reads the file at `path` as the check reads it, by `calls`. A file given by name (`named`) is
// looked at first: a folder is only said to be one. Otherwise `type` is the file type a folder's
// walk found, 0 when it found none (the file is looked at then). Never throws.
PoemRead readForCheck(const std::string& path, mode_t type, bool named,
                      const PoemFileCalls& calls);

// How a reader thread is started: as pthread_create.
using ThreadStart = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

// Files read by readForCheck on threads of its own, each as soon as a reader is free, at most
// kAheadFiles at a time given and not yet taken. The threads block every signal; they end before
// the process forks and start again after (ForkPause), readings not started waiting for them.
// Readings that are done but not taken hold at most about kAheadBytes (and a reading at a time
// for each thread beyond that): a reader starts a reading beyond that only when it is the one
// waited for.
class PoemReadAhead : public ForkPausable {
 public:
  static constexpr std::size_t kAheadFiles = 64;
  static constexpr std::size_t kAheadBytes = std::size_t{1} << 20;

  // Starts up to `readers` threads by `start`; as many as start (none, when the first fails).
  PoemReadAhead(const PoemFileCalls& calls, std::size_t readers,
                ThreadStart start = pthread_create);
  // Ends the readers after the reading each is in.
  ~PoemReadAhead();
  PoemReadAhead(const PoemReadAhead&) = delete;
  PoemReadAhead& operator=(const PoemReadAhead&) = delete;

  // The readers that started.
  std::size_t readers() const { return threads_.size(); }

  // A reading given and not yet taken.
  class Ticket {
    friend class PoemReadAhead;
    struct Reading;
    std::shared_ptr<Reading> reading_;
  };

  // A reading to give: the arguments of readForCheck.
  struct Request {
    std::string path;
    mode_t type = 0;
    bool named = false;
  };
  // How many readings may be given now: none while more than half of kAheadFiles are out (the
  // readers are woken for many at once, not for each), else as many as bring them to it; none
  // without readers.
  std::size_t room() const;
  // Gives the readings of readForCheck(path, type, named, calls) for `requests`, one ticket each.
  std::vector<Ticket> read(std::vector<Request> requests);
  // What the reading of `ticket` found, once done; nullopt when no reader is left to start it
  // (stopped, or not started again after a fork).
  std::optional<PoemRead> take(const Ticket& ticket);
  // Ends the readers after the reading each is in; nothing further is read.
  void stop();

  void pause() override;
  void resume() override;

 private:
  static void* readerMain(void* self);
  void serve();
  // Starts up to `count` readers; ends the readers after the reading each is in.
  void startReaders(std::size_t count);
  void endReaders();

  const PoemFileCalls& calls_;
  const ThreadStart start_;
  std::size_t count_ = 0;  // the readers that started first
  bool stopped_ = false;   // for good
  std::vector<pthread_t> threads_;
  mutable std::mutex mutex_;
  std::condition_variable work_;  // a reading given, one wanted, or the readers' end
  std::condition_variable done_;  // a reading done
  std::deque<std::shared_ptr<Ticket::Reading>> waiting_;  // given, not started
  std::size_t out_ = 0;    // given, not taken
  std::size_t held_ = 0;   // bytes of the readings done and not taken
  bool ending_ = false;    // the readers are asked to end
};

// The readers a check starts where nothing else is said: one fewer than the processors it may
// run on, at most 3; none on a single processor.
std::size_t defaultReaders();

}  // namespace poem
