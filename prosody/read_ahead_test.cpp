// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/read_ahead.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/process_waits.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using namespace std::chrono_literals;

// What the readers' calls did: calls in progress, descriptors open, files opened.
std::atomic<int> inCall{0};
std::atomic<int> openNow{0};
std::atomic<int> opened{0};
// While set, a reader's read waits: its file is left in the middle until the gate opens.
std::atomic<bool> readsHeld{false};

// A call counted while it is in progress.
template <typename Call>
auto counted(Call call) {
  ++inCall;
  auto result = call();
  --inCall;
  return result;
}

const PoemFileCalls kCounted = {
    [](int d, const char* p, struct stat* s, int f) {
      return counted([&] { return ::fstatat(d, p, s, f); });
    },
    [](const char* p, int f) {
      const int fd = counted([&] { return ::open(p, f); });
      if (fd >= 0) {
        ++openNow;
        ++opened;
      }
      return fd;
    },
    [](int fd, struct stat* s) { return counted([&] { return ::fstat(fd, s); }); },
    [](int fd, void* b, size_t n) {
      // Slow enough that a pause finds readers in the middle of their files.
      std::this_thread::sleep_for(50us);
      while (readsHeld) std::this_thread::sleep_for(50us);
      return counted([&] { return ::read(fd, b, n); });
    },
    [](int fd) {
      --openNow;
      return counted([&] { return ::close(fd); });
    },
    ::opendir,
    ::readdir,
    ::closedir,
};

// Opens the gate of held reads when a fork pause begins; registered before the readers' group,
// it is paused first, so that the readers end after the reading they were held in.
struct ReadGate : ForkPausable {
  ReadGate() { addForkPausable(*this); }
  ~ReadGate() { removeForkPausable(*this); }
  ReadGate(const ReadGate&) = delete;
  ReadGate& operator=(const ReadGate&) = delete;
  void pause() override { readsHeld = false; }
  void resume() override {}
};

class PoemReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inCall = 0;
    openNow = 0;
    opened = 0;
    readsHeld = false;
  }

  // `count` files named F0.POM..., file n holding n + 1 lines of `width` bytes.
  std::vector<PoemReadAhead::Request> files(int count, std::size_t width = 8) const {
    std::vector<PoemReadAhead::Request> requests;
    for (int n = 0; n < count; ++n) {
      const std::string path = tree / ("F" + std::to_string(n) + ".POM");
      std::string bytes;
      for (int line = 0; line <= n; ++line) bytes += std::string(width, 'a') + "\n";
      testing::writeFile(path, bytes);
      requests.push_back({path, 0, true});
    }
    return requests;
  }

  const testing::TempTree tree;
};

TEST_F(PoemReadAheadTest, EachFileIsReadAsReadingItHereWouldAndTakenInAnyOrder) {
  PoemReadAhead ahead(kCounted, 3);
  ASSERT_EQ(ahead.readers(), 3u);
  std::vector<PoemReadAhead::Request> requests = files(20);
  requests.push_back({tree / "NONE.POM", 0, true});
  requests.push_back({tree.path(), 0, true});
  requests.push_back({tree / "F1.POM", S_IFIFO, false});  // as a walk found it
  ASSERT_LE(requests.size(), ahead.room());
  const std::vector<PoemReadAhead::Ticket> tickets = ahead.read(requests);
  for (std::size_t n = tickets.size(); n-- > 0;) {
    const std::optional<PoemRead> read = ahead.take(tickets[n]);
    ASSERT_TRUE(read);
    const PoemRead here = readForCheck(requests[n].path, requests[n].type, requests[n].named,
                                       systemPoemFileCalls());
    EXPECT_EQ(read->text.lines, here.text.lines) << n;
    EXPECT_EQ(read->text.count, here.text.count) << n;
    EXPECT_EQ(read->folder, here.folder) << n;
    EXPECT_EQ(read->failure == nullptr, here.failure == nullptr) << n;
    EXPECT_FALSE(read->starved);
  }
  EXPECT_EQ(ahead.room(), PoemReadAhead::kAheadFiles);
}

TEST_F(PoemReadAheadTest, ThreadsThatCannotStartLeaveTheReadingToTheCheck) {
  static std::atomic<int> started{0};
  started = 0;
  const ThreadStart none = [](pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
    return EAGAIN;
  };
  const ThreadStart one = [](pthread_t* t, const pthread_attr_t* a, void* (*f)(void*), void* p) {
    return started++ == 0 ? pthread_create(t, a, f, p) : EAGAIN;
  };
  const PoemReadAhead without(kCounted, 3, none);
  EXPECT_EQ(without.readers(), 0u);
  EXPECT_EQ(without.room(), 0u);

  const ReadGate gate;
  PoemReadAhead single(kCounted, 3, one);
  ASSERT_EQ(single.readers(), 1u);
  std::vector<PoemReadAhead::Ticket> tickets = single.read(files(10));
  for (std::size_t n = 0; n < tickets.size(); ++n) {
    const std::optional<PoemRead> read = single.take(tickets[n]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text.count, n + 1);
  }

  // A reader that cannot start again after a fork leaves what it did not read to the check. It
  // is held in its first read until the pause, however slow this thread is to get there.
  readsHeld = true;
  tickets = single.read(files(60, 4096));
  { const ForkPause paused; }
  EXPECT_EQ(single.readers(), 0u);
  EXPECT_EQ(single.room(), 0u);
  int left = 0;
  for (std::size_t n = 0; n < tickets.size(); ++n) {
    const std::optional<PoemRead> read = single.take(tickets[n]);
    if (read) {
      EXPECT_EQ(read->text.count, n + 1);
    } else {
      ++left;
    }
  }
  EXPECT_GT(left, 0);
}

// The threads of this process, as the system lists them.
std::size_t threadsNow() { return testing::entriesIn("/proc/self/task"); }

// While the process forks, it is the forking thread alone: each reader ended after the reading it
// was in, with nothing left open, and none starts again until the pause ends.
TEST_F(PoemReadAheadTest, NoReaderIsThereWhileTheProcessForks) {
  const std::size_t before = threadsNow();
  PoemReadAhead ahead(kCounted, 3);
  ASSERT_EQ(ahead.readers(), 3u);
  EXPECT_EQ(threadsNow(), before + 3);
  const std::vector<PoemReadAhead::Ticket> tickets = ahead.read(files(60, 4096));
  EXPECT_FALSE(forkPaused());
  for (int pause = 0; pause < 5; ++pause) {
    std::this_thread::sleep_for(1ms);
    const ForkPause paused;
    EXPECT_TRUE(forkPaused());
    // A joined thread can stay listed for a moment while the system finishes its exit.
    EXPECT_TRUE(testing::waitUntil([&] { return threadsNow() == before; }, 10s))
        << threadsNow() << " threads, " << before << " before";
    EXPECT_EQ(inCall, 0);
    EXPECT_EQ(openNow, 0);
    const int opens = opened;
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(opened, opens);
  }
  EXPECT_FALSE(forkPaused());
  EXPECT_EQ(ahead.readers(), 3u);
  for (std::size_t n = 0; n < tickets.size(); ++n) {
    const std::optional<PoemRead> read = ahead.take(tickets[n]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text.count, n + 1);
  }
}

// Readings done and not taken stop at about kAheadBytes: the readers wait for the check.
TEST_F(PoemReadAheadTest, WhatIsReadAheadIsBoundedInBytes) {
  // A file of 40 lines of 16 KiB, read 40 times.
  constexpr int kFileBytes = 40 * 16 * 1024;
  std::string bytes;
  const std::string line(std::size_t{16} * 1024, 'a');
  for (int n = 0; n < 40; ++n) bytes += line + "\n";
  testing::writeFile(tree / "BIG.POM", bytes);
  PoemReadAhead ahead(kCounted, 3);
  const std::vector<PoemReadAhead::Request> requests(40, {tree / "BIG.POM", 0, true});
  const std::vector<PoemReadAhead::Ticket> tickets = ahead.read(requests);
  std::this_thread::sleep_for(200ms);
  EXPECT_LE(opened, static_cast<int>(PoemReadAhead::kAheadBytes) / kFileBytes + 1 + 3);
  for (const PoemReadAhead::Ticket& ticket : tickets) ASSERT_TRUE(ahead.take(ticket));
  EXPECT_EQ(opened, 40);
}

TEST_F(PoemReadAheadTest, ReadingsNotStartedWhenTheReadersStopAreLeftToTheCheck) {
  PoemReadAhead ahead(kCounted, 1);
  const std::vector<PoemReadAhead::Ticket> tickets = ahead.read(files(30, 4096));
  ASSERT_TRUE(ahead.take(tickets[0]));
  ahead.stop();
  EXPECT_EQ(ahead.room(), 0u);
  int left = 0;
  for (const PoemReadAhead::Ticket& ticket : tickets) left += ahead.take(ticket) ? 0 : 1;
  EXPECT_GT(left, 0);
  EXPECT_EQ(openNow, 0);
}

TEST(ReadForCheckTest, AFailureForWantOfDescriptorsOrMemoryIsNotTheFiles) {
  static int error = 0;
  PoemFileCalls failing = systemPoemFileCalls();
  failing.open = [](const char*, int) {
    errno = error;
    return -1;
  };
  const testing::TempTree tree;
  testing::writeFile(tree / "A.POM", "a\n");
  for (const auto& [e, starved] : {std::pair{EMFILE, true}, {ENFILE, true}, {ENOMEM, true},
                                   {EACCES, false}, {EIO, false}}) {
    error = e;
    const PoemRead read = readForCheck(tree / "A.POM", 0, true, failing);
    EXPECT_TRUE(read.failure) << e;
    EXPECT_EQ(read.starved, starved) << e;
  }
}

}  // namespace
}  // namespace poem
