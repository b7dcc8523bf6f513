/*
 * Starts a batch of child processes with plain files as their standard streams, and holds the
 * small file helpers such runs are prepared and checked with. Control in runAll goes through three
 * stages: fork the children, poll them until they end or the shared deadline passes, then read the
 * output files into the outcomes. Those files live in a TempTree that goes when runAll returns, so
 * an Outcome carries its text as strings. On failure, writing and opening throw, while reading and
 * listing return what they got.
 */
#include "e2e/program_runs.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace poem::e2e {

TempTree::TempTree(const std::string& prefix) {
  // TMPDIR counts when it is an absolute path; unset, empty or relative, it gives way to /tmp, so
  // path_ stays valid after a change of directory.
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base && *base == '/' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp replaces the X's in place, so the buffer must be writable and afterwards holds the
  // real name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempTree::~TempTree() {
  std::error_code ignored;
  // A test may leave a directory without write permission behind; give it back first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // The permission is added before increment opens the directory, so the walk can enter it.
    // Links are left out because permissions would follow them to a target that may lie outside
    // the tree.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> entries(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(directory, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified; sorting makes the result comparable with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::string& file, const std::string& bytes, unsigned mode) {
  {
    // The inner block closes the stream before chmod, which sets the mode exactly, whatever the
    // umask.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file);
  }
  ::chmod(file.c_str(), static_cast<mode_t>(mode));
}

bool exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

namespace {

struct Running {
  pid_t pid = -1;
  std::string outFile;
  std::string errFile;
  bool done = false;
  int status = 0;
};

int openFile(const std::string& file, int flags) {
  // Close-on-exec keeps these descriptors out of the started programs; the dup2 copies on 0 to 2
  // lack the flag and survive.
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open " + file);
  return fd;
}

}  // namespace

std::vector<Outcome> runAll(const std::vector<Launch>& launches, std::chrono::seconds limit) {
  TempTree streams("poem-e2e-streams");
  std::vector<Running> runs(launches.size());
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const Launch& launch = launches[i];
    const std::string inFile = streams / ("in-" + std::to_string(i));
    writeFile(inFile, launch.input, 0600);
    runs[i].outFile = streams / ("out-" + std::to_string(i));
    runs[i].errFile = streams / ("err-" + std::to_string(i));
    const int in = openFile(inFile, O_RDONLY);
    const int out = openFile(runs[i].outFile, O_WRONLY | O_CREAT | O_TRUNC);
    const int err = openFile(runs[i].errFile, O_WRONLY | O_CREAT | O_TRUNC);

    std::string name = std::filesystem::path(launch.program).filename().string();
    char* argv[] = {name.data(), nullptr};

    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    // Parent and child both call setpgid, so the group exists whichever of them runs first.
    if (child == 0) {
      ::setpgid(0, 0);
      ::signal(SIGPIPE, SIG_DFL);
      // A failure here shows up as exit status 125, a failed execv as 126. _exit skips the exit
      // handlers and buffers inherited from the parent.
      if (::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
          ::dup2(err, STDERR_FILENO) < 0 || ::chdir(launch.directory.c_str()) != 0) {
        ::_exit(125);
      }
      // The tests run single-threaded, so the child may still change its environment here.
      for (const auto& [variable, value] : launch.environment) {
        if (value.empty()) {
          ::unsetenv(variable.c_str());
        } else {
          ::setenv(variable.c_str(), value.c_str(), 1);
        }
      }
      ::execv(launch.program.c_str(), argv);
      ::_exit(126);
    }
    ::setpgid(child, child);
    ::close(in);
    ::close(out);
    ::close(err);
    runs[i].pid = child;
  }

  // The clock starts once all children are launched, and the one limit covers the whole batch.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::vector<Outcome> outcomes(launches.size());
  std::size_t left = runs.size();
  while (left > 0) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].done) continue;
      if (::waitpid(runs[i].pid, &runs[i].status, WNOHANG) == runs[i].pid) {
        runs[i].done = true;
        --left;
      }
    }
    // Checked before the deadline, so a batch that finished in this last poll is not counted as
    // late.
    if (left == 0) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].done) continue;
        outcomes[i].timedOut = true;
        ::kill(-runs[i].pid, SIGKILL);
        ::kill(runs[i].pid, SIGKILL);
        while (::waitpid(runs[i].pid, &runs[i].status, 0) < 0 && errno == EINTR) {
        }
        runs[i].done = true;
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const int status = runs[i].status;
    // A run killed by SIGKILL, signal 9, gets 128 + 9 = 137.
    outcomes[i].status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcomes[i].out = readFile(runs[i].outFile);
    outcomes[i].err = readFile(runs[i].errFile);
  }
  return outcomes;
}

}  // namespace poem::e2e
