// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/command_line.hpp"

#include <algorithm>
#include <iostream>

namespace poem {

namespace {

constexpr std::size_t kWidth = 79;

// An option as the usage line and the help show it: its name, then its operands.
std::string optionForm(const ProgramOption& option) {
  return option.operands.empty() ? option.name : option.name + " " + option.operands;
}

std::string usageLine(const ProgramDescription& program) {
  std::string line = "Usage: " + program.name + " [--help | --version";
  for (const ProgramOption& option : program.options) line += " | " + optionForm(option);
  return line + "]";
}

// `text` broken at blanks into lines of at most kWidth characters.
std::string wrapped(const std::string& text) {
  std::string result;
  std::size_t lineStart = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (start > lineStart && end - lineStart > kWidth) {
      result.back() = '\n';
      lineStart = start;
    }
    result.append(text, start, end - start);
    result += ' ';
    start = end + 1;
  }
  if (!result.empty()) result.back() = '\n';
  return result;
}

std::string helpText(const ProgramDescription& program) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const ProgramOption& option : program.options) {
    rows.emplace_back(optionForm(option), option.help);
  }
  rows.emplace_back("--help", "show this help and exit");
  rows.emplace_back("--version", "show the version and exit");
  std::size_t column = 0;
  for (const auto& row : rows) column = std::max(column, row.first.size());

  std::string text = usageLine(program) + "\n\n" + wrapped(program.about) + "\n";
  for (const auto& [option, help] : rows) {
    text += "  " + option + std::string(column - option.size() + 2, ' ') + help + "\n";
  }
  return text;
}

// `status`, once what went to `out` has been written; 1 when it could not be.
int finished(const ProgramDescription& program, std::ostream& out, std::ostream& err,
             int status) {
  if (out.flush()) return status;
  err << program.name << ": cannot write to standard output\n" << std::flush;
  return 1;
}

}  // namespace

const char* suiteVersion() { return POEM_VERSION; }

std::optional<int> answerArguments(const ProgramDescription& program,
                                   const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err) {
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments.front();
  if (arguments.size() == 1 && first == "--help") {
    out << helpText(program);
    return finished(program, out, err, 0);
  }
  if (arguments.size() == 1 && first == "--version") {
    out << program.name << " " << suiteVersion() << "\n";
    return finished(program, out, err, 0);
  }
  for (const ProgramOption& option : program.options) {
    const bool takesOperands = !option.operands.empty();
    if (first == option.name && (arguments.size() > 1) == takesOperands) {
      const std::vector<std::string> operands(arguments.begin() + 1, arguments.end());
      return finished(program, out, err, option.run(operands, out, err));
    }
  }
  err << usageLine(program) << "\n" << std::flush;
  return 2;
}

std::optional<int> answerCommandLine(const ProgramDescription& program, int argc,
                                     const char* const* argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return answerArguments(program, arguments, std::cout, std::cerr);
}

}  // namespace poem
