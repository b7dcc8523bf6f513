// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "platform/platform.hpp"

namespace poem::testing {

// Records every wait instead of sleeping.
class FakeSleeper : public Sleeper {
 public:
  void sleepSeconds(int seconds) override { waits.push_back(seconds); }
  std::vector<int> waits;
};

// The operations a Directory double can be told to fail.
enum class DirectoryOp { Create, Write, Flush, Rename, Open, Read, List, Keep };

// An in-memory current directory. `failAt` makes one operation throw PlatformError every time
// it is reached; a failed save changes nothing, as the real directory promises.
class MemoryDirectory : public Directory {
 public:
  void replaceFile(const std::string& name, const std::string& bytes) override;
  // Keeping the old file is one step, Keep, before those of replaceFile.
  void replaceFileKeeping(const std::string& name, const std::string& bytes,
                          const std::string& keptName) override;
  // Its last step, the one that gives the new file its name, fails as Rename.
  bool createFile(const std::string& name, const std::string& bytes) override;
  std::string readFile(const std::string& name, std::size_t maxBytes) override;
  std::vector<std::string> listNames() override;

  std::map<std::string, std::string> files;
  std::optional<DirectoryOp> failAt;
  // "replace NAME", "keep NAME as KEPT", "create NAME", "read NAME", "list"
  std::vector<std::string> log;

 private:
  void step(DirectoryOp op);
};

// The operations a Printer double can be told to fail.
enum class PrinterOp { Open, Write, Close };

// Collects what a hard copy sends. `received` holds the bytes of every finished hard copy.
class FakePrinter : public Printer {
 public:
  void open() override;
  void writeLine(const std::string& text) override;
  void close() override;

  std::optional<PrinterOp> failAt;
  std::string received;  // bytes of completed hard copies
  int opened = 0;
  int closed = 0;

 private:
  std::string pending_;
  bool open_ = false;
};

// Records programs started; a name in `missing` cannot be started.
class FakeStarter : public ProgramStarter {
 public:
  void startProgram(const std::string& name) override;

  std::vector<std::string> started;   // successful starts
  std::vector<std::string> attempts;  // every start asked for
  std::set<std::string> missing;
};

}  // namespace poem::testing
