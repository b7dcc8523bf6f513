#pragma once
// Running the built programs as a user does: each in a working directory of its own, its whole
// standard input given up front, many runs at once, each under a time limit.

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace poem::e2e {

// A fresh directory under TMPDIR (or /tmp), removed with everything in it at the end.
class TempTree {
 public:
  explicit TempTree(const std::string& prefix = "poem-e2e");
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's absolute path, or `path() + "/" + relative`.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// One run of a program.
struct Launch {
  std::string program;    // absolute path of the program file; it is started with no arguments
  std::string directory;  // its working directory
  std::string input;      // all of its standard input, which then ends
  // Changes to this process's environment for the run; an empty value removes the variable.
  std::map<std::string, std::string> environment;
};

// How a run ended and what it wrote.
struct Outcome {
  bool timedOut = false;  // still running at the limit, and killed
  int status = -1;        // exit status, or 128 + the number of the signal that ended it
  std::string out;
  std::string err;
};

// Starts every launch at once, each in a process group of its own, and waits for all of them.
// A run still going after `limit` is killed with its whole group. Outcomes come in launch order.
// Throws std::runtime_error when a run cannot be set up.
std::vector<Outcome> runAll(const std::vector<Launch>& launches, std::chrono::seconds limit);

// The names in `directory`, sorted; empty when it does not exist.
std::vector<std::string> entries(const std::string& directory);

// The bytes of `file`, or "" when it cannot be read.
std::string readFile(const std::string& file);

// Creates or replaces `file` holding exactly `bytes`, with the permission bits `mode`.
void writeFile(const std::string& file, const std::string& bytes, unsigned mode = 0644);

// True when `path` names anything, a dangling symbolic link included.
bool exists(const std::string& path);

}  // namespace poem::e2e
