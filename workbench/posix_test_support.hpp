#pragma once
// Helpers of the tests of the real services: a scratch directory to work in, small file helpers
// and a way to run a program with a scripted standard input.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace poem::testing {

// A fresh directory under TMPDIR (or /tmp) that is the current directory for its lifetime; the
// previous current directory comes back and the whole tree is removed at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/poem-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::string path;

 private:
  std::filesystem::path previous_;
};

inline std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void writeFile(const std::string& file, const std::string& bytes, mode_t mode = 0644) {
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  ::chmod(file.c_str(), mode);
}

// The names in `directory`, sorted.
inline std::vector<std::string> entries(const std::string& directory = ".") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline mode_t permissions(const std::string& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  return status.st_mode & 07777;
}

// How a program run ended and what it wrote.
struct ProgramRun {
  int status = -1;  // exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Runs the command `argv` (argv[0] a path, or a name looked up on PATH) in the current directory,
// `input` as its standard input and this environment changed by `environment` (a value of ""
// removes the variable). argv[0] reaches the program as its last path component.
inline ProgramRun runCommand(const std::vector<std::string>& argv, const std::string& input,
                             const std::map<std::string, std::string>& environment = {}) {
  char inName[] = "/tmp/poem-run-in-XXXXXX";
  char outName[] = "/tmp/poem-run-out-XXXXXX";
  char errName[] = "/tmp/poem-run-err-XXXXXX";
  const int inFd = ::mkstemp(inName);
  const int outFd = ::mkstemp(outName);
  const int errFd = ::mkstemp(errName);
  if (inFd < 0 || outFd < 0 || errFd < 0) throw std::runtime_error("mkstemp failed");
  if (::write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("cannot write the script");
  }
  ::lseek(inFd, 0, SEEK_SET);

  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : environment) {
    if (value.empty()) {
      variables.erase(name);
    } else {
      variables[name] = value;
    }
  }
  std::vector<std::string> texts;
  for (const auto& [name, value] : variables) texts.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inFd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  std::vector<std::string> words = argv;
  words[0] = std::filesystem::path(argv[0]).filename().string();
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  pid_t child = -1;
  const int error =
      ::posix_spawnp(&child, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(inFd);
  ::close(outFd);
  ::close(errFd);
  ProgramRun run;
  if (error == 0) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  run.out = readFile(outName);
  run.err = readFile(errName);
  ::unlink(inName);
  ::unlink(outName);
  ::unlink(errName);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
  return run;
}

// Runs `program` with no arguments; see runCommand.
inline ProgramRun runWithInput(const std::string& program, const std::string& input,
                               const std::map<std::string, std::string>& environment = {}) {
  return runCommand({program}, input, environment);
}

}  // namespace poem::testing
