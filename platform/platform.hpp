// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.hpp"

namespace poem {

// The one error type of the platform services: a file, the printer or a program start failed.
// `notFound` marks a file that does not exist.
class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& what, bool notFound = false)
      : std::runtime_error(what), notFound_(notFound) {}
  bool notFound() const { return notFound_; }

 private:
  bool notFound_;
};

// The files of the current directory. Names are plain file names: no "/" or NUL, not "." or "..".
class Directory {
 public:
  virtual ~Directory() = default;
  // Creates the file `name`, or replaces it, holding exactly `bytes`. All or nothing: on failure
  // the file that was there is left as it was and nothing else remains. Throws PlatformError.
  virtual void replaceFile(const std::string& name, const std::string& bytes) = 0;
  // As replaceFile; but when `name` is a regular file whose bytes differ from `bytes`, that file
  // is first kept as `keptName`, replacing an older file of that name (one generation). All or
  // nothing: on failure, `name` and `keptName` are left as they were (once `keptName` is in
  // place, only the last step, putting the new file in place, can fail, leaving `name` as it
  // was). Filing the same bytes again keeps nothing. Throws PlatformError.
  virtual void replaceFileKeeping(const std::string& name, const std::string& bytes,
                                  const std::string& keptName) = 0;
  // Creates the file `name` holding exactly `bytes` when nothing of that name exists, and returns
  // true; returns false, changing nothing, when something does. All or nothing as replaceFile.
  // Throws PlatformError.
  virtual bool createFile(const std::string& name, const std::string& bytes) = 0;
  // Reads the file `name`: all its bytes, or its first `maxBytes` bytes when it holds more.
  // Throws PlatformError when the file is missing (notFound) or cannot be read.
  virtual std::string readFile(const std::string& name, std::size_t maxBytes) = 0;
  // The names of all entries of the directory, in no particular order. Throws PlatformError.
  virtual std::vector<std::string> listNames() = 0;
};

// The printer: one hard copy is open(), writeLine() for each line, close().
class Printer {
 public:
  virtual ~Printer() = default;
  // Starts a hard copy. Throws PlatformError when the printer cannot be reached.
  virtual void open() = 0;
  // Sends one text line; the printer receives it followed by CR LF. Throws PlatformError.
  // After a failure of writeLine or close the hard copy is abandoned; nothing more is called.
  virtual void writeLine(const std::string& text) = 0;
  // Ends the hard copy. Throws PlatformError when the printer reports that it failed.
  virtual void close() = 0;
};

// Starts another program in place of the running one.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the program `name` with no arguments. The real starter never returns on success:
  // the process is replaced. A test double records the start and returns, after which the caller
  // ends its dialogue at once. Throws PlatformError when the program cannot be started.
  virtual void startProgram(const std::string& name) = 0;
};

// True when `name` can only name an entry of the current directory: not empty, no "/" or NUL,
// not "." or "..", at most 255 bytes.
bool isPlainFileName(const std::string& name);

// Everything a program's dialogue works through: its console and the operating system's
// services.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual Console& console() = 0;
  virtual Directory& directory() = 0;
  virtual Printer& printer() = 0;
  virtual ProgramStarter& starter() = 0;

  // This process's platform: the console on standard input and output, the current directory,
  // the print spooler, and a program starter that first writes out what the console holds and
  // gives standard input back to the program it starts. Made on the first call; every call
  // returns the same platform.
  static Platform& Default();
};

}  // namespace poem
