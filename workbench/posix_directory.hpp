#pragma once

#include "workbench/platform.hpp"

namespace poem {

// The current directory of the process, on POSIX.
class PosixDirectory : public Directory {
 public:
  void replaceFile(const std::string& name, const std::string& bytes) override;
  std::vector<std::string> readLines(const std::string& name, std::size_t maxLines) override;
  std::vector<std::string> listNames() override;
};

}  // namespace poem
