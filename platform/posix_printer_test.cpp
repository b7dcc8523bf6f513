// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_printer.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::readFile;
using testing::ScratchDirectory;
using testing::writeFile;

// Runs each test with PATH holding only a directory of the test's own, where a fake `lp` lives.
class PosixPrinterTest : public ::testing::Test {
 protected:
  // The relative "bin" and the absolute bin_ must name one directory, so the tests count on
  // scratch_, built before SetUp runs, being the current directory. PATH gets the absolute form
  // because findOnPath skips relative entries.
  void SetUp() override {
    const char* path = std::getenv("PATH");
    // Copied at once, since the pointer from getenv may go stale when setenv changes PATH.
    savedPath_ = path ? path : "";
    std::filesystem::create_directory("bin");
    bin_ = scratch_.path + "/bin";
    ::setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

  // Installs an `lp` made of the shell lines `body`; $OUT names the scratch directory.
  void fakeLp(const std::string& body) {
    // PATH holds nothing but the fake, so the bodies call their tools by full path, such as
    // /bin/cat. Without mode 0755 the lookup would pass the file over.
    writeFile(bin_ + "/lp", "#!/bin/sh\nOUT='" + scratch_.path + "'\n" + body + "\n", 0755);
  }

  // True when no child of this process is left unreaped.
  static bool noChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

  // Declared first and so destroyed last: printer_ can still end an open job while the directory
  // exists.
  ScratchDirectory scratch_;
  std::string bin_;
  std::string savedPath_;
  PosixPrinter printer_;
};

// The fake reads to end of input before it writes its other files, and close() waits for it to
// exit, so all three files are complete when they are read. /proc/$$ names the shell itself, whose
// output is wanted, not that of readlink, which goes to the substitution.
TEST_F(PosixPrinterTest, LpReceivesTheLinesWithCrLfAndNoArguments) {
  fakeLp(
      "/bin/cat > \"$OUT/received\"\n"
      "echo $# > \"$OUT/arguments\"\n"
      "where=$(/bin/readlink /proc/$$/fd/1)\n"
      "echo \"$where\" > \"$OUT/stdout\"");
  printer_.open();
  for (const char* line : {"First line,", "", "  \"quoted\" Grüße"}) printer_.writeLine(line);
  printer_.close();
  // Each line gains CR LF, so the empty one arrives as a bare pair, and the UTF-8 bytes pass
  // unchanged.
  EXPECT_EQ(readFile("received"), "First line,\r\n\r\n  \"quoted\" Grüße\r\n");
  EXPECT_EQ(readFile("arguments"), "0\n");
  EXPECT_EQ(readFile("stdout"), "/dev/null\n");
  EXPECT_TRUE(noChildLeft());

  printer_.open();  // a second hard copy is a new job
  printer_.writeLine("again");
  printer_.close();
  EXPECT_EQ(readFile("received"), "again\r\n");
}

// Both fakes drain their input first, so the write succeeds and the failure can show only in the
// wait status that close() collects. One exits with 1, the other kills its own shell.
TEST_F(PosixPrinterTest, LpFailingIsAFailureOfClose) {
  const struct {
    const char* body;
    const char* why;
  } cases[] = {
      {"/bin/cat > /dev/null\nexit 1", "exit status 1"},
      {"/bin/cat > /dev/null\nkill -KILL $$", "signal"},
  };
  for (const auto& c : cases) {
    // The same printer_ serves both cases, so a failed close must also leave it ready for another
    // open.
    fakeLp(c.body);
    printer_.open();
    printer_.writeLine("a line");
    try {
      printer_.close();
      ADD_FAILURE() << c.why << ": no error";
    } catch (const PlatformError& error) {
      EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
    }
    EXPECT_TRUE(noChildLeft()) << c.why;
  }
}

// The first lines may still fit in the pipe before the fake has exited, so one write would prove
// nothing. Up to 10000 lines of 4 KiB, about 40 MB, is far more than a pipe holds, so some write
// must meet the closed end.
TEST_F(PosixPrinterTest, LpThatStopsReadingFailsTheWriteAndTheProgramLivesOn) {
  fakeLp("exit 0");
  printer_.open();
  const std::string line(4096, 'x');
  int written = 0;
  try {
    for (; written < 10000; ++written) printer_.writeLine(line);
    ADD_FAILURE() << "every write succeeded";
  } catch (const PlatformError& error) {
    EXPECT_NE(std::string(error.what()).find(std::strerror(EPIPE)), std::string::npos)
        << error.what();
  }
  // Getting here shows that SIGPIPE did not end the process. It must not be left pending either,
  // or it would strike once unblocked.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  EXPECT_TRUE(noChildLeft());  // the job was abandoned and lp reaped
}

// The bin directory exists but is still empty here, so the search runs to its end without a match.
TEST_F(PosixPrinterTest, NoLpOnPathFailsAtOpen) {
  try {
    printer_.open();
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_NE(std::string(error.what()).find("lp"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(noChildLeft());

  fakeLp("/bin/cat > \"$OUT/received\"");  // the printer can be opened afterwards
  printer_.open();
  printer_.writeLine("late");
  printer_.close();
  EXPECT_EQ(readFile("received"), "late\r\n");
}

// The planted copies write "stolen" and the proper one "received", so the files tell which of them
// ran.
TEST_F(PosixPrinterTest, LpIsNeverTakenFromTheCurrentDirectoryOrARelativeEntry) {
  fakeLp("/bin/cat > \"$OUT/received\"");
  std::filesystem::create_directory("rel");
  const std::string planted = "#!/bin/sh\n/bin/cat > '" + scratch_.path + "/stolen'\n";
  writeFile("lp", planted, 0755);
  writeFile("rel/lp", planted, 0755);
  // An empty entry, as in ":" before bin_, traditionally means the current directory, so it is
  // tried along with "." and "rel". The last four paths have no absolute entry and must find
  // nothing.
  const struct {
    std::string path;
    bool found;
  } cases[] = {
      {".:" + bin_, true}, {":" + bin_, true}, {"rel:" + bin_, true}, {"./:" + bin_, true},
      {"", false},         {".", false},       {":", false},          {"rel", false},
  };
  // The previous case's file is removed first, so that it cannot pass for this one's.
  for (const auto& c : cases) {
    ::unlink("received");
    ::setenv("PATH", c.path.c_str(), 1);
    if (c.found) {
      printer_.open();
      printer_.writeLine("the poem");
      printer_.close();
      EXPECT_EQ(readFile("received"), "the poem\r\n") << '"' << c.path << '"';
    } else {
      EXPECT_THROW(printer_.open(), PlatformError) << '"' << c.path << '"';
    }
    EXPECT_FALSE(testing::exists("stolen")) << '"' << c.path << '"';
    EXPECT_TRUE(noChildLeft());
  }
}

// Each line is 4098 bytes with its CR LF. Three make 12294, which fit in a usual 64 KiB pipe, so
// the time runs out in close(). A hundred make 409800, which do not, so it runs out in
// writeLine(). The fakes use exec so that the kill reaches sleep itself and not a shell waiting
// for it.
TEST_F(PosixPrinterTest, AnLpThatNeverEndsIsEndedAtTheTimeLimit) {
  using std::chrono::milliseconds;
  const milliseconds limit(300);
  ::alarm(30);  // a printer that waited for lp without a limit would hang here
  const struct {
    const char* body;
    int lines;  // each 4 KiB: more than a pipe holds does not fit while lp reads nothing
    bool failsAtWrite;
  } cases[] = {
      {"/bin/cat > /dev/null\nexec /bin/sleep 1000", 3, false},  // takes all, then hangs
      {"exec /bin/sleep 1000", 3, false},                         // takes nothing, a short poem
      {"exec /bin/sleep 1000", 100, true},                        // takes nothing, a long poem
  };
  for (const auto& c : cases) {
    fakeLp(c.body);
    PosixPrinter printer(limit);
    printer.open();
    const auto start = std::chrono::steady_clock::now();
    std::string what;
    try {
      for (int n = 0; n < c.lines; ++n) printer.writeLine(std::string(4096, 'x'));
      // Reached only when every write went through, which the long poem must not allow.
      EXPECT_FALSE(c.failsAtWrite) << c.body;
      printer.close();
    } catch (const PlatformError& error) {
      what = error.what();
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_NE(what.find("lp"), std::string::npos) << c.body;
    EXPECT_NE(what.find("300 ms"), std::string::npos) << what;
    EXPECT_GE(took, limit) << c.body;
    // The five seconds leave a slow machine room to kill and reap; a wait for sleep to finish
    // would far exceed them.
    EXPECT_LT(took, limit + std::chrono::seconds(5)) << c.body;
    EXPECT_TRUE(noChildLeft()) << c.body;
  }
  ::alarm(0);
}

// The inner scope makes the destructor run before the check. With no close() called, it alone can
// reap the child.
TEST_F(PosixPrinterTest, AnAbandonedHardCopyIsReapedWhenThePrinterGoes) {
  fakeLp("/bin/cat > /dev/null");
  {
    PosixPrinter printer;
    printer.open();
    printer.writeLine("never closed");
  }
  EXPECT_TRUE(noChildLeft());
}

}  // namespace
}  // namespace poem
