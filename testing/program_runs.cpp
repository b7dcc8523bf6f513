// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/program_runs.hpp"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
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

namespace poem::testing {

// Starts programs as child processes, feeds them input, collects their output and reports how each
// ended, with temporary folders and small file helpers around that. runAll() forks every launch,
// then goes round all of them in one polling loop until each has ended or the shared deadline
// passes, and gathers the outcomes last. Input and output travel through files in a TempTree or,
// where a launch asks for it, through pipes that feed() and drain() serve without blocking.
// TempTree and ScratchDirectory undo in their destructors what their constructors set up.
TempTree::TempTree(const std::string& prefix, const std::string& base) {
  const char* temporary = std::getenv("TMPDIR");
  const std::string folder =
      !base.empty() ? base : temporary != nullptr && *temporary == '/' ? temporary : "/tmp";
  std::string pattern = folder + "/" + prefix + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempTree::~TempTree() {
  // The calls that can fail take an error code, because an exception leaving a destructor would
  // end the process.
  std::error_code ignored;
  // A test may leave a directory without write permission behind; give it back first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Links are passed over, because a permission change follows them and could reach a directory
    // outside the tree.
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
  // A directory that cannot be opened gives an empty list.
  for (auto it = std::filesystem::directory_iterator(directory, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  // The system lists names in no set order; sorting makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as the empty string, just like an empty one.
std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The mode is set by chmod once the stream has closed, so the umask takes no bits from it and an
// existing file gets it too.
void writeFile(const std::string& file, const std::string& bytes, unsigned mode) {
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file);
  }
  ::chmod(file.c_str(), static_cast<mode_t>(mode));
}

bool exists(const std::string& path) {
  struct stat status {};
  // lstat looks at the link itself, so a symbolic link to nothing still counts as existing.
  return ::lstat(path.c_str(), &status) == 0;
}

mode_t permissions(const std::string& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  // Drops the file type and keeps the permission bits: 0100644 gives 0644.
  return status.st_mode & 07777;
}

std::size_t entriesIn(const std::string& folder) {
  std::size_t entries = 0;
  // Unlike entries(), this throws when the folder cannot be opened.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  return entries;
}

// The empty result, given to a TempTree as its base, makes it choose TMPDIR or /tmp.
std::string memoryBase() {
  constexpr const char* kShared = "/dev/shm";
  struct stat status {};
  return ::stat(kShared, &status) == 0 && S_ISDIR(status.st_mode) && ::access(kShared, W_OK) == 0
             ? kShared
             : "";
}

// The old directory is noted before the body moves away from it; the move holds for the whole
// process, so relative paths everywhere change meaning.
ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

namespace {

// What the parent holds for one child from fork to outcome. A descriptor of -1 means there is no
// pipe, or that it has been closed.
struct Running {
  pid_t pid = -1;
  std::string outFile;
  std::string errFile;
  int outPipe = -1;  // the reading ends, for output through pipes
  int errPipe = -1;
  std::string out;
  std::string err;
  int inputPipe = -1;       // the writing end, while input is still to be written
  std::size_t written = 0;  // bytes of the input written into the pipe
  bool done = false;
  int status = 0;
};

int openFile(const std::string& file, int flags) {
  // O_CLOEXEC keeps this descriptor out of the programs started; the copies dup2 makes as 0, 1 and
  // 2 do not carry the flag and stay open.
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open " + file);
  return fd;
}

// Writes what the pipe takes now of the rest of the input; closes the pipe once all is written
// or the program has stopped reading.
void feed(Running& running, const std::string& input) {
  while (running.inputPipe >= 0) {
    // Closing the writing end gives the program its end of input; with empty input that happens on
    // the first call.
    if (running.written == input.size()) {
      ::close(running.inputPipe);
      running.inputPipe = -1;
      return;
    }
    const ssize_t count = ::write(running.inputPipe, input.data() + running.written,
                                  input.size() - running.written);
    if (count > 0) {
      running.written += static_cast<std::size_t>(count);
    } else if (count < 0 && errno == EAGAIN) {
      // The pipe is full. `written` keeps the place: if 65536 of 100000 bytes went in, the next
      // call goes on at byte 65536.
      return;
    } else if (!(count < 0 && errno == EINTR)) {
      ::close(running.inputPipe);
      running.inputPipe = -1;
    }
  }
}

// Takes what the pipe `fd` holds now into `bytes`.
void drain(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      bytes.append(buffer, static_cast<std::size_t>(count));
    } else if (!(count < 0 && errno == EINTR)) {
      // Either nothing is there for now or the output has ended; the caller need not know which,
      // as it drains again later.
      return;
    }
  }
}

// A pipe whose reading end does not block; returns the writing end and sets `readEnd`.
int outputPipe(int& readEnd) {
  int ends[2];
  // Only the reading end becomes non-blocking; the program gets an ordinary pipe and waits when it
  // is full until drain() makes room.
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  readEnd = ends[0];
  return ends[1];
}

}  // namespace

std::vector<Outcome> runAll(const std::vector<Launch>& launches, std::chrono::seconds limit) {
  // A program that stops reading must not end this process when its input pipe is written.
  static_cast<void>(::signal(SIGPIPE, SIG_IGN));
  TempTree streams("poem-run-streams");
  std::vector<Running> runs(launches.size());
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const Launch& launch = launches[i];
    runs[i].outFile = streams / ("out-" + std::to_string(i));
    runs[i].errFile = streams / ("err-" + std::to_string(i));
    int in = -1;
    if (launch.inputThroughPipe) {
      int ends[2];
      if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
      in = ends[0];
      runs[i].inputPipe = ends[1];
      ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    } else {
      const std::string inFile = streams / ("in-" + std::to_string(i));
      writeFile(inFile, launch.input, 0600);
      in = openFile(inFile, O_RDONLY);
    }
    const int out = launch.outputThroughPipe
                        ? outputPipe(runs[i].outPipe)
                        : openFile(runs[i].outFile, O_WRONLY | O_CREAT | O_TRUNC);
    const int err = launch.outputThroughPipe
                        ? outputPipe(runs[i].errPipe)
                        : openFile(runs[i].errFile, O_WRONLY | O_CREAT | O_TRUNC);
    uid_t uid = 0;
    gid_t gid = 0;
    if (!launch.user.empty()) {
      // The entry lies in storage a later lookup may overwrite, so the ids are copied out at once.
      const passwd* entry = ::getpwnam(launch.user.c_str());
      if (entry == nullptr) throw std::runtime_error("no user " + launch.user);
      uid = entry->pw_uid;
      gid = entry->pw_gid;
    }

    // The program sees its bare file name as argv[0]: "/opt/demo/prog" becomes "prog".
    std::vector<std::string> words = {std::filesystem::path(launch.program).filename().string()};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // The pointers lead into `words`, which must not change or go away before the exec.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    // Child and parent both call setpgid, so the group exists whichever runs first; the timeout
    // below kills by group. Exit status 125 means the preparation failed, 126 that the exec did.
    if (child == 0) {
      ::setpgid(0, 0);
      // An ignored signal stays ignored across exec, so the default is restored for the program.
      static_cast<void>(::signal(SIGPIPE, SIG_DFL));
      if (::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
          ::dup2(err, STDERR_FILENO) < 0 ||
          (!launch.directory.empty() && ::chdir(launch.directory.c_str()) != 0)) {
        ::_exit(125);
      }
      // The tests run single-threaded, so the child may still change its environment here.
      for (const auto& [variable, value] : launch.environment) {
        // An empty value removes the variable instead of setting it to nothing.
        if (value.empty()) {
          ::unsetenv(variable.c_str());
        } else {
          ::setenv(variable.c_str(), value.c_str(), 1);
        }
      }
      for (const auto& [resource, value] : launch.limits) {
        const rlimit limit{value, value};
        if (::setrlimit(resource, &limit) != 0) ::_exit(125);
      }
      // The order matters: after setuid to an ordinary user the child may no longer change its
      // groups.
      if (!launch.user.empty() &&
          (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
        ::_exit(125);
      }
      ::execvp(launch.program.c_str(), argv.data());
      ::_exit(126);
    }
    ::setpgid(child, child);
    ::close(in);
    ::close(out);
    ::close(err);
    runs[i].pid = child;
  }

  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::vector<Outcome> outcomes(launches.size());
  std::size_t left = runs.size();
  while (left > 0) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].done) continue;
      // Both directions are served each round: a program stuck on a full output pipe would
      // otherwise stop reading its input and never end.
      feed(runs[i], launches[i].input);
      if (runs[i].outPipe >= 0) drain(runs[i].outPipe, runs[i].out);
      if (runs[i].errPipe >= 0) drain(runs[i].errPipe, runs[i].err);
      if (::waitpid(runs[i].pid, &runs[i].status, WNOHANG) == runs[i].pid) {
        runs[i].done = true;
        --left;
      }
    }
    if (left == 0) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      // The negative pid reaches the whole group, including children the program started.
      for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].done) continue;
        outcomes[i].timedOut = true;
        ::kill(-runs[i].pid, SIGKILL);
        ::kill(runs[i].pid, SIGKILL);
        // Waits without WNOHANG, as a killed child ends soon; this fills in `status` and leaves no
        // zombie.
        while (::waitpid(runs[i].pid, &runs[i].status, 0) < 0 && errno == EINTR) {
        }
        runs[i].done = true;
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].inputPipe >= 0) ::close(runs[i].inputPipe);
    const int status = runs[i].status;
    // Exit code 3 stays 3; death by SIGKILL, signal 9, gives 128 + 9 = 137.
    outcomes[i].status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (runs[i].outPipe >= 0) {
      // The program may have written more between its last drain and its end, so the pipes are
      // emptied once more before closing.
      drain(runs[i].outPipe, runs[i].out);
      drain(runs[i].errPipe, runs[i].err);
      ::close(runs[i].outPipe);
      ::close(runs[i].errPipe);
      outcomes[i].out = runs[i].out;
      outcomes[i].err = runs[i].err;
    } else {
      outcomes[i].out = readFile(runs[i].outFile);
      outcomes[i].err = readFile(runs[i].errFile);
    }
  }
  return outcomes;
}

Outcome run(const Launch& launch, std::chrono::seconds limit) {
  return runAll({launch}, limit).front();
}

Outcome runCommand(const std::vector<std::string>& argv, const std::string& input,
                   const std::map<std::string, std::string>& environment) {
  // An empty argv throws std::out_of_range here; the words after the first become the arguments.
  Launch launch{argv.at(0), "", input, environment};
  launch.arguments.assign(argv.begin() + 1, argv.end());
  return run(launch);
}

Outcome runWithInput(const std::string& program, const std::string& input,
                     const std::map<std::string, std::string>& environment) {
  return run({program, "", input, environment});
}

}  // namespace poem::testing
