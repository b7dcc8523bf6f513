// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/doubles.hpp"

namespace poem::testing {

// Plays a directory, a printer and a program starter in memory, so that a dialogue can run without
// touching the machine while a test picks the operation that fails. The directory calls pass their
// operations through step() one after another, and those that save change `files` only after the
// last, so an injected failure leaves the files as they were. A hard copy gathers in `pending_`
// and reaches `received` only when close() succeeds.
void MemoryDirectory::step(DirectoryOp op) {
  if (failAt == op) throw PlatformError("injected failure", false);
}

void MemoryDirectory::replaceFile(const std::string& name, const std::string& bytes) {
  log.push_back("replace " + name);
  if (!isPlainFileName(name)) throw PlatformError("refused name");
  step(DirectoryOp::Create);
  step(DirectoryOp::Write);
  step(DirectoryOp::Flush);
  step(DirectoryOp::Rename);
  files[name] = bytes;
}

void MemoryDirectory::replaceFileKeeping(const std::string& name, const std::string& bytes,
                                          const std::string& keptName) {
  if (!isPlainFileName(keptName)) throw PlatformError("refused name");
  const auto old = files.find(name);
  // Only an existing file with other bytes is kept; a new name, or the same bytes saved again,
  // takes the plain replace below and leaves `keptName` alone.
  if (isPlainFileName(name) && old != files.end() && old->second != bytes) {
    log.push_back("keep " + name + " as " + keptName);
    step(DirectoryOp::Keep);
    // Copied first, because replaceFile overwrites the entry `old` points at; stored only after it
    // returns, so a failure at Rename changes neither name.
    const std::string kept = old->second;
    replaceFile(name, bytes);
    files[keptName] = kept;
    return;
  }
  replaceFile(name, bytes);
}

bool MemoryDirectory::createFile(const std::string& name, const std::string& bytes) {
  log.push_back("create " + name);
  if (!isPlainFileName(name)) throw PlatformError("refused name");
  // A taken name returns false before any step, so `failAt` cannot turn it into a throw.
  if (files.count(name) != 0) return false;
  step(DirectoryOp::Create);
  step(DirectoryOp::Write);
  step(DirectoryOp::Flush);
  step(DirectoryOp::Rename);
  files[name] = bytes;
  return true;
}

std::string MemoryDirectory::readFile(const std::string& name, std::size_t maxBytes) {
  log.push_back("read " + name);
  if (!isPlainFileName(name)) throw PlatformError("refused name");
  step(DirectoryOp::Open);
  auto found = files.find(name);
  if (found == files.end()) throw PlatformError("no such file", true);
  step(DirectoryOp::Read);
  // A longer file is cut, not refused: "abcdef" with maxBytes 4 gives "abcd".
  return found->second.substr(0, maxBytes);
}

std::vector<std::string> MemoryDirectory::listNames() {
  log.push_back("list");
  step(DirectoryOp::List);
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  return names;
}

void FakePrinter::open() {
  if (failAt == PrinterOp::Open) throw PlatformError("injected printer failure");
  ++opened;
  open_ = true;
  pending_.clear();
}

void FakePrinter::writeLine(const std::string& text) {
  if (!open_) throw PlatformError("printer written while closed");
  if (failAt == PrinterOp::Write) {
    // A failed write ends the hard copy, so a close() after it throws too.
    open_ = false;
    throw PlatformError("injected printer failure");
  }
  pending_ += text;
  pending_ += "\r\n";
}

void FakePrinter::close() {
  if (!open_) throw PlatformError("printer closed while closed");
  open_ = false;
  if (failAt == PrinterOp::Close) throw PlatformError("injected printer failure");
  ++closed;
  received += pending_;
}

void FakeStarter::startProgram(const std::string& name) {
  attempts.push_back(name);
  if (missing.count(name) != 0) throw PlatformError("no such program: " + name);
  started.push_back(name);
}

}  // namespace poem::testing
