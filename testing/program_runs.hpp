// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running programs as a user does: each in a working directory of its own, its whole standard
// input given up front, many runs at once, each under a time limit; and the small file helpers
// the tests of such runs need.

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace poem::testing {

// A fresh directory under `base`, by default TMPDIR (or /tmp), removed with everything in it at
// the end.
class TempTree {
 public:
  explicit TempTree(const std::string& prefix = "poem-test", const std::string& base = {});
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's absolute path, or `path() + "/" + relative`.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Where a tree goes whose saves must not wait for the disk, as in a run timed to the second that
// files a poem (and syncs it): /dev/shm where it is a folder this process may write in, which
// lives in memory; otherwise empty, TempTree's default.
std::string memoryBase();

// A fresh directory that is the current directory for its lifetime; the previous current
// directory comes back and the tree is removed at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const TempTree tree{"poem-test"};
  const std::string path = tree.path();

 private:
  std::string previous_;
};

// One run of a program.
struct Launch {
  // The program file's path, or a name looked up on the run's PATH; the program sees its last
  // path component as its name.
  std::string program;
  std::string directory;  // its working directory; empty: this process's
  std::string input;      // all of its standard input, which then ends
  // Changes to this process's environment for the run; an empty value removes the variable.
  std::map<std::string, std::string> environment = {};
  std::vector<std::string> arguments = {};
  bool inputThroughPipe = false;  // standard input a pipe rather than a file
  // Standard output and error pipes rather than files: needed under a file-size limit.
  bool outputThroughPipe = false;
  // Resource limits of the run, soft and hard alike, as setrlimit names them (RLIMIT_FSIZE in
  // bytes, RLIMIT_AS in bytes, ...).
  std::map<int, rlim_t> limits = {};
  // The user the run is made as, with that user's group and no other; empty: this process's.
  // Only a process running as root can run another user.
  std::string user = {};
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
// A program that cannot be started ends with status 126 (or 125 when its directory is missing).
// Throws std::runtime_error when a run cannot be set up.
std::vector<Outcome> runAll(const std::vector<Launch>& launches, std::chrono::seconds limit);

// One launch; see runAll.
Outcome run(const Launch& launch, std::chrono::seconds limit = std::chrono::seconds(60));

// Runs `argv` (argv[0] as Launch::program) in the current directory with `input`.
Outcome runCommand(const std::vector<std::string>& argv, const std::string& input,
                   const std::map<std::string, std::string>& environment = {});

// Runs `program` with no arguments in the current directory with `input`.
Outcome runWithInput(const std::string& program, const std::string& input,
                     const std::map<std::string, std::string>& environment = {});

// The names in `directory`, sorted; empty when it does not exist.
std::vector<std::string> entries(const std::string& directory = ".");

// The bytes of `file`, or "" when it cannot be read.
std::string readFile(const std::string& file);

// Creates or replaces `file` holding exactly `bytes`, with the permission bits `mode`.
void writeFile(const std::string& file, const std::string& bytes, unsigned mode = 0644);

// True when `path` names anything, a dangling symbolic link included.
bool exists(const std::string& path);

// The permission bits of `file`.
mode_t permissions(const std::string& file);

// How many entries the folder `folder` holds ("/proc/self/fd": this process's descriptors).
std::size_t entriesIn(const std::string& folder);

}  // namespace poem::testing
