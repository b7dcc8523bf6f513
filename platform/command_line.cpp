// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/command_line.hpp"

#include <algorithm>
#include <iostream>

#include "console/visible_text.hpp"

namespace poem {

namespace {

// Builds the replies to command-line arguments: help, version, usage errors or the run of a
// program's own option. answerCommandLine drops the program name and hands the rest to
// answerArguments, which returns an exit status, or nothing when the dialogue should start. Help
// and version text is written whole and then flushed by finished, which settles the status.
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
    // A word ending exactly 79 characters from lineStart still fits; one ending at 80 moves down.
    // The first condition leaves a word longer than kWidth whole on its own line and keeps back()
    // from being called on an empty string.
    if (start > lineStart && end - lineStart > kWidth) {
      result.back() = '\n';
      lineStart = start;
    }
    result.append(text, start, end - start);
    result += ' ';
    start = end + 1;
  }
  // The blank after the last word becomes the closing newline; empty text stays empty.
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
    // With --version the widest form, at 9 characters, --help gets 9 - 6 + 2 = 5 blanks and
    // --version 2. Since column is the maximum, the unsigned subtraction cannot wrap.
    text.append("  ").append(option).append(column - option.size() + 2, ' ').append(help) += '\n';
  }
  for (const ProgramOption& option : program.options) {
    if (!option.details.empty()) text += "\n" + option.details;
  }
  return text + "\nSee " + program.name + "(6).\n";
}

std::string versionText(const ProgramDescription& program) {
  // POEM_SUITE is joined to the literals beside it at compile time, so it has to be a string
  // literal itself.
  return program.name + " (" POEM_SUITE ") " + suiteVersion() +
         "\n"
         "Copyright (C) 2026 the Poetry Workshop authors.\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// `status`, once what went to `out` has been written; 1 when it could not be.
int finished(const ProgramDescription& program, std::ostream& out, std::ostream& err,
             int status) {
  // Output may sit in a buffer until now, so a full disk can first show here; an earlier failed
  // write leaves the stream failed and is caught too.
  if (out.flush()) return status;
  err << program.name << ": cannot write to standard output\n" << std::flush;
  return 1;
}

}  // namespace

const char* suiteVersion() { return POEM_VERSION; }

int usageError(const std::string& program, const std::string& what, std::ostream& err) {
  err << program << ": " << what << "\nTry '" << program << " --help' for more information.\n"
      << std::flush;
  return kUsageError;
}

int unrecognizedOption(const std::string& program, const std::string& option, std::ostream& err) {
  return usageError(program, "unrecognized option '" + option + "'", err);
}

int extraOperand(const std::string& program, const std::string& operand, std::ostream& err) {
  return usageError(program, "extra operand '" + operand + "'", err);
}

std::optional<int> answerArguments(const ProgramDescription& program,
                                   const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err) {
  // Every path through the body returns, so the first argument settles the outcome: after --help,
  // further arguments are not looked at.
  for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
    if (*argument == "--") {
      if (argument + 1 == arguments.end()) return std::nullopt;
      return extraOperand(program.name, visibleText(*(argument + 1)), err);
    }
    if (*argument == "--help") {
      out << helpText(program);
      return finished(program, out, err, 0);
    }
    if (*argument == "--version") {
      out << versionText(program);
      return finished(program, out, err, 0);
    }
    for (const ProgramOption& option : program.options) {
      if (*argument != option.name) continue;
      // Takes everything after the option, dashes or not: a --help here is an operand and shows no
      // help.
      const std::vector<std::string> operands(argument + 1, arguments.end());
      if (!option.operands.empty() && operands.empty()) {
        return usageError(program.name, "missing operand after '" + option.name + "'", err);
      }
      if (option.operands.empty() && !operands.empty()) {
        return extraOperand(program.name, visibleText(operands.front()), err);
      }
      return option.run(operands, out, err);
    }
    // The length is tested first because front() needs a non-empty string. An empty argument and a
    // lone - count as operands.
    if (argument->size() < 2 || argument->front() != '-') {
      return extraOperand(program.name, visibleText(*argument), err);
    }
    // Without an = sign, find gives npos and substr keeps the whole argument. For --help=x the
    // name is --help, 6 characters against 8, so the argument is refused below.
    const std::string name = argument->substr(0, argument->find('='));
    const bool known = name == "--help" || name == "--version" ||
                       std::any_of(program.options.begin(), program.options.end(),
                                   [&name](const ProgramOption& option) {
                                     return option.name == name;
                                   });
    if (known && name.size() < argument->size()) {
      return usageError(program.name, "option '" + name + "' doesn't allow an argument", err);
    }
    return unrecognizedOption(program.name, visibleText(*argument), err);
  }
  return std::nullopt;
}

std::optional<int> answerCommandLine(const ProgramDescription& program, int argc,
                                     const char* const* argv) {
  // With argc 0 there is no program name to skip, and starting at argv + 1 would put the beginning
  // past the end.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return answerArguments(program, arguments, std::cout, std::cerr);
}

}  // namespace poem
