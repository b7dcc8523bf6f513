#include "platform/posix_printer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::readFile;
using testing::ScratchDirectory;
using testing::writeFile;

// Runs each test with PATH holding only a directory of the test's own, where a fake `lp` lives.
class PosixPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    std::filesystem::create_directory("bin");
    bin_ = scratch_.path + "/bin";
    ::setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

  // Installs an `lp` made of the shell lines `body`; $OUT names the scratch directory.
  void fakeLp(const std::string& body) {
    writeFile(bin_ + "/lp", "#!/bin/sh\nOUT='" + scratch_.path + "'\n" + body + "\n", 0755);
  }

  // True when no child of this process is left unreaped.
  static bool noChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

  ScratchDirectory scratch_;
  std::string bin_;
  std::string savedPath_;
  PosixPrinter printer_;
};

TEST_F(PosixPrinterTest, LpReceivesTheLinesWithCrLfAndNoArguments) {
  fakeLp(
      "/bin/cat > \"$OUT/received\"\n"
      "echo $# > \"$OUT/arguments\"\n"
      "where=$(/bin/readlink /proc/$$/fd/1)\n"
      "echo \"$where\" > \"$OUT/stdout\"");
  printer_.open();
  for (const char* line : {"First line,", "", "  \"quoted\" Grüße"}) printer_.writeLine(line);
  printer_.close();
  EXPECT_EQ(readFile("received"), "First line,\r\n\r\n  \"quoted\" Grüße\r\n");
  EXPECT_EQ(readFile("arguments"), "0\n");
  EXPECT_EQ(readFile("stdout"), "/dev/null\n");
  EXPECT_TRUE(noChildLeft());

  printer_.open();  // a second hard copy is a new job
  printer_.writeLine("again");
  printer_.close();
  EXPECT_EQ(readFile("received"), "again\r\n");
}

TEST_F(PosixPrinterTest, LpFailingIsAFailureOfClose) {
  const struct {
    const char* body;
    const char* why;
  } cases[] = {
      {"/bin/cat > /dev/null\nexit 1", "exit status 1"},
      {"/bin/cat > /dev/null\nkill -KILL $$", "signal"},
  };
  for (const auto& c : cases) {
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
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  EXPECT_TRUE(noChildLeft());  // the job was abandoned and lp reaped
}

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
