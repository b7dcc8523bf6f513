#pragma once

#include <string>
#include <vector>

#include "console/console.hpp"
#include "platform/platform.hpp"
#include "workbench/poem.hpp"

namespace poem {

// How a screen of the workbench begins: a clear or not, then a number of empty lines.
struct Lead {
  bool clear = false;
  int emptyLines = 0;
};

// What the retrieval prompt does with its help answer.
enum class RetrievalHelp {
  Catalog,   // "H" or "h" shows the catalog, then the editor menu
  DiskMenu,  // "H" alone shows the disk menu again; "h" is an ordinary title
};

// Everything in which one program's workbench differs from the other's: line count, labels,
// texts and layout. Each program has one constant description (trivolaWorkbench(),
// mizelloWorkbench()).
struct WorkbenchForm {
  std::vector<std::string> labels;  // one per line; their number is the line count
  std::string pauseText;            // every pause of the workbench
  // True: a failed file, printer or program start is reported in one line, the pause follows and
  // the editor menu comes back with the poem unchanged. False: PlatformError leaves the workbench
  // to the program's error exit.
  bool reportsFailures = false;

  // Editor menu.
  Lead menuLead;
  std::string menuHeading;
  std::string menuPrompt;
  bool offersQuit = false;

  // Show the Poem.
  Lead showLead;
  int showTrailingLines = 0;

  // Rewrite a Line.
  Lead rewriteLead;
  bool rangeTestsLineChoice = false;  // a number below 1 or above the line count asks again
  Lead newLineLead;
  std::string newLinePrompt;
  Lead listingLead;
  int listingTrailingLines = 0;

  // Disk menu.
  Lead diskLead;
  std::string diskHeading;
  std::string catalogOption;
  int linesBeforeDiskPrompt = 0;
  std::string diskPrompt;
  int linesAfterDiskPrompt = 0;

  // Filing.
  Lead fileLead;
  std::string fileTitleLine;
  int linesAfterFileTitleLine = 0;
  std::string fileNameLine;
  int linesAfterFileNameLine = 0;
  int linesBeforeCreate = 0;
  int linesAfterCreate = 0;

  // Retrieval.
  Lead retrieveLead;
  std::string retrieveTitleLine;
  std::string retrieveNameLine;
  RetrievalHelp retrievalHelp = RetrievalHelp::Catalog;
  int linesBeforeOpen = 0;

  // Catalog.
  Lead catalogLead;
  std::string catalogHeading;

  // Hard copy: how the screen goes on after the printer is closed.
  Lead afterHardCopy;

  // Main menu: empty lines before MENU is started.
  int linesBeforeMainMenu = 0;

  std::size_t lineCount() const { return labels.size(); }
};

const WorkbenchForm& trivolaWorkbench();
const WorkbenchForm& mizelloWorkbench();

// The platform services the workbench works through.
struct WorkbenchServices {
  Console& console;
  Directory& directory;
  Printer& printer;
  ProgramStarter& starter;
};

// How the editor was left.
enum class EditorExit {
  RunAgain,  // "E--Run Program Again": the program goes on at its re-entry point
  Ended,     // the quit was confirmed ("GOODBYE FOR NOW!" printed) or MENU was started
};

// The line editor with its disk menu, hard copy and hand-off to MENU, over one program's form.
// It works on a Poem owned by the caller, which must outlive it.
class Workbench {
 public:
  Workbench(const WorkbenchForm& form, WorkbenchServices services, Poem& poem);

  // Replaces every line of the poem with `lines`, in order, then runs editorMenu.
  EditorExit openEditor(const std::vector<std::string>& lines);
  // The menu loop; returns when the editor is left. Without reportsFailures a PlatformError of
  // any action leaves it.
  EditorExit editorMenu();

  void showPoem();
  void rewriteLine();
  void diskMenu();
  void filePoem();
  // Returns true when the help answer asks for the disk menu again.
  bool retrievePoem();
  void showCatalog();
  void printHardCopy();
  // Starts MENU. Returns true when it was started (the program is to end).
  bool startMainMenu();
  // Returns true when the quit was confirmed and "GOODBYE FOR NOW!" printed.
  bool quitProgram();

  // The numbered listing: each line's label joined to its text.
  void numberedListing();
  // The plain listing: each line's text alone.
  void plainListing();

 private:
  void begin(Lead lead);
  // Runs `action` and returns true. When it throws PlatformError: with reportsFailures prints
  // `failure`, pauses and returns false; otherwise lets the error through.
  template <typename Action>
  bool attempt(const char* failure, Action action);

  const WorkbenchForm& form_;
  WorkbenchServices services_;
  Console& console_;
  Poem& poem_;
};

}  // namespace poem
