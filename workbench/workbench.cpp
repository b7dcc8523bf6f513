#include "workbench/workbench.hpp"

#include "workbench/poem_file.hpp"

namespace poem {

namespace {

// The line selected by a typed line number: k when the number equals k exactly, else 0.
std::size_t selectedLine(double number, std::size_t lineCount) {
  for (std::size_t k = 1; k <= lineCount; ++k) {
    if (number == static_cast<double>(k)) return k;
  }
  return 0;
}

}  // namespace

Workbench::Workbench(const WorkbenchForm& form, WorkbenchServices services, Poem& poem)
    : form_(form), services_(services), console_(services.console), poem_(poem) {}

void Workbench::begin(Lead lead) {
  if (lead.clear) console_.clearScreen();
  console_.emptyLines(lead.emptyLines);
}

template <typename Action>
bool Workbench::attempt(const char* failure, Action action) {
  try {
    action();
    return true;
  } catch (const PlatformError&) {
    if (!form_.reportsFailures) throw;
  }
  console_.printLine(failure);
  console_.pause(form_.pauseText);
  return false;
}

EditorExit Workbench::openEditor(const std::vector<std::string>& lines) {
  poem_.replaceAll(lines);
  return editorMenu();
}

EditorExit Workbench::editorMenu() {
  for (;;) {
    begin(form_.menuLead);
    console_.printLine(form_.menuHeading);
    console_.emptyLines(2);
    console_.printLine("     A--Show the Poem");
    console_.printLine("     B--Rewrite a Line");
    console_.printLine("     C--Save on Disk");
    console_.printLine("     D--Print Hard Copy");
    console_.printLine("     E--Run Program Again");
    console_.printLine("     F--Main Menu");
    if (form_.offersQuit) console_.printLine("     Q--Quit");
    console_.emptyLines(2);
    console_.printLine("  Which would you like?");
    console_.printLine(form_.menuPrompt);
    const std::string answer = console_.ask("");
    if (answerIn(answer, {"A", "a"})) {
      showPoem();
    } else if (answerIn(answer, {"B", "b"})) {
      rewriteLine();
    } else if (answerIn(answer, {"C", "c"})) {
      diskMenu();
    } else if (answerIn(answer, {"D", "d"})) {
      printHardCopy();
    } else if (answerIn(answer, {"E", "e"})) {
      return EditorExit::RunAgain;
    } else if (answerIn(answer, {"F", "f"})) {
      if (startMainMenu()) return EditorExit::Ended;
    } else if (form_.offersQuit && answerIn(answer, {"Q", "q"})) {
      if (quitProgram()) return EditorExit::Ended;
    }
  }
}

void Workbench::numberedListing() {
  for (std::size_t n = 1; n <= poem_.lineCount(); ++n) {
    console_.printText(form_.labels[n - 1]);
    console_.printLine(poem_.line(n));
  }
}

void Workbench::plainListing() {
  for (const std::string& line : poem_.lines()) console_.printLine(line);
}

void Workbench::showPoem() {
  begin(form_.showLead);
  numberedListing();
  console_.emptyLines(form_.showTrailingLines);
  console_.pause(form_.pauseText);
}

void Workbench::rewriteLine() {
  const double lineCount = static_cast<double>(poem_.lineCount());
  double number = 0;
  for (;;) {
    begin(form_.rewriteLead);
    console_.printLine("SELECT LINE TO CHANGE--");
    console_.emptyLines(1);
    numberedListing();
    console_.emptyLines(2);
    console_.printLine("Which line do you wish to change");
    number = console_.askNumber("");
    if (!form_.rangeTestsLineChoice || (number >= 1 && number <= lineCount)) break;
  }
  for (;;) {
    console_.emptyLines(1);
    console_.printText("Change Line No. ");
    console_.printNumber(number);
    console_.printLine(" (Y/N)?");
    console_.emptyLines(1);
    const std::string answer = console_.ask("");
    if (answerIn(answer, {"Y", "y"})) break;
    if (answerIn(answer, {"N", "n"})) return;
  }
  const std::size_t k = selectedLine(number, poem_.lineCount());
  begin(form_.newLineLead);
  if (k != 0) {
    console_.printLine(poem_.line(k));
    console_.emptyLines(1);
  }
  console_.emptyLines(2);
  console_.printLine(form_.newLinePrompt);
  console_.emptyLines(1);
  std::string text = console_.ask("");
  if (k != 0) poem_.setLine(k, std::move(text));
  begin(form_.listingLead);
  plainListing();
  console_.emptyLines(form_.listingTrailingLines);
  console_.pause(form_.pauseText);
}

void Workbench::diskMenu() {
  for (;;) {
    begin(form_.diskLead);
    console_.printLine(form_.diskHeading);
    console_.emptyLines(1);
    console_.printLine("     A--File Poem on Disk");
    console_.printLine("     B--Retrieve Poem from Disk");
    console_.printLine(form_.catalogOption);
    console_.emptyLines(form_.linesBeforeDiskPrompt);
    console_.printLine(form_.diskPrompt);
    console_.emptyLines(form_.linesAfterDiskPrompt);
    const std::string answer = console_.ask("");
    if (answerIn(answer, {"A", "a"})) {
      filePoem();
      return;
    }
    if (answerIn(answer, {"B", "b"})) {
      if (retrievePoem()) continue;
      return;
    }
    if (answerIn(answer, {"C", "c"})) {
      showCatalog();
      return;
    }
  }
}

void Workbench::filePoem() {
  std::string title;
  do {
    begin(form_.fileLead);
    console_.printLine(form_.fileTitleLine);
    console_.emptyLines(form_.linesAfterFileTitleLine);
    console_.printLine(form_.fileNameLine);
    console_.emptyLines(form_.linesAfterFileNameLine);
    title = console_.ask("");
  } while (title.empty());
  console_.emptyLines(form_.linesBeforeCreate);
  if (!attempt("That poem could not be filed.", [&] { poemFileName(title); })) return;
  console_.emptyLines(form_.linesAfterCreate);
  attempt("That poem could not be filed.",
          [&] { writePoemFile(services_.directory, title, poem_); });
}

bool Workbench::retrievePoem() {
  std::string title;
  for (;;) {
    begin(form_.retrieveLead);
    console_.printLine(form_.retrieveTitleLine);
    console_.printLine(form_.retrieveNameLine);
    console_.emptyLines(1);
    title = console_.ask("");
    if (form_.retrievalHelp == RetrievalHelp::Catalog && answerIn(title, {"H", "h"})) {
      showCatalog();
      return false;
    }
    if (form_.retrievalHelp == RetrievalHelp::DiskMenu && title == "H") return true;
    if (!title.empty()) break;
  }
  console_.emptyLines(form_.linesBeforeOpen);
  try {
    readPoemFile(services_.directory, title, poem_);
  } catch (const PlatformError& error) {
    if (!form_.reportsFailures) throw;
    console_.printLine(error.notFound() ? "That poem could not be found."
                                        : "That poem could not be read.");
    console_.pause(form_.pauseText);
    return false;
  }
  console_.emptyLines(2);
  console_.pause(form_.pauseText);
  return false;
}

void Workbench::showCatalog() {
  begin(form_.catalogLead);
  console_.printLine(form_.catalogHeading);
  console_.emptyLines(3);
  console_.pause(form_.pauseText);
  console_.emptyLines(1);
  std::vector<std::string> names;
  if (!attempt("The catalog could not be read.",
               [&] { names = poemCatalog(services_.directory); })) {
    return;
  }
  if (names.empty()) console_.printLine("There are no poem files here.");
  for (const std::string& name : names) console_.printLine(name);
  console_.emptyLines(1);
  console_.pause(form_.pauseText);
}

void Workbench::printHardCopy() {
  Printer& printer = services_.printer;
  if (!attempt("The poem could not be printed.", [&] { printer.open(); })) return;
  console_.emptyLines(2);
  const bool printed = attempt("The poem could not be printed.", [&] {
    for (const std::string& line : poem_.lines()) printer.writeLine(line);
    printer.close();
  });
  if (!printed) return;
  begin(form_.afterHardCopy);
  console_.pause(form_.pauseText);
}

bool Workbench::startMainMenu() {
  console_.emptyLines(form_.linesBeforeMainMenu);
  return attempt("The main menu could not be started.",
                 [&] { services_.starter.startProgram("MENU"); });
}

bool Workbench::quitProgram() {
  console_.emptyLines(1);
  console_.printLine("    ARE YOU SURE YOU WANT TO QUIT (Y/N)");
  if (!answerIn(console_.ask(""), {"Y", "y"})) return false;
  console_.printLine("GOODBYE FOR NOW!");
  return true;
}

}  // namespace poem
