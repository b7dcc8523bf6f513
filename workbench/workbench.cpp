// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/workbench.hpp"

#include "workbench/poem_file.hpp"

#include <type_traits>

namespace poem {

namespace {

// Thrown by attempt under FailurePolicy::LeaveEditor; editorMenu turns it into EditorExit::Failed.
struct LeftEditor {};

// The line selected by a typed line number: k when the number equals k exactly, else 0.
std::size_t selectedLine(double number, std::size_t lineCount) {
  // Counting starts at 1, which leaves 0 free to mean that no line matches. With three lines, 2
  // gives 2, while 2.5, 0 and 4 match no k and give 0.
  for (std::size_t k = 1; k <= lineCount; ++k) {
    if (number == static_cast<double>(k)) return k;
  }
  return 0;
}

}  // namespace

// Settings and layout are held by reference, so the settings object must outlive the workbench
// just as the poem must. The menu tables pair the accepted letters with a member function, and a
// disk option's function returns a different type from an editor option's, hence two tables. The Q
// entry also carries offersQuit.
Workbench::Workbench(const WorkbenchSettings& settings, WorkbenchServices services, Poem& poem)
    : settings_(settings),
      layout_(settings.layout),
      services_(services),
      console_(services.console),
      poem_(poem),
      editorEntries_{
          {"Aa", "     A--Show the Poem", &Workbench::showPoem},
          {"Bb", "     B--Rewrite a Line", &Workbench::rewriteLine},
          {"Cc", "     C--Save on Disk", &Workbench::diskMenu},
          {"Dd", "     D--Print Hard Copy", &Workbench::printHardCopy},
          {"Ee", "     E--Run Program Again", &Workbench::runAgain},
          {"Ff", "     F--Main Menu", &Workbench::startMainMenu},
          {"Qq", "     Q--Quit", &Workbench::quitProgram, settings.behaviour.offersQuit},
      },
      diskEntries_{
          {"Aa", "     A--File Poem on Disk", &Workbench::filePoem},
          {"Bb", "     B--Retrieve Poem from Disk", &Workbench::retrievePoem},
          {"Cc", settings.layout.disk.catalogOption, &Workbench::showCatalog},
      } {}

void Workbench::begin(Lead lead) {
  if (lead.clear) console_.clearScreen();
  console_.emptyLines(lead.emptyLines);
}

template <typename Action>
bool Workbench::attempt(FailurePolicy policy, const char* failed, Action action,
                        const char* missing) {
  const char* report = failed;
  try {
    // The branch is picked at compile time from the action's return type: a void action succeeds
    // by returning at all, the other kind only by returning true. A false result falls through to
    // the failure handling below with the general report.
    if constexpr (std::is_void_v<decltype(action())>) {
      action();
      return true;
    } else {
      if (action()) return true;
    }
  } catch (const PlatformError& error) {
    // Only PlatformError is caught, so another exception passes straight through to the caller.
    if (missing != nullptr && error.notFound()) report = missing;
  }
  // LeftEditor unwinds through however many menus are open, so the options need no failure result
  // of their own for this policy. Code after an attempt call that returned false therefore runs
  // only under ReportAndStay.
  if (policy == FailurePolicy::LeaveEditor) throw LeftEditor{};
  console_.printLine(report);
  console_.pause(layout_.pauseText);
  return false;
}

std::string Workbench::rescue(const std::string& program) {
  return rescuePoem(services_.directory, program, poem_);
}

EditorExit Workbench::openEditor(const std::vector<std::string>& lines) {
  poem_.replaceAll(lines);
  return editorMenu();
}

EditorExit Workbench::editorMenu() {
  try {
    for (;;) {
      begin(layout_.menu.lead);
      console_.printLine(layout_.menu.heading);
      console_.emptyLines(2);
      printEntries<EditorAction>(console_, editorEntries_);
      console_.emptyLines(2);
      console_.printLine("  Which would you like?");
      console_.printLine(layout_.menu.prompt);
      const std::optional<EditorAction> action =
          chosenAction<EditorAction>(editorEntries_, console_.ask(""));
      if (!action) continue;
      // An option that returns nothing brings the menu round again; a value ends the loop and
      // becomes the result of the editor.
      if (const std::optional<EditorExit> exit = (this->**action)()) return *exit;
    }
  } catch (const LeftEditor&) {
    // This catch covers the options called from the disk menu too, since diskMenu runs inside the
    // loop above.
    return EditorExit::Failed;
  }
}

void Workbench::numberedListing() {
  for (std::size_t n = 1; n <= poem_.lineCount(); ++n) {
    // Lines count from 1 and labels from 0. The layout must hold at least as many labels as the
    // poem has lines, or this index runs past the end.
    console_.printText(layout_.labels[n - 1]);
    console_.printOutsideLine(poem_.line(n));
  }
}

void Workbench::plainListing() {
  for (const std::string& line : poem_.lines()) console_.printOutsideLine(line);
}

std::optional<EditorExit> Workbench::showPoem() {
  begin(layout_.show.lead);
  numberedListing();
  console_.emptyLines(layout_.show.trailingLines);
  console_.pause(layout_.pauseText);
  return std::nullopt;
}

std::optional<EditorExit> Workbench::rewriteLine() {
  const WorkbenchLayout::RewriteLine& screen = layout_.rewrite;
  const double lineCount = static_cast<double>(poem_.lineCount());
  double number = 0;
  for (;;) {
    begin(screen.lead);
    console_.printLine("SELECT LINE TO CHANGE--");
    console_.emptyLines(1);
    numberedListing();
    console_.emptyLines(2);
    console_.printLine("Which line do you wish to change");
    number = console_.askNumber("");
    // The test checks the range and not wholeness: with three lines, 4 is asked again but 2.5 goes
    // on, and selectedLine then turns it into 0.
    if (!settings_.behaviour.rangeTestsLineChoice || (number >= 1 && number <= lineCount)) break;
  }
  for (;;) {
    console_.emptyLines(1);
    console_.printText("Change Line No. ");
    console_.printNumber(number);
    console_.printLine(" (Y/N)?");
    console_.emptyLines(1);
    const std::string answer = console_.ask("");
    if (answerIn(answer, {"Y", "y"})) break;
    // Leaving here comes before anything is stored, so the poem keeps its lines. An answer other
    // than Y or N, in either case, repeats the question.
    if (answerIn(answer, {"N", "n"})) return std::nullopt;
  }
  // From here k is 0 when the number names no line; the screens still run, but each use of the
  // poem's line k is guarded, because lines start at 1.
  const std::size_t k = selectedLine(number, poem_.lineCount());
  begin(screen.newLineLead);
  if (k != 0) {
    console_.printOutsideLine(poem_.line(k));
    console_.emptyLines(1);
  }
  console_.emptyLines(2);
  console_.printLine(screen.newLinePrompt);
  console_.emptyLines(1);
  // A line editor on a terminal lets the user call the line back with Up, to edit it.
  if (k != 0) console_.offerHistory(poem_.line(k));
  std::string text;
  askPoemLine(console_, "", text, [&](const std::string& answer) {
    if (k != 0) poem_.setLine(k, answer);
  });
  begin(screen.listingLead);
  plainListing();
  console_.emptyLines(screen.listingTrailingLines);
  console_.pause(layout_.pauseText);
  return std::nullopt;
}

std::optional<EditorExit> Workbench::diskMenu() {
  const WorkbenchLayout::DiskMenu& screen = layout_.disk;
  for (;;) {
    begin(screen.lead);
    console_.printLine(screen.heading);
    console_.emptyLines(1);
    printEntries<DiskAction>(console_, diskEntries_);
    console_.emptyLines(screen.linesBeforePrompt);
    console_.printLine(screen.prompt);
    console_.emptyLines(screen.linesAfterPrompt);
    const std::optional<DiskAction> action =
        chosenAction<DiskAction>(diskEntries_, console_.ask(""));
    // An unknown letter and DiskMenuAgain both redraw this menu. Leaving it returns nothing, which
    // makes editorMenu show its own menu again.
    if (action && (this->**action)() == AfterDiskOption::EditorMenu) return std::nullopt;
  }
}

Workbench::AfterDiskOption Workbench::filePoem() {
  const WorkbenchLayout::FilePoem& screen = layout_.file;
  const char* const failed = "That poem could not be filed.";
  std::string title;
  do {
    begin(screen.lead);
    console_.printLine(screen.titleLine);
    console_.emptyLines(screen.linesAfterTitleLine);
    console_.printLine(screen.nameLine);
    console_.emptyLines(screen.linesAfterNameLine);
    title = console_.ask("");
  } while (title.empty());
  console_.emptyLines(screen.linesBeforeCreate);
  const std::optional<std::string> name = poemFileName(title);
  // A title that yields no file name goes through attempt as a false result, so it follows the
  // same policy and report as a failed write. Returning here also guarantees that name holds a
  // value when it is dereferenced below.
  if (!attempt(policies().filing, failed, [&] { return name.has_value(); })) {
    return AfterDiskOption::EditorMenu;
  }
  console_.emptyLines(screen.linesAfterCreate);
  // The result is not needed, since a written file and a reported failure both lead back to the
  // editor menu.
  attempt(policies().filing, failed, [&] { writePoemFile(services_.directory, *name, poem_); });
  return AfterDiskOption::EditorMenu;
}

Workbench::AfterDiskOption Workbench::retrievePoem() {
  const WorkbenchLayout::RetrievePoem& screen = layout_.retrieve;
  const RetrievalHelp help = settings_.behaviour.retrievalHelp;
  std::string title;
  for (;;) {
    begin(screen.lead);
    console_.printLine(screen.titleLine);
    console_.printLine(screen.nameLine);
    console_.emptyLines(1);
    title = console_.ask("");
    // The help answers are tested before a title is accepted, so under Catalog neither "H" nor "h"
    // can name a poem. Under DiskMenu only "H" is taken, and "h" goes on as a title. An empty
    // answer repeats the screen.
    if (help == RetrievalHelp::Catalog && answerIn(title, {"H", "h"})) return showCatalog();
    if (help == RetrievalHelp::DiskMenu && title == "H") return AfterDiskOption::DiskMenuAgain;
    if (!title.empty()) break;
  }
  console_.emptyLines(screen.linesBeforeOpen);
  const std::optional<std::string> name = poemFileName(title);
  const bool read = attempt(
      policies().retrieving, "That poem could not be read.",
      [&] {
        // A refused title returns false and so gets the general report; the "could not be found"
        // text needs a PlatformError whose notFound() is true.
        if (!name) return false;
        readPoemFile(services_.directory, *name, poem_);
        return true;
      },
      "That poem could not be found.");
  if (!read) return AfterDiskOption::EditorMenu;
  console_.emptyLines(2);
  console_.pause(layout_.pauseText);
  return AfterDiskOption::EditorMenu;
}

Workbench::AfterDiskOption Workbench::showCatalog() {
  begin(layout_.catalog.lead);
  console_.printLine(layout_.catalog.heading);
  console_.emptyLines(3);
  console_.pause(layout_.pauseText);
  console_.emptyLines(1);
  std::vector<std::string> names;
  // The names are gathered in full before one is printed, so a failure shows its report without a
  // partial list above it.
  if (!attempt(policies().cataloguing, "The catalog could not be read.",
               [&] { names = poemCatalog(services_.directory); })) {
    return AfterDiskOption::EditorMenu;
  }
  if (names.empty()) console_.printLine("There are no poem files here.");
  for (const std::string& name : names) console_.printOutsideLine(name);
  console_.emptyLines(1);
  console_.pause(layout_.pauseText);
  return AfterDiskOption::EditorMenu;
}

std::optional<EditorExit> Workbench::printHardCopy() {
  const char* const failed = "The poem could not be printed.";
  Printer& printer = services_.printer;
  // Opening is a separate attempt so that the empty lines below appear only once the printer has
  // opened.
  if (!attempt(policies().printing, failed, [&] { printer.open(); })) return std::nullopt;
  console_.emptyLines(2);
  const bool printed = attempt(policies().printing, failed, [&] {
    for (const std::string& line : poem_.lines()) printer.writeLine(line);
    // Closing belongs to the same attempt as the writing, so a failure that shows up only at close
    // still counts as a failed print and skips the closing screen.
    printer.close();
  });
  if (!printed) return std::nullopt;
  begin(layout_.afterHardCopy);
  console_.pause(layout_.pauseText);
  return std::nullopt;
}

std::optional<EditorExit> Workbench::runAgain() { return EditorExit::RunAgain; }

std::optional<EditorExit> Workbench::startMainMenu() {
  console_.emptyLines(layout_.linesBeforeMainMenu);
  // Ended is returned only if startProgram comes back without throwing; a reported failure returns
  // to the editor menu with the poem still in memory.
  const bool started = attempt(policies().startingMainMenu, "The main menu could not be started.",
                               [&] { services_.starter.startProgram("MENU"); });
  if (!started) return std::nullopt;
  return EditorExit::Ended;
}

std::optional<EditorExit> Workbench::quitProgram() {
  console_.emptyLines(1);
  console_.printLine("    ARE YOU SURE YOU WANT TO QUIT (Y/N)");
  // Any answer other than Y or y, an empty one included, counts as no and brings the menu back.
  if (!answerIn(console_.ask(""), {"Y", "y"})) return std::nullopt;
  console_.printLine("GOODBYE FOR NOW!");
  return EditorExit::Ended;
}

}  // namespace poem
