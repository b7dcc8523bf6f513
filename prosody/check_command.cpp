// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/check_command.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/visible_text.hpp"
#include "platform/command_line.hpp"

namespace poem {

namespace {

constexpr std::string_view kStandardInput = "-";

// Writes the usage error `reason` the GNU way; nullopt for the caller to return.
std::nullopt_t refused(const std::string& program, const std::string& reason, std::ostream& err) {
  usageError(program, reason, err);
  return std::nullopt;
}

const char* const kLongOptions[] = {"--recursive", "--explain", "--format"};

std::optional<ReportFormat> formatNamed(std::string_view name) {
  if (name == "text") return ReportFormat::Text;
  if (name == "csv") return ReportFormat::Csv;
  if (name == "json") return ReportFormat::Json;
  return std::nullopt;
}

PoemCheck unreadable(const CheckForm& form, const std::string& file, const std::string& reason) {
  PoemCheck check;
  check.file = file;
  check.form = form;
  check.verdict = "cannot be read: " + reason;
  check.problems = {reason};
  return check;
}

// Each of `lines` counted, against its target in `form` where it has one.
std::vector<CountedLine> countedLines(const CheckForm& form, const std::vector<std::string>& lines,
                                      Prosody& prosody) {
  std::vector<CountedLine> counted;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    counted.push_back(countLine(lines[n], lineTarget(form, n), prosody));
  }
  return counted;
}

// The check of the poem `text` of `file`: its lines counted too when `countLines`, the
// working of its verdict only when `working`.
PoemCheck checked(const CheckForm& form, const std::string& file, const PoemText& text,
                  bool countLines, bool working, Prosody& prosody) {
  PoemCheck check;
  check.file = file;
  check.form = form;
  const std::size_t lines = formLines(form);
  if (text.count != lines) {
    check.outcome = PoemCheck::Outcome::DoesNot;
    check.verdict = std::to_string(text.count) + (text.count == 1 ? " line" : " lines") +
                    ", not " + std::to_string(lines);
    check.problems = {check.verdict};
    if (countLines) check.lines = countedLines(form, text.lines, prosody);
    return check;
  }
  Verdict verdict = formVerdict(form, text.lines, prosody, countLines || working);
  check.outcome = verdict.ok ? PoemCheck::Outcome::Keeps : PoemCheck::Outcome::DoesNot;
  check.verdict = verdict.text.substr(0, verdict.text.find('\n'));
  check.counts = std::move(verdict.counts);
  check.problems = std::move(verdict.problems);
  check.problemsBelow = form.problemsBelow;
  check.working = std::move(verdict.working);
  check.lines = std::move(verdict.lines);
  if (countLines && check.lines.empty()) check.lines = countedLines(form, text.lines, prosody);
  return check;
}

constexpr const char* kCheckOptions =
    "--check takes these options before, after or among its files:\n"
    "  -r, --recursive  check the folders within each FOLDER too\n"
    "  --explain        show how each verdict was reached, line by line\n"
    "  --format=FORMAT  write text (the default), csv (rows end in CR LF) or json\n"
    "  --               take every argument after it as a file\n"
    "A FILE of - is standard input; a FOLDER stands for the .POM files in it.\n";

}  // namespace

std::string checkHelp(const CheckForm& form) {
  return std::string(kCheckOptions) + "\n" + std::string(form.helpExamples);
}

std::optional<CheckArguments> parseCheckArguments(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  std::ostream& err) {
  CheckArguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument == kStandardInput || !argument.starts_with('-')) {
      parsed.files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (!argument.starts_with("--")) {
      for (std::size_t at = 1; at < argument.size(); ++at) {
        if (argument[at] != 'r') {
          const std::string letter = visibleText(argument.substr(at, 1));
          return refused(program, "invalid option -- '" + letter + "'", err);
        }
        parsed.recursive = true;
      }
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    std::vector<std::string> matches;
    for (const char* option : kLongOptions) {
      if (std::string_view(option).starts_with(name)) matches.emplace_back(option);
    }
    if (matches.size() != 1) {
      unrecognizedOption(program, visibleText(argument), err);
      return std::nullopt;
    }
    const std::string& option = matches.front();
    if (option != "--format") {
      if (equals != std::string::npos) {
        return refused(program, "option '" + option + "' doesn't allow an argument", err);
      }
      (option == "--recursive" ? parsed.recursive : parsed.explain) = true;
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return refused(program, "option '--format' requires an argument", err);
    }
    const std::optional<ReportFormat> format = formatNamed(value);
    if (!format) {
      return refused(program,
                        "invalid argument '" + visibleText(value) +
                            "' for '--format'\nValid arguments are:\n  - 'text'\n  - 'csv'\n"
                            "  - 'json'",
                        err);
    }
    parsed.format = *format;
  }
  if (parsed.explain && parsed.format != ReportFormat::Text) {
    return refused(program, "--explain goes with the text output only", err);
  }
  if (parsed.files.empty()) return refused(program, "missing file operand", err);
  return parsed;
}

namespace {

// One run of the check: each argument's poems read, judged and reported in turn.
class CheckRun {
 public:
  CheckRun(const CheckForm& form, const CheckArguments& arguments, Prosody& prosody,
           const CheckInput& input, std::ostream& out)
      : form_(form),
        arguments_(arguments),
        prosody_(prosody),
        input_(input),
        report_(arguments.format, arguments.explain, out) {}

  // Reports on every file; false when the report could not be written, which ends it.
  bool run() {
    if (!report_.begin()) return false;
    for (const std::string& file : arguments_.files) {
      if (!argument(file)) return false;
    }
    return report_.end();
  }

  const CheckTally& tally() const { return report_.tally(); }

 private:
  bool argument(const std::string& file) {
    if (file == kStandardInput) return poem(file, true);
    struct stat status {};
    if (input_.calls.fstatat(AT_FDCWD, file.c_str(), &status, 0) != 0) {
      return poem(file, false);  // its reading says why it cannot be looked at
    }
    if (!S_ISDIR(status.st_mode)) return poem(file, false, status.st_mode & S_IFMT);
    std::vector<FolderEntry> entries;
    try {
      entries = poemFilesIn(file, arguments_.recursive, input_.calls);
    } catch (const UnreadablePoem& error) {
      return report_.add(unreadable(form_, file, error.what()));
    }
    for (const FolderEntry& entry : entries) {
      const bool written = entry.reason.empty()
                               ? poem(entry.path, false, entry.type)
                               : report_.add(unreadable(form_, entry.path, entry.reason));
      if (!written) return false;
    }
    return true;
  }

  // Checks standard input or the file `file`; `type`, when not 0, is the file type found there.
  bool poem(const std::string& file, bool isStandardInput, mode_t type = 0) {
    try {
      const PoemText text = isStandardInput ? readPoemStream(input_.standardInput, input_.calls)
                            : type != 0     ? readPoemFile(file, type, input_.calls)
                                            : readPoemFile(file, input_.calls);
      const bool countLines = arguments_.format == ReportFormat::Json;
      return report_.add(checked(form_, file, text, countLines, arguments_.explain, prosody_));
    } catch (const UnreadablePoem& error) {
      return report_.add(unreadable(form_, file, error.what()));
    }
  }

  const CheckForm& form_;
  const CheckArguments& arguments_;
  Prosody& prosody_;
  const CheckInput& input_;
  CheckReport report_;
};

}  // namespace

int runCheck(const CheckForm& form, const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, const CheckerSources& sources, const CheckInput& input) {
  const std::string program = formProgram(form);
  const std::optional<CheckArguments> parsed = parseCheckArguments(program, arguments, err);
  if (!parsed) return 2;
  std::optional<InstalledProsody> installed;
  try {
    installed.emplace(sources);
  } catch (const std::runtime_error& error) {
    err << program << ": --check " << error.what() << '\n';
    return 2;
  }
  CheckRun check(form, *parsed, installed->prosody(), input, out);
  // A failure of the speech library ends the check: the file at hand and those after it get no
  // verdict.
  try {
    if (!check.run()) {
      err << program << ": cannot write to standard output\n" << std::flush;
      return 2;
    }
  } catch (const MissingPackage& missing) {
    out.flush();
    err << program << ": --check needs the Debian package " << missing.package() << " ("
        << missing.what() << ")\n";
    return 2;
  } catch (const SpeechLibraryFailure& failure) {
    out.flush();
    err << program << ": --check failed: " << failure.what() << '\n';
    return 2;
  }
  const CheckTally& tally = check.tally();
  return tally.unreadable > 0 ? 2 : tally.doNot > 0 ? 1 : 0;
}

}  // namespace poem
