// SPDX-License-Identifier: GPL-3.0-or-later
// --check and the speech library through the built programs: the library reads only the
// system's data, never sets up sound (no sound server is looked for, nothing connects, nothing
// is written), is not loaded for a file whose words the dictionary holds, and no input makes a
// check slow or large.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/program_runs.hpp"

extern char** environ;

namespace poem {
namespace {

using testing::Outcome;

const std::string kMizello = std::string(POEM_BIN_DIR) + "/mizello";
// A haiku with a word that no dictionary holds, which espeak-ng says: 3-7-5.
const char* const kGuessed =
    "a zorbfish\nthe kettle hums on the stove\nsteam curls on the glass\n";
const char* const kHeld =
    "cold wind at the door\nthe kettle hums on the stove\nsteam curls on the glass\n";

// A copy of the system's espeak-ng data at `folder` whose English dictionary is cut short.
void damagedData(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path source = POEM_ESPEAK_DATA;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.path().filename() != "en_dict") {
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
  }
  testing::writeFile(folder + "/en_dict", testing::readFile(source / "en_dict").substr(0, 5000));
}

// A listening socket that takes connections into its queue and never answers them.
class SilentServer {
 public:
  // A unix socket at `path`.
  explicit SilentServer(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    EXPECT_EQ(::listen(fd_, 8), 0);
  }
  // A TCP socket on the loopback address, at a port of the system's choosing.
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd_, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int port() const { return port_; }
  // Whether a connection waits in the queue.
  bool connectedTo() const {
    pollfd wanted{fd_, POLLIN, 0};
    return ::poll(&wanted, 1, 0) > 0;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Damaged espeak-ng data where the library itself would look ($HOME, ESPEAK_DATA_PATH) and sound
// servers that never answer where its sound set-up would connect: the check reads the system's
// data, connects to nothing, writes nothing and does not wait.
TEST(SpeechLibrary, ReadsOnlyTheSystemsDataAndLooksForNoSoundServer) {
  const testing::TempTree tree("poem-speech");
  damagedData(tree / "home/espeak-ng-data");
  damagedData(tree / "elsewhere/espeak-ng-data");
  std::filesystem::create_directories(tree / "run/pulse");
  std::filesystem::create_directories(tree / "tmp");
  std::filesystem::create_directories(tree / "work");
  testing::writeFile(tree / "work/ZORB.POM", kGuessed);
  const SilentServer local(tree / "run/pulse/native");
  const SilentServer remote;
  const SilentServer named(tree / "run/named");
  const std::map<std::string, std::string> unix_server = {
      {"HOME", tree / "home"},
      {"ESPEAK_DATA_PATH", tree / "elsewhere"},
      {"XDG_RUNTIME_DIR", tree / "run"},
      {"TMPDIR", tree / "tmp"},
      {"PULSE_SERVER", "unix:" + tree / "run/named"}};
  std::map<std::string, std::string> tcp_server = unix_server;
  tcp_server["PULSE_SERVER"] = "tcp:127.0.0.1:" + std::to_string(remote.port());
  for (const auto& environment : {unix_server, tcp_server}) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = testing::run({.program = kMizello,
                                      .directory = tree / "work",
                                      .input = "",
                                      .environment = environment,
                                      .arguments = {"--check", "ZORB.POM"}},
                                     std::chrono::seconds(30));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.out, "ZORB.POM: 3-7-5 not 5-7-5\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_LT(took, std::chrono::seconds(5));
  }
  EXPECT_FALSE(local.connectedTo());
  EXPECT_FALSE(remote.connectedTo());
  EXPECT_FALSE(named.connectedTo());
  EXPECT_EQ(testing::entries(tree / "home"), std::vector<std::string>{"espeak-ng-data"});
  EXPECT_EQ(testing::entries(tree / "tmp"), std::vector<std::string>{});
  EXPECT_EQ(testing::entries(tree / "run"), (std::vector<std::string>{"named", "pulse"}));
  EXPECT_EQ(testing::entries(tree / "run/pulse"), std::vector<std::string>{"native"});
  EXPECT_EQ(testing::entries(tree / "work"), std::vector<std::string>{"ZORB.POM"});
}

std::string asanOptions() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return options != nullptr ? options : "";
}

// The system calls of a check, as strace sees them in the program and every process it starts.
std::string tracedCheck(const testing::TempTree& tree, const std::string& file) {
  const Outcome run = testing::run({.program = "strace",
                                    .directory = tree.path(),
                                    .input = "",
                                    // The leak check at exit cannot run under a tracer.
                                    .environment = {{"HOME", tree.path()},
                                                    {"ASAN_OPTIONS",
                                                     asanOptions() + ":detect_leaks=0"}},
                                    .arguments = {"-f", "-qq", "-e",
                                                  "trace=%file,%network,%desc,%process", "-o",
                                                  tree / "trace", kMizello, "--check", file}},
                                   std::chrono::seconds(60));
  EXPECT_EQ(run.err, "") << file;
  EXPECT_EQ(run.status, 1) << file;
  return testing::readFile(tree / "trace");
}

std::vector<std::string> linesWith(const std::string& text, const std::vector<std::string>& any) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    for (const std::string& what : any) {
      if (line.find(what) != std::string::npos) {
        found.push_back(line);
        break;
      }
    }
  }
  return found;
}

TEST(SpeechLibrary, StraceSeesNoConnectionNoFileCreatedAndNoLibraryForHeldWords) {
  const testing::TempTree tree("poem-speech-trace");
  testing::writeFile(tree / "HELD.POM", "cold wind at the door\nthe kettle hums on the stove\nx\n");
  testing::writeFile(tree / "ZORB.POM", kGuessed);

  const std::string held = tracedCheck(tree, "HELD.POM");
  ASSERT_NE(held.find("HELD.POM"), std::string::npos) << "strace saw nothing";
  // A call is named after the pid and blanks (" clone("), so that a path holding "clone" or
  // "fork" is no call.
  EXPECT_EQ(linesWith(held, {"libespeak-ng", "espeak-ng-data", " fork(", " vfork(", " clone(",
                             " clone3("}),
            std::vector<std::string>{});

  const std::string guessed = tracedCheck(tree, "ZORB.POM");
  EXPECT_NE(guessed.find("libespeak-ng.so.1"), std::string::npos);
  // No sound-server client is even loaded: an audio library without audio stands in for the one
  // espeak-ng links.
  EXPECT_EQ(linesWith(guessed, {"connect(", "O_CREAT", "O_WRONLY", "O_RDWR", "mkdir", "rename",
                                "unlink", ".config", "/pulse-", "/libpulse", "/libpcaudio",
                                "/libasound"}),
            std::vector<std::string>{});
  EXPECT_EQ(testing::entries(tree.path()),
            (std::vector<std::string>{"HELD.POM", "ZORB.POM", "trace"}));
}

// Peak memory, in KiB, and wall time of a run of `argv` in `directory`.
struct Cost {
  int status = -1;
  long maxKiB = 0;
  std::chrono::milliseconds took{0};
};

Cost measured(const std::vector<std::string>& argv, const std::string& directory) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  Cost cost;
  if (::posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    cost.maxKiB = usage.ru_maxrss;
  }
  cost.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  posix_spawn_file_actions_destroy(&actions);
  return cost;
}

// 300 distinct words of 64 KiB, three to a file: each is said by its spelling (one run of
// vowels: one syllable), never given to the library, and the check stays small and quick.
TEST(SpeechLibrary, ThreeHundredDistinctLongWordsTakeBoundedTimeAndMemory) {
  const testing::TempTree tree("poem-speech-long");
  const std::string consonants = "bcdfghjklmnpqrstvwxz";
  std::vector<std::string> files = {kMizello, "--check"};
  for (int file = 0; file < 100; ++file) {
    std::string text;
    for (int line = 0; line < 3; ++line) {
      const int n = file * 3 + line;
      std::string word = {consonants[n % 20], consonants[n / 20 % 20]};
      word += std::string(64 * 1024 - 2, 'a');
      text += word + "\n";
    }
    const std::string name = "LONG" + std::to_string(file) + ".POM";
    testing::writeFile(tree / name, text);
    files.push_back(name);
  }
  testing::writeFile(tree / "HELD.POM", kHeld);
  const Cost one = measured({kMizello, "--check", "HELD.POM"}, tree.path());
  const Cost all = measured(files, tree.path());
  std::cout << "one file: " << one.took.count() << " ms, " << one.maxKiB << " KiB; 300 long words: "
            << all.took.count() << " ms, " << all.maxKiB << " KiB\n";
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(all.status, 1);
#if !defined(__SANITIZE_ADDRESS__)  // whose quarantine keeps freed memory and slows every byte
  EXPECT_LT(all.took, std::chrono::seconds(10));
  EXPECT_LT(all.maxKiB - one.maxKiB, 8 * 1024);
#endif

  const Outcome some = testing::run({.program = kMizello,
                                     .directory = tree.path(),
                                     .input = "",
                                     .arguments = {"--check", "LONG0.POM", "LONG99.POM"}});
  EXPECT_EQ(some.out, "LONG0.POM: 1-1-1 not 5-7-5\nLONG99.POM: 1-1-1 not 5-7-5\n"
                      "2 poems: 0 keep the form, 2 do not\n");
}

// With too few file descriptors to start the library, the message says so: no package is missing.
TEST(SpeechLibrary, TooFewFileDescriptorsAreNamedAsTheCause) {
  // Six: room for the pipe through which UBSan's type check tests memory, none for both of the
  // library's channels.
  const testing::TempTree tree("poem-speech-files");
  testing::writeFile(tree / "ZORB.POM", kGuessed);
  const Outcome run = testing::run({.program = kMizello,
                                    .directory = tree.path(),
                                    .input = "",
                                    .arguments = {"--check", "ZORB.POM"},
                                    .limits = {{RLIMIT_NOFILE, 6}}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "mizello: --check failed: cannot start espeak-ng: Too many open files\n");
}

}  // namespace
}  // namespace poem
