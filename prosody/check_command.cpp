// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/check_command.hpp"

#include <cerrno>
#include <cstring>
#include <deque>
#include <iterator>
#include <optional>
#include <string_view>

#include "console/visible_text.hpp"
#include "platform/command_line.hpp"
#include "prosody/read_ahead.hpp"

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

// One run of the check: each argument's poems read, judged and reported in turn. The files are
// read ahead of their judging (PoemReadAhead) where readers can be started; what is reported,
// and in which order, is what reading each file in its turn gives.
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
    const bool systemCalls = &input_.calls == &systemPoemFileCalls();
    readers_ = input_.readers.value_or(systemCalls ? defaultReaders() : std::size_t{0});
    // The readers end with the run, however it ends.
    struct Ending {
      std::optional<PoemReadAhead>& ahead;
      ~Ending() { ahead.reset(); }
    } const ending{ahead_};
    for (const std::string& file : arguments_.files) {
      pending_.push_back({file, 0, file == kStandardInput ? Kind::StandardInput : Kind::Named});
    }
    while (!pending_.empty()) {
      giveReadings();
      Pending next = std::move(pending_.front());
      pending_.pop_front();
      if (given_ > 0) --given_;
      if (!check(next)) return false;
    }
    return report_.end();
  }

  const CheckTally& tally() const { return report_.tally(); }

 private:
  enum class Kind { StandardInput, Named, Walked, Unreadable };
  // A file still to report on, in its place in the report.
  struct Pending {
    std::string path;
    mode_t type = 0;  // a walked file's type as the walk found it; 0: not known
    Kind kind = Kind::Named;
    std::string reason = {};  // why a walked folder could not be read
    std::optional<PoemReadAhead::Ticket> ticket = {};
  };

  // Whether a file waits to be read besides the one at the front: only then is reading ahead
  // of use.
  bool filesWaiting() const {
    std::size_t files = 0;
    for (const Pending& p : pending_) {
      if ((p.kind == Kind::Named || p.kind == Kind::Walked) && ++files == 2) return true;
    }
    return false;
  }

  // Gives the readers the next files to read, as many as they take; starts the readers the first
  // time more than one file waits.
  void giveReadings() {
    if (!ahead_ && readers_ > 0 && filesWaiting()) {
      ahead_.emplace(input_.calls, readers_);
      readers_ = 0;
    }
    if (!ahead_) return;
    std::size_t room = ahead_->room();
    if (room == 0) return;
    std::vector<PoemReadAhead::Request> requests;
    std::vector<std::size_t> places;
    for (; given_ < pending_.size() && requests.size() < room; ++given_) {
      const Pending& p = pending_[given_];
      if (!p.ticket && (p.kind == Kind::Named || p.kind == Kind::Walked)) {
        requests.push_back({p.path, p.type, p.kind == Kind::Named});
        places.push_back(given_);
      }
    }
    std::vector<PoemReadAhead::Ticket> tickets = ahead_->read(std::move(requests));
    for (std::size_t n = 0; n < tickets.size(); ++n) {
      pending_[places[n]].ticket = std::move(tickets[n]);
    }
  }

  bool check(const Pending& p) {
    switch (p.kind) {
      case Kind::StandardInput:
        try {
          return judged(p.path, readPoemStream(input_.standardInput, input_.calls));
        } catch (const UnreadablePoem& error) {
          return report_.add(unreadable(form_, p.path, error.what()));
        }
      case Kind::Unreadable:
        return report_.add(unreadable(form_, p.path, p.reason));
      case Kind::Named:
      case Kind::Walked:
        break;
    }
    const PoemRead read = reading(p);
    if (read.folder) return folder(p.path);
    try {
      if (read.failure) std::rethrow_exception(read.failure);
      return judged(p.path, read.text);
    } catch (const UnreadablePoem& error) {
      return report_.add(unreadable(form_, p.path, error.what()));
    }
  }

  // What reading `p` finds: by a reader when one read it, else here. A reader's failure for want
  // of descriptors or memory, which the other readers may have held, ends the reading ahead: the
  // file is read again here, and the rest in their turn.
  PoemRead reading(const Pending& p) {
    if (p.ticket && ahead_) {
      std::optional<PoemRead> read = ahead_->take(*p.ticket);
      if (read && !read->starved) return std::move(*read);
      if (read) ahead_->stop();
    }
    return readForCheck(p.path, p.type, p.kind == Kind::Named, input_.calls);
  }

  // Puts the poem files of the folder `folder` next in turn.
  bool folder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    try {
      entries = poemFilesIn(folder, arguments_.recursive, input_.calls);
    } catch (const UnreadablePoem& error) {
      return report_.add(unreadable(form_, folder, error.what()));
    }
    std::vector<Pending> files;
    files.reserve(entries.size());
    for (FolderEntry& entry : entries) {
      const Kind kind = entry.reason.empty() ? Kind::Walked : Kind::Unreadable;
      files.push_back({std::move(entry.path), entry.type, kind, std::move(entry.reason)});
    }
    pending_.insert(pending_.begin(), std::make_move_iterator(files.begin()),
                    std::make_move_iterator(files.end()));
    given_ = 0;
    return true;
  }

  bool judged(const std::string& file, const PoemText& text) {
    const bool countLines = arguments_.format == ReportFormat::Json;
    return report_.add(checked(form_, file, text, countLines, arguments_.explain, prosody_));
  }

  const CheckForm& form_;
  const CheckArguments& arguments_;
  Prosody& prosody_;
  const CheckInput& input_;
  CheckReport report_;
  std::size_t readers_ = 0;  // the readers to start when files wait
  std::optional<PoemReadAhead> ahead_;  // none: each file is read in its turn
  std::deque<Pending> pending_;
  std::size_t given_ = 0;  // the files at the front of pending_ the readers were offered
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
