// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_directory.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>

#include "testing/injection.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::entries;
using testing::exists;
using testing::permissions;
using testing::readFile;
using testing::ScratchDirectory;
using testing::writeFile;

using testing::Injection;
// Runs PosixDirectory against real files in a scratch directory, through system calls that can be
// made to fail one at a time. The wrappers are plain function pointers with no room for a context,
// so they share the globals injection and readCalls, which the fixture resets before each test. A
// test plants files, names a call, an errno and the occurrence that is to fail, runs a save or a
// read, then checks the bytes, permission bits and names left behind. Tests that must watch or
// distort a call put a captureless lambda into a copy of the system table and pass its state
// through further globals.
Injection injection;  // the failure the seams below inject
int readCalls = 0;

bool failsNow(const char* call) { return injection.failsNow(call); }

// An open with O_CREAT counts as "create", the step that makes a temporary file; one without it
// counts as "open", such as that of a file to read or of the directory to flush. Without the split
// a test could not fail the one and let the other pass.
int injectedOpen(const char* path, int flags, mode_t mode) {
  return failsNow((flags & O_CREAT) != 0 ? "create" : "open") ? -1 : ::open(path, flags, mode);
}
ssize_t injectedWrite(int fd, const void* buffer, size_t count) {
  return failsNow("write") ? -1 : ::write(fd, buffer, count);
}
ssize_t injectedRead(int fd, void* buffer, size_t count) {
  ++readCalls;
  return failsNow("read") ? -1 : ::read(fd, buffer, count);
}
int injectedFsync(int fd) { return failsNow("fsync") ? -1 : ::fsync(fd); }
int injectedClose(int fd) {
  const int closed = ::close(fd);  // a failing close still releases the descriptor
  // Asked after the real close, so that the injected errno is the last one set and the one the
  // caller sees.
  return failsNow("close") ? -1 : closed;
}
int injectedRename(const char* from, const char* to) {
  return failsNow("rename") ? -1 : ::rename(from, to);
}
int injectedLink(const char* from, const char* to) {
  return failsNow("link") ? -1 : ::link(from, to);
}
DIR* injectedOpendir(const char* path) { return failsNow("list") ? nullptr : ::opendir(path); }
int injectedFstat(int fd, struct stat* status) {
  return failsNow("fstat") ? -1 : ::fstat(fd, status);
}
int injectedLstat(const char* path, struct stat* status) {
  return failsNow("lstat") ? -1 : ::lstat(path, status);
}
int injectedFchmod(int fd, mode_t mode) { return failsNow("fchmod") ? -1 : ::fchmod(fd, mode); }

// The real calls, each of which can be told to fail once.
DirectorySyscalls injectableCalls() {
  // Starting from the full system table keeps unlink, readdir and closedir real, since they have
  // no seam. The removal of a temporary file after an injected failure therefore really happens.
  DirectorySyscalls calls = systemDirectoryCalls();
  calls.open = injectedOpen;
  calls.write = injectedWrite;
  calls.read = injectedRead;
  calls.fsync = injectedFsync;
  calls.close = injectedClose;
  calls.rename = injectedRename;
  calls.opendir = injectedOpendir;
  calls.link = injectedLink;
  calls.fstat = injectedFstat;
  calls.lstat = injectedLstat;
  calls.fchmod = injectedFchmod;
  return calls;
}

class PosixDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive the fixture object: a failure armed by one test and never reached would
    // otherwise strike in the next.
    injection = Injection{};
    readCalls = 0;
  }
  // Arms the nth call named `call`, counted from 1 and from this moment, to fail with `error`. The
  // whole Injection is replaced, so `seen` starts again at 0 and an earlier failure that was not
  // used up is dropped.
  void inject(std::string call, int error, int nth = 1) {
    injection = Injection{std::move(call), nth, error, 0};
  }

  ScratchDirectory scratch;
  // The directory copies the table, so the temporary one may go; failures are armed later through
  // the global, without building a new directory.
  PosixDirectory directory{injectableCalls()};
};

TEST_F(PosixDirectoryTest, ReadsTheBytesExactly) {
  std::string varied;
  // 7 and 256 share no factor, so the values run through all 256 bytes before they repeat (0, 7,
  // 14, ... 252, 3, ...), NUL, CR and LF among them.
  for (int i = 0; i < 200000; ++i) varied += static_cast<char>(i * 7 % 256);
  const struct {
    std::string bytes;
    std::size_t maxBytes;
  } cases[] = {
      {"a\r\nb\nc", 100},           {std::string("x\0\r\ry\n", 6), 6},
      {"", 11},                       {varied, varied.size()},
      {varied, varied.size() + 1000}, {varied, 150000},  // several blocks, cut inside one
      {"abc", 0},
  };
  for (const auto& c : cases) {
    writeFile("T.POM", c.bytes);
    // substr clips at the end of the string, so this one expectation covers a limit below, at and
    // above the size of the file.
    EXPECT_EQ(directory.readFile("T.POM", c.maxBytes), c.bytes.substr(0, c.maxBytes))
        << c.bytes.size() << " bytes, at most " << c.maxBytes;
  }
}

TEST_F(PosixDirectoryTest, ReadsNoFurtherThanAsked) {
  writeFile("BIG.POM", "first\r\nsecond\r\n" + std::string(1 << 22, 'x'));
  // The first line is 7 bytes and the second 8, so a limit of 14 cuts between the last CR and its
  // LF: the limit counts bytes and has no regard for line ends.
  EXPECT_EQ(directory.readFile("BIG.POM", 14), "first\r\nsecond\r");
  // One read shows that the 4 MiB behind the limit are left alone, and that no further read looks
  // for the end of the file once the 14 bytes are there.
  EXPECT_EQ(readCalls, 1);
}

TEST_F(PosixDirectoryTest, AMissingFileIsNotFound) {
  try {
    directory.readFile("NONE.POM", 11);
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_TRUE(error.notFound());
    EXPECT_NE(std::string(error.what()).find("NONE.POM"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(std::strerror(ENOENT)), std::string::npos);
  }
}

TEST_F(PosixDirectoryTest, OnlyARegularFileIsRead) {
  // A FIFO without a writer: a plain blocking open for reading would wait here for one to come.
  ASSERT_EQ(::mkfifo("PIPE.POM", 0644), 0);
  ASSERT_EQ(::mkdir("DIR.POM", 0755), 0);
  ::alarm(20);  // a reader that waited on the FIFO would hang here
  for (const char* name : {"PIPE.POM", "DIR.POM"}) {
    try {
      directory.readFile(name, 11);
      ADD_FAILURE() << name << " was read";
    } catch (const PlatformError& error) {
      // Both names exist, so the refusal must not look like a missing file to a caller that asks
      // notFound.
      EXPECT_FALSE(error.notFound()) << name;
    }
  }
  ::alarm(0);
}

TEST_F(PosixDirectoryTest, OverwriteLeavesOnlyTheNewPoem) {
  // The first poem is 5002 bytes and the second 7, so writing over the old file without cutting it
  // would leave a tail of o's.
  directory.replaceFile("P.POM", std::string(5000, 'o') + "\r\n");
  directory.replaceFile("P.POM", "short\r\n");
  EXPECT_EQ(readFile("P.POM"), "short\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"P.POM"});
}

TEST_F(PosixDirectoryTest, ReplacedFileKeepsItsPermissionBits) {
  writeFile("KEEP.POM", "old\r\n", 0640);
  directory.replaceFile("KEEP.POM", "new\r\n");
  EXPECT_EQ(readFile("KEEP.POM"), "new\r\n");
  EXPECT_EQ(permissions("KEEP.POM"), 0640u);

  // 0666 has bits that a common umask such as 022 takes away. They survive only if the bits of the
  // replaced file are set as they are, without the umask.
  writeFile("WIDE.POM", "old\r\n", 0666);
  directory.replaceFile("WIDE.POM", "new\r\n");
  EXPECT_EQ(permissions("WIDE.POM"), 0666u);
}

TEST_F(PosixDirectoryTest, NewFileGetsTheUmask) {
  // 0666 less 027 is 0640. The umask belongs to the whole process, so the old one is put back
  // before the checks.
  const mode_t previous = ::umask(027);
  directory.replaceFile("NEW.POM", "x\r\n");
  ::umask(previous);
  EXPECT_EQ(permissions("NEW.POM"), 0640u);
}

TEST_F(PosixDirectoryTest, AWriteProtectedFileIsNotReplaced) {
  writeFile("RO.POM", "kept\r\n", 0444);
  // A rename asks for the right to write the directory, not the file, so mode 0444 alone would not
  // stop it. The save has to look at the old file's permission itself.
  EXPECT_THROW(directory.replaceFile("RO.POM", "lost\r\n"), PlatformError);
  EXPECT_EQ(readFile("RO.POM"), "kept\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"RO.POM"});
}

TEST_F(PosixDirectoryTest, ALinkIsReplacedNotWrittenThrough) {
  std::filesystem::create_directory("outside");
  writeFile("outside/target", "outside\r\n");
  std::filesystem::create_directory("work");
  std::filesystem::current_path("work");
  // The link leads out of the working directory, so a write through it would show in
  // ../outside/target, while a rename puts a regular file where the link was.
  ASSERT_EQ(::symlink("../outside/target", "LINK.POM"), 0);

  directory.replaceFile("LINK.POM", "inside\r\n");
  EXPECT_EQ(readFile("../outside/target"), "outside\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink("LINK.POM"));
  EXPECT_EQ(readFile("LINK.POM"), "inside\r\n");
}

TEST_F(PosixDirectoryTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  // Each case fails the first call of its kind. The "open" here is the directory's, for its flush;
  // it has to come before the rename, or its failure would find the old file already gone. EMFILE
  // is used because EACCES and EPERM at that step do not fail a save.
  const struct {
    const char* call;
    int error;
  } cases[] = {
      {"open", EMFILE},  {"create", ENOSPC}, {"write", ENOSPC},
      {"fsync", EIO},    {"close", EDQUOT},  {"rename", EXDEV},
  };
  for (const auto& c : cases) {
    // Written afresh in each round, so that every case starts from the same bytes and mode.
    writeFile("OLD.POM", "the filed poem\r\n", 0600);
    inject(c.call, c.error);
    try {
      directory.replaceFile("OLD.POM", "the new poem\r\n");
      ADD_FAILURE() << c.call << ": no error";
    } catch (const PlatformError& error) {
      EXPECT_NE(std::string(error.what()).find(std::strerror(c.error)), std::string::npos)
          << c.call << ": " << error.what();
    }
    // Shows that the failing step was reached; otherwise the checks below would prove nothing
    // about it.
    EXPECT_EQ(injection.seen, 1) << c.call;
    EXPECT_EQ(readFile("OLD.POM"), "the filed poem\r\n") << c.call;
    EXPECT_EQ(permissions("OLD.POM"), 0600u) << c.call;
    EXPECT_EQ(entries(), std::vector<std::string>{"OLD.POM"}) << c.call;
  }
}

TEST_F(PosixDirectoryTest, AFailedFirstSaveLeavesNothing) {
  for (const char* call : {"open", "create", "write", "fsync", "close", "rename"}) {
    inject(call, EIO);
    EXPECT_THROW(directory.replaceFile("FIRST.POM", "x\r\n"), PlatformError) << call;
    // With no old file to fall back on, a failed save must leave neither the temporary file nor a
    // half-made FIRST.POM.
    EXPECT_TRUE(entries().empty()) << call;
  }
}

TEST_F(PosixDirectoryTest, ANewFileReplacesNothing) {
  EXPECT_TRUE(directory.createFile("NEW.POM", "first\r\n"));
  EXPECT_EQ(readFile("NEW.POM"), "first\r\n");
  EXPECT_FALSE(directory.createFile("NEW.POM", "second\r\n"));
  EXPECT_EQ(readFile("NEW.POM"), "first\r\n");

  // A link, even one to nothing, is taken: nothing is written through it.
  ASSERT_EQ(::symlink("elsewhere", "LINK.POM"), 0);
  EXPECT_FALSE(directory.createFile("LINK.POM", "x\r\n"));
  EXPECT_FALSE(exists("elsewhere"));

  // Taken between the look and the link: another writer came first.
  inject("link", EEXIST);
  // RACE.POM does not exist, so a look beforehand finds the name free. EEXIST from the link itself
  // must then give the same answer, false, and not an exception.
  EXPECT_FALSE(directory.createFile("RACE.POM", "x\r\n"));
  // The poem of the lost race was already in a temporary file, which must be gone as well.
  EXPECT_EQ(entries(), (std::vector<std::string>{"LINK.POM", "NEW.POM"}));
}

TEST_F(PosixDirectoryTest, AFailedNewFileLeavesEveryFileAsItWas) {
  for (const char* call : {"create", "write", "fsync", "close", "open", "link"}) {
    writeFile("OLD.POM", "the filed poem\r\n", 0600);
    inject(call, EIO);
    // EIO from link is a failure and throws, unlike EEXIST, which only says that the name is
    // taken.
    EXPECT_THROW(directory.createFile("NEW.POM", "x\r\n"), PlatformError) << call;
    EXPECT_EQ(injection.seen, 1) << call;
    EXPECT_EQ(readFile("OLD.POM"), "the filed poem\r\n") << call;
    EXPECT_EQ(entries(), std::vector<std::string>{"OLD.POM"}) << call;
  }
}

TEST_F(PosixDirectoryTest, FilingOverOtherBytesKeepsTheReplacedFileOneGeneration) {
  std::string varied;
  for (int i = 0; i < 200000; ++i) varied += static_cast<char>(i * 7 % 256);
  directory.replaceFileKeeping("T.POM", "first\r\n", "T.POM~");
  EXPECT_EQ(entries(), std::vector<std::string>{"T.POM"});  // nothing replaced, nothing kept

  writeFile("T.POM", varied, 0640);  // several blocks to copy
  directory.replaceFileKeeping("T.POM", "second\r\n", "T.POM~");
  EXPECT_EQ(readFile("T.POM"), "second\r\n");
  EXPECT_EQ(readFile("T.POM~"), varied);
  EXPECT_EQ(permissions("T.POM~"), 0640u);

  // Both texts are 8 bytes long, so the sizes cannot tell them apart and the old file has to be
  // read to compare it. The copy must still be whole afterwards: what was read for the comparison
  // belongs at its front.
  directory.replaceFileKeeping("T.POM", "third!\r\n", "T.POM~");  // same size, other bytes
  EXPECT_EQ(readFile("T.POM~"), "second\r\n");
  // Keeping a copy here would put "third!" under T.POM~ as well and lose the only older text, so
  // filing the same bytes twice must leave the kept file alone.
  directory.replaceFileKeeping("T.POM", "third!\r\n", "T.POM~");  // the same bytes again
  EXPECT_EQ(readFile("T.POM"), "third!\r\n");
  EXPECT_EQ(readFile("T.POM~"), "second\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"T.POM", "T.POM~"}));
}

TEST_F(PosixDirectoryTest, AKeptNameInTheWayIsReplacedOnlyWhenItIsAFileThatMayBeWritten) {
  std::filesystem::create_directory("work");
  std::filesystem::current_path("work");
  writeFile("../target", "outside\r\n");
  const struct {
    const char* what;
    // Puts something in the way under the kept name; called once the leftovers of the previous
    // case are gone.
    std::function<void()> plant;
    // Whether the save is to go through in spite of what was planted.
    bool filed;
  } cases[] = {
      {"a link", [] { EXPECT_EQ(::symlink("../target", "T.POM~"), 0); }, true},
      {"a file nobody may read", [] { writeFile("T.POM~", "unread\r\n", 0200); }, true},
      {"a directory", [] { std::filesystem::create_directory("T.POM~"); }, false},
      {"a file nobody may write", [] { writeFile("T.POM~", "kept\r\n", 0444); }, false},
  };
  for (const auto& c : cases) {
    // remove_all also clears the directory one case plants, takes away a link without touching its
    // target, and accepts a name that is not there.
    std::filesystem::remove_all("T.POM~");
    writeFile("T.POM", "old\r\n", 0600);
    c.plant();
    if (c.filed) {
      // The mode 0200 case belongs here because the save needs the right to write the kept file,
      // not to read it: its old bytes are thrown away.
      EXPECT_NO_THROW(directory.replaceFileKeeping("T.POM", "new\r\n", "T.POM~")) << c.what;
      EXPECT_EQ(readFile("T.POM"), "new\r\n") << c.what;
      EXPECT_EQ(readFile("T.POM~"), "old\r\n") << c.what;
      EXPECT_FALSE(std::filesystem::is_symlink("T.POM~")) << c.what;
    } else {
      EXPECT_THROW(directory.replaceFileKeeping("T.POM", "new\r\n", "T.POM~"), PlatformError)
          << c.what;
      // The refusal has to come before the first rename, so the poem itself is still the old one.
      EXPECT_EQ(readFile("T.POM"), "old\r\n") << c.what;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"T.POM", "T.POM~"})) << c.what;
  }
  EXPECT_EQ(readFile("../target"), "outside\r\n");

  // A link filed over is no poem of this directory: it is replaced, and nothing is kept.
  std::filesystem::remove_all("T.POM~");
  ::unlink("T.POM");
  ASSERT_EQ(::symlink("../target", "T.POM"), 0);
  directory.replaceFileKeeping("T.POM", "new\r\n", "T.POM~");
  EXPECT_EQ(entries(), std::vector<std::string>{"T.POM"});
  EXPECT_EQ(readFile("../target"), "outside\r\n");
}

TEST_F(PosixDirectoryTest, AFailureAtAnyStepOfKeepingLeavesEveryFileAsItWas) {
  // A save that keeps a copy passes through the same calls twice, and `nth` picks the pass:
  // "create" 1 and 2 are the two temporary files, and the two "open" calls are those of the old
  // file and of the directory. The only rename listed is the first, since after it the kept file
  // has changed.
  const struct {
    const char* call;
    int nth;
    int error;
  } cases[] = {
      {"lstat", 1, EIO},     {"open", 1, EMFILE},   {"fstat", 1, EIO},    {"lstat", 2, EACCES},
      {"create", 1, ENOSPC}, {"fchmod", 1, EPERM},  {"write", 1, ENOSPC}, {"fsync", 1, EIO},
      {"close", 1, EDQUOT},  {"create", 2, ENOSPC}, {"fchmod", 2, EPERM}, {"read", 1, EIO},
      {"write", 2, ENOSPC},  {"fsync", 2, EIO},     {"close", 2, EDQUOT}, {"open", 2, EIO},
      {"rename", 1, EXDEV},
  };
  for (const auto& c : cases) {
    const std::string at = std::string(c.call) + " " + std::to_string(c.nth);
    // The old text is 24 bytes and the new one 14, so the sizes already differ and nothing is read
    // to compare them. The first "read" is then the one that copies the old file.
    writeFile("T.POM", "the filed poem, longer\r\n", 0640);
    writeFile("T.POM~", "the kept poem\r\n", 0600);
    inject(c.call, c.error, c.nth);
    try {
      directory.replaceFileKeeping("T.POM", "the new poem\r\n", "T.POM~");
      ADD_FAILURE() << at << ": no error";
    } catch (const PlatformError& error) {
      EXPECT_NE(std::string(error.what()).find(std::strerror(c.error)), std::string::npos)
          << at << ": " << error.what();
    }
    EXPECT_GE(injection.seen, c.nth) << at;  // the failing step was reached
    EXPECT_EQ(readFile("T.POM"), "the filed poem, longer\r\n") << at;
    EXPECT_EQ(permissions("T.POM"), 0640u) << at;
    EXPECT_EQ(readFile("T.POM~"), "the kept poem\r\n") << at;
    EXPECT_EQ(entries(), (std::vector<std::string>{"T.POM", "T.POM~"})) << at;
  }

  // Reading the old file to compare it, when it is as long as the new one.
  writeFile("T.POM", "the filed poem\r\n");
  // Both texts are 16 bytes, so the old one must be read to compare. A failure there has to stop
  // the save; taken for a difference or a match, it would risk the kept copy.
  inject("read", EIO);
  EXPECT_THROW(directory.replaceFileKeeping("T.POM", "the other poem\r\n", "T.POM~"),
               PlatformError);
  EXPECT_EQ(readFile("T.POM"), "the filed poem\r\n");
  EXPECT_EQ(readFile("T.POM~"), "the kept poem\r\n");

  // Once the copy is in place, only the new file's rename is left: the old file stays.
  inject("rename", EIO, 2);
  // The first rename has already put the copy over T.POM~, so the older kept poem is gone and both
  // names hold the filed poem. A caller that gets this exception may find the kept file changed,
  // but not the poem.
  EXPECT_THROW(directory.replaceFileKeeping("T.POM", "the new poem\r\n", "T.POM~"),
               PlatformError);
  EXPECT_EQ(readFile("T.POM"), "the filed poem\r\n");
  EXPECT_EQ(readFile("T.POM~"), "the filed poem\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"T.POM", "T.POM~"}));
}

// The signal a write raises before it writes, as if it had come from outside mid-save.
int signalDuringWrite = 0;

TEST_F(PosixDirectoryTest, ASignalDuringASaveEndsTheProgramOnlyOnceTheSaveIsOver) {
  // The two rounds cover both ways of putting a file in place, the rename and the link.
  for (const bool replacing : {true, false}) {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
      writeFile("OLD.POM", "the filed poem\r\n");
      ::unlink("SIG.POM");
      signalDuringWrite = signal;
      DirectorySyscalls calls = systemDirectoryCalls();
      calls.write = [](int fd, const void* buffer, size_t count) {
        // While the save holds the signal back, raise only leaves it pending and the write below
        // goes on. Without that the process would end here, with the temporary file still in the
        // directory.
        static_cast<void>(::raise(signalDuringWrite));
        return ::write(fd, buffer, count);
      };
      PosixDirectory interrupted(calls);
      // The statement runs in a child process, whose files are then checked from this one. The
      // child must die by the signal itself: a save that swallowed it would return and fail the
      // test.
      EXPECT_EXIT(
          {
            if (replacing) {
              interrupted.replaceFile("OLD.POM", "the new poem\r\n");
            } else {
              interrupted.createFile("SIG.POM", "the new poem\r\n");
            }
          },
          ::testing::KilledBySignal(signal), "")
          << signal;
      EXPECT_EQ(readFile(replacing ? "OLD.POM" : "SIG.POM"), "the new poem\r\n") << signal;
      const std::vector<std::string> after =
          replacing ? std::vector<std::string>{"OLD.POM"}
                    : std::vector<std::string>{"OLD.POM", "SIG.POM"};
      EXPECT_EQ(entries(), after) << signal;
    }
  }
}

TEST_F(PosixDirectoryTest, InterruptedAndShortWritesStillWriteEverything) {
  DirectorySyscalls calls = systemDirectoryCalls();
  // Every other call, the first included, fails with EINTR and writes nothing; the rest take at
  // most 3 bytes. The save must repeat an interrupted call from the same place and move on by the
  // count returned, so the 36 bytes below need 12 writes and 12 repeats.
  calls.write = [](int fd, const void* buffer, size_t count) -> ssize_t {
    static bool interrupt = false;
    interrupt = !interrupt;
    if (interrupt) {
      errno = EINTR;
      return -1;
    }
    return ::write(fd, buffer, count < 3 ? count : 3);
  };
  PosixDirectory slow(calls);
  const std::string bytes = "a line of some length\r\nand another\r\n";
  slow.replaceFile("SLOW.POM", bytes);
  EXPECT_EQ(readFile("SLOW.POM"), bytes);
}

TEST_F(PosixDirectoryTest, AFailedDirectoryFlushIsReportedWithTheNewFileInPlace) {
  writeFile("D.POM", "old\r\n");
  inject("fsync", EIO, 2);  // the first flush is the file's, the second the directory's
  // An exception from replaceFile is thus no proof that the old file is still there: the rename
  // comes before this flush.
  EXPECT_THROW(directory.replaceFile("D.POM", "new\r\n"), PlatformError);
  EXPECT_EQ(readFile("D.POM"), "new\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"D.POM"});

  inject("fsync", EINVAL, 2);  // this file system cannot flush a directory at all
  // EINVAL from the directory flush is let pass, or every save on such a file system would be
  // reported as failed.
  EXPECT_NO_THROW(directory.replaceFile("D.POM", "newer\r\n"));
  EXPECT_EQ(readFile("D.POM"), "newer\r\n");
}

TEST_F(PosixDirectoryTest, ADirectoryThatMayNotBeReadIsSavedIntoWithoutItsFlush) {
  // These two errors mean that the process may not read the directory, and cost the save only its
  // flush. Others at the same step, such as EMFILE, fail it.
  for (const int error : {EACCES, EPERM}) {
    writeFile("BOX.POM", "old\r\n", 0600);
    inject("open", error);  // the directory's open, for its flush
    EXPECT_NO_THROW(directory.replaceFile("BOX.POM", "new\r\n")) << std::strerror(error);
    EXPECT_EQ(injection.seen, 1);
    EXPECT_EQ(readFile("BOX.POM"), "new\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"BOX.POM"});
  }
}

TEST_F(PosixDirectoryTest, AWritePastTheFileSizeLimitIsAFailedSave) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit goes down; the hard one stays, so the process may raise the soft one again
  // afterwards. The poem of 4002 bytes is well past 1024.
  small.rlim_cur = 1024;
  const std::string poem = std::string(4000, 'p') + "\r\n";
  for (const bool replacing : {true, false}) {
    if (replacing) writeFile("BIG.POM", "the filed poem\r\n", 0600);
    // Lowered after the old file is planted and lifted before the checks, because it holds for
    // every file this process writes.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string what;
    try {
      directory.replaceFile("BIG.POM", poem);
    } catch (const PlatformError& error) {
      what = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_NE(what.find(std::strerror(EFBIG)), std::string::npos) << what;
    sigset_t pending;
    sigpending(&pending);
    // A write past the limit raises SIGXFSZ besides failing with EFBIG. One left pending would end
    // the program later, once the signal is no longer blocked.
    EXPECT_EQ(sigismember(&pending, SIGXFSZ), 0);
    if (replacing) {
      EXPECT_EQ(readFile("BIG.POM"), "the filed poem\r\n");
      EXPECT_EQ(entries(), std::vector<std::string>{"BIG.POM"});
      ::unlink("BIG.POM");
    } else {
      EXPECT_TRUE(entries().empty());
    }
  }
}

// What the temporary file was created with and what its permission bits were when the first
// byte of the poem was written to it.
mode_t createdWith = 0;
mode_t bitsAtFirstWrite = 0;

TEST_F(PosixDirectoryTest, TheTemporaryFileIsCreatedPrivateAndHasItsFinalBitsBeforeTheFirstByte) {
  DirectorySyscalls calls = systemDirectoryCalls();
  calls.open = [](const char* path, int flags, mode_t mode) {
    if ((flags & O_CREAT) != 0) createdWith = mode;
    return ::open(path, flags, mode);
  };
  calls.write = [](int fd, const void* buffer, size_t count) -> ssize_t {
    struct stat status {};
    ::fstat(fd, &status);
    // Only the first write counts, and 0 stands for none seen yet. That works because no case
    // expects final bits of 0.
    if (bitsAtFirstWrite == 0) bitsAtFirstWrite = status.st_mode & 07777;
    return ::write(fd, buffer, count);
  };
  PosixDirectory watched(calls);
  // For a new file `after` is 0666 less the umask: 077 gives 0600, 022 gives 0644 and 027 gives
  // 0640. For an existing one it equals `before` whatever the umask, so 0666 stays 0666 under 077.
  const struct {
    mode_t before;  // 0: no file yet
    mode_t umask;
    mode_t after;
  } cases[] = {{0600, 022, 0600}, {0640, 022, 0640}, {0666, 077, 0666},
               {0, 077, 0600},    {0, 022, 0644},    {0, 027, 0640}};
  for (const auto& c : cases) {
    ::unlink("P.POM");
    if (c.before != 0) writeFile("P.POM", "old\r\n", c.before);
    createdWith = 0;
    bitsAtFirstWrite = 0;
    const mode_t previous = ::umask(c.umask);
    watched.replaceFile("P.POM", "a private poem\r\n");
    ::umask(previous);
    // The modes show in decimal in a report: 0640 reads 416 and 0600 reads 384.
    const std::string at = "before " + std::to_string(c.before) + ", umask " + std::to_string(c.umask);
    // The create asks for 0600 even where the final bits are wider, so nobody else can open the
    // file before its bits are set.
    EXPECT_EQ(createdWith, 0600u) << at;
    EXPECT_EQ(bitsAtFirstWrite, c.after) << at;
    EXPECT_EQ(permissions("P.POM"), c.after) << at;
  }
}

// Each name the crowded directory tries to create, in order, the refused ones included.
std::vector<std::string> createdNames;
int refusedCreates = 0;

TEST_F(PosixDirectoryTest, TemporaryNamesCannotBeForeseen) {
  // Links planted under the names a process would use if they followed its id and a count.
  std::filesystem::create_directory("elsewhere");
  for (int n = 0; n < 200; ++n) {
    const std::string name =
        ".poem-save-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
    // The target does not exist, so a create that followed one of these links would make
    // elsewhere/x, which the check on that directory would show.
    ASSERT_EQ(::symlink("elsewhere/x", name.c_str()), 0);
  }
  const std::vector<std::string> planted = entries();
  directory.replaceFile("T.POM", "t\r\n");
  EXPECT_EQ(readFile("T.POM"), "t\r\n");
  EXPECT_TRUE(entries("elsewhere").empty());

  // A name that is taken is given up for another.
  DirectorySyscalls calls = systemDirectoryCalls();
  calls.open = [](const char* path, int flags, mode_t mode) {
    if ((flags & O_CREAT) != 0) {
      createdNames.push_back(path);
      // The count is tested before it goes down, so 5 refuses five creates and lets the sixth
      // through: six names in all.
      if (refusedCreates-- > 0) {
        errno = EEXIST;
        return -1;
      }
    }
    return ::open(path, flags, mode);
  };
  PosixDirectory crowded(calls);
  refusedCreates = 5;
  crowded.replaceFile("T.POM", "again\r\n");
  EXPECT_EQ(readFile("T.POM"), "again\r\n");
  ASSERT_EQ(createdNames.size(), 6u);
  const std::regex shape(R"(\.poem-save-[0-9A-Za-z]{16}\.tmp)");
  for (const std::string& name : createdNames) EXPECT_TRUE(std::regex_match(name, shape)) << name;
  // As many different names as tries: a refused name is not tried again.
  EXPECT_EQ(std::set<std::string>(createdNames.begin(), createdNames.end()).size(), 6u);
  std::vector<std::string> after = planted;
  after.push_back("T.POM");
  // "elsewhere" comes after "T.POM" in byte order, so the name added at the end has to be sorted
  // into its place.
  std::sort(after.begin(), after.end());
  EXPECT_EQ(entries(), after);
}

TEST_F(PosixDirectoryTest, ReadAndListFailuresAreReported) {
  writeFile("R.POM", "a\r\nb\r\nc\r\n");
  for (const char* call : {"open", "read"}) {
    inject(call, EIO);
    try {
      directory.readFile("R.POM", 3);
      ADD_FAILURE() << call << ": no error";
    } catch (const PlatformError& error) {
      EXPECT_FALSE(error.notFound()) << call;
      EXPECT_NE(std::string(error.what()).find(std::strerror(EIO)), std::string::npos) << call;
    }
  }
  inject("list", EACCES);
  EXPECT_THROW(directory.listNames(), PlatformError);
}

TEST_F(PosixDirectoryTest, NamesOutsideThisDirectoryWriteNothingAnywhere) {
  std::filesystem::create_directories("work/a");
  std::filesystem::current_path("work");
  // 252 and 4 make 256 bytes, one more than the 255 that common file systems allow for a name.
  const std::string longName = std::string(252, 'n') + ".POM";
  // The length 7 keeps the NUL inside "x\0y.POM"; passed on as a C string the name would end after
  // x, and the poem would be filed under that.
  const std::vector<std::string> names = {
      "../x.POM", "a/b.POM", "/tmp/x.POM", ".", "..", "", std::string("x\0y.POM", 7), longName};
  for (const std::string& name : names) {
    EXPECT_THROW(directory.replaceFile(name, "x\r\n"), PlatformError) << name;
    EXPECT_THROW(directory.readFile(name, 1), PlatformError) << name;
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"a"});
  EXPECT_TRUE(entries("a").empty());
  // The working directory is work, so a poem saved as ../x.POM would show up here beside it.
  EXPECT_EQ(entries(".."), std::vector<std::string>{"work"});
}

}  // namespace
}  // namespace poem
