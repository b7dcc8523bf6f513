// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/read_ahead.hpp"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

namespace poem {

namespace {

// A reader needs little stack: a read buffer and the poem's lines, which live on the heap.
constexpr std::size_t kReaderStack = std::size_t{256} * 1024;
constexpr std::size_t kMostReaders = 3;

// These errors tell of descriptors or memory run short, not of the file; any other, such as
// EACCES, counts against the file itself.
bool isStarved(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM; }

// About the bytes `text` holds.
std::size_t bytesOf(const PoemText& text) {
  // Capacities are counted, not sizes, since that is the memory the poem keeps allocated while it
  // waits to be taken.
  std::size_t bytes = sizeof text + text.lines.capacity() * sizeof(std::string);
  for (const std::string& line : text.lines) bytes += line.capacity();
  return bytes;
}

}  // namespace

PoemRead readForCheck(const std::string& path, mode_t type, bool named,
                      const PoemFileCalls& calls) {
  PoemRead read;
  try {
    if (named) {
      struct stat status {};
      // A file that cannot be looked at is looked at once more by its reading, which says why.
      type = 0;
      if (calls.fstatat(AT_FDCWD, path.c_str(), &status, 0) == 0) {
        if (S_ISDIR(status.st_mode)) {
          read.folder = true;
          return read;
        }
        // Only the file type bits are kept. A type that is not 0 spares the reading below a second
        // look at the file.
        type = status.st_mode & S_IFMT;
      }
    }
    read.text = type != 0 ? readPoemFile(path, type, calls) : readPoemFile(path, calls);
  } catch (const UnreadablePoem& unreadable) {
    read.starved = isStarved(unreadable.error());
    read.failure = std::current_exception();
  } catch (const std::bad_alloc&) {
    read.starved = true;
    read.failure = std::current_exception();
  } catch (...) {
    read.failure = std::current_exception();
  }
  return read;
}

// Shared by the ticket and the queue or reader, so it outlives whichever lets go first. The path,
// type and named are set before it is queued; the other fields change under mutex_.
struct PoemReadAhead::Ticket::Reading {
  std::string path;
  mode_t type = 0;
  bool named = false;
  bool wanted = false;  // the check waits for it
  bool done = false;
  PoemRead result;
  std::size_t bytes = 0;
};

PoemReadAhead::PoemReadAhead(const PoemFileCalls& calls, std::size_t readers, ThreadStart start)
    : calls_(calls), start_(start) {
  startReaders(readers);
  count_ = threads_.size();
  if (count_ > 0) addForkPausable(*this);
}

PoemReadAhead::~PoemReadAhead() { stop(); }

void PoemReadAhead::startReaders(std::size_t count) {
  // Room is made first, so that no push_back can throw once a thread is running and leave it
  // unjoined.
  threads_.reserve(count);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  static_cast<void>(pthread_attr_setstacksize(&attributes, kReaderStack));
  // The readers inherit a mask of every signal: the process's signals come to its main thread.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  // A thread inherits its creator's mask, so the signals are blocked before the first start and
  // given back after the last.
  pthread_sigmask(SIG_SETMASK, &all, &before);
  for (std::size_t n = 0; n < count; ++n) {
    pthread_t thread{};
    if (start_(&thread, &attributes, readerMain, this) != 0) break;
    threads_.push_back(thread);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  pthread_attr_destroy(&attributes);
}

void PoemReadAhead::endReaders() {
  if (threads_.empty()) return;
  {
    // Set under the lock, so that a reader between its look at ending_ and its wait cannot miss
    // the wake-up.
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  for (pthread_t thread : threads_) pthread_join(thread, nullptr);
  threads_.clear();
  // No reader is left to race with here. Left true, it would make the readers that resume() starts
  // return at once.
  ending_ = false;
}

void PoemReadAhead::stop() {
  if (stopped_) return;
  stopped_ = true;
  endReaders();
  if (count_ > 0) removeForkPausable(*this);
}

void PoemReadAhead::pause() { endReaders(); }

void PoemReadAhead::resume() {
  if (!stopped_) startReaders(count_);
}

std::size_t PoemReadAhead::room() const {
  // With 64 files at most, 33 out leave no room and 32 out leave room for 32.
  if (threads_.empty() || out_ > kAheadFiles / 2) return 0;
  return kAheadFiles - out_;
}

std::vector<PoemReadAhead::Ticket> PoemReadAhead::read(std::vector<Request> requests) {
  std::vector<Ticket> tickets(requests.size());
  for (std::size_t n = 0; n < requests.size(); ++n) {
    auto reading = std::make_shared<Ticket::Reading>();
    reading->path = std::move(requests[n].path);
    reading->type = requests[n].type;
    reading->named = requests[n].named;
    tickets[n].reading_ = std::move(reading);
  }
  {
    const std::lock_guard lock(mutex_);
    for (const Ticket& ticket : tickets) waiting_.push_back(ticket.reading_);
  }
  work_.notify_all();
  // No reader touches out_, so it needs no lock.
  out_ += tickets.size();
  return tickets;
}

std::optional<PoemRead> PoemReadAhead::take(const Ticket& ticket) {
  Ticket::Reading& reading = *ticket.reading_;
  std::unique_lock lock(mutex_);
  if (!reading.done && !threads_.empty()) {
    // With held_ at its bound the readers sleep until a reading is wanted, so without this mark
    // and the wake-up the wait below could last forever.
    reading.wanted = true;
    lock.unlock();
    work_.notify_all();
    lock.lock();
    done_.wait(lock, [&] { return reading.done; });
  }
  if (!reading.done) return std::nullopt;
  --out_;
  // A reader can be asleep for want of room only if the bound was reached before this reading's
  // bytes are given back. Each ticket is taken once, as both counts drop by its share here.
  const bool wasFull = held_ >= kAheadBytes;
  held_ -= reading.bytes;
  std::optional<PoemRead> result = std::move(reading.result);
  lock.unlock();
  if (wasFull) work_.notify_all();
  return result;
}

void* PoemReadAhead::readerMain(void* self) {
  static_cast<PoemReadAhead*>(self)->serve();
  return nullptr;
}

void PoemReadAhead::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (ending_) return;
    // The next reading: the first given, or, with the readings held at their bound, the one
    // waited for.
    auto next = waiting_.end();
    if (!waiting_.empty()) {
      // The bound is looked at before a reading, whose size is not yet known, so each reader may
      // pass it by one file.
      next = held_ < kAheadBytes ? waiting_.begin()
                                 : std::find_if(waiting_.begin(), waiting_.end(),
                                                [](const auto& r) { return r->wanted; });
    }
    if (next == waiting_.end()) {
      work_.wait(lock);
      continue;
    }
    const std::shared_ptr<Ticket::Reading> reading = std::move(*next);
    waiting_.erase(next);
    // The file is read without the lock, so that other readers and take() go on meanwhile.
    lock.unlock();
    PoemRead result = readForCheck(reading->path, reading->type, reading->named, calls_);
    const std::size_t bytes = bytesOf(result.text);
    lock.lock();
    reading->result = std::move(result);
    reading->bytes = bytes;
    // Set under the same lock as the result and its bytes, so take() never finds a reading done
    // without them.
    reading->done = true;
    held_ += bytes;
    done_.notify_all();
  }
}

std::size_t defaultReaders() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 0;
  const auto count = static_cast<std::size_t>(CPU_COUNT(&cpus));
  // One processor gives 0 readers, two give 1, eight give 3. The test for 0 keeps the unsigned
  // subtraction from wrapping round.
  return std::min(kMostReaders, count > 0 ? count - 1 : 0);
}

}  // namespace poem
