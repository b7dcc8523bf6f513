// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/menu_entries.hpp"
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

// What a failed file, printer or program start, or a refused title, leads to.
enum class FailurePolicy {
  LeaveEditor,     // the editor is left at once with EditorExit::Failed, nothing printed
  ReportAndStay,   // one line reports it, the pause follows, the editor menu comes back with
                   // the poem unchanged
};

// What a failure of each operation of the workbench leads to.
struct FailurePolicies {
  FailurePolicy filing = FailurePolicy::ReportAndStay;  // a refused title or a file not written
  FailurePolicy retrieving = FailurePolicy::ReportAndStay;
  FailurePolicy cataloguing = FailurePolicy::ReportAndStay;
  FailurePolicy printing = FailurePolicy::ReportAndStay;
  FailurePolicy startingMainMenu = FailurePolicy::ReportAndStay;

  // Every operation under `policy`.
  static constexpr FailurePolicies all(FailurePolicy policy) {
    return {policy, policy, policy, policy, policy};
  }
};

// How one program's workbench behaves where the two differ.
struct WorkbenchBehaviour {
  FailurePolicies failures = {};
  bool offersQuit = false;            // the editor menu lists and takes "Q--Quit"
  bool rangeTestsLineChoice = false;  // a line number below 1 or above the line count asks again
  RetrievalHelp retrievalHelp = RetrievalHelp::Catalog;
};

// How one program's workbench screens look: their texts, and how each begins (a clear, empty
// lines) and ends.
struct WorkbenchLayout {
  std::vector<std::string> labels;  // one per line; their number is the line count
  std::string pauseText;            // every pause of the workbench

  struct EditorMenu {
    Lead lead;
    std::string heading;
    std::string prompt;
  } menu;

  struct ShowPoem {
    Lead lead;
    int trailingLines = 0;
  } show;

  struct RewriteLine {
    Lead lead;
    Lead newLineLead;
    std::string newLinePrompt;
    Lead listingLead;
    int listingTrailingLines = 0;
  } rewrite;

  struct DiskMenu {
    Lead lead;
    std::string heading;
    std::string catalogOption;
    int linesBeforePrompt = 0;
    std::string prompt;
    int linesAfterPrompt = 0;
  } disk;

  struct FilePoem {
    Lead lead;
    std::string titleLine;
    int linesAfterTitleLine = 0;
    std::string nameLine;
    int linesAfterNameLine = 0;
    int linesBeforeCreate = 0;
    int linesAfterCreate = 0;
  } file;

  struct RetrievePoem {
    Lead lead;
    std::string titleLine;
    std::string nameLine;
    int linesBeforeOpen = 0;
  } retrieve;

  struct Catalog {
    Lead lead;
    std::string heading;
  } catalog;

  Lead afterHardCopy;           // how the screen goes on once the printer is closed
  int linesBeforeMainMenu = 0;  // empty lines before MENU is started
};

// Everything in which one program's workbench differs from another's. Each program keeps its
// settings beside its dialogue, made from one of the styles below with its own texts.
struct WorkbenchSettings {
  WorkbenchBehaviour behaviour;
  WorkbenchLayout layout;

  std::size_t lineCount() const { return layout.labels.size(); }
};

// The workbench of a poem of `lineCount` lines in one of two styles: every behaviour, every
// label ("1--", or " 1--" to "11--" beside two-digit numbers) and the spacing of every screen;
// the texts (pause, headings, prompts, title lines) are left for the program to give.
// Clearing and reporting: each screen begins with a clear; a failure is reported in one line and
// a pause, and the editor menu comes back; a line number out of range is asked again; "H" at the
// retrieval prompt is the disk menu again; no quit in the editor menu.
WorkbenchSettings clearingAndReportingStyle(int lineCount);
// Scrolling and leaving: the screens follow one another down the console; a failure leaves the
// editor at once for the program's error exit; the editor menu offers "Q--Quit"; "H" or "h" at
// the retrieval prompt is the catalog.
WorkbenchSettings scrollingAndLeavingStyle(int lineCount);

// The platform services the workbench works through.
struct WorkbenchServices {
  Console& console;
  Directory& directory;
  Printer& printer;
  ProgramStarter& starter;
};

// The workbench's services of `platform`.
inline WorkbenchServices servicesOf(Platform& platform) {
  return {platform.console(), platform.directory(), platform.printer(), platform.starter()};
}

// How the editor was left.
enum class EditorExit {
  RunAgain,  // "E--Run Program Again": the program goes on at its re-entry point
  Ended,     // the quit was confirmed ("GOODBYE FOR NOW!" printed) or MENU was started
  Failed,    // a failure under FailurePolicy::LeaveEditor: the program's error exit follows
};

// The line editor with its disk menu, hard copy and hand-off to MENU, over one program's
// settings.
// It works on a Poem owned by the caller, which must outlive it.
class Workbench {
 public:
  Workbench(const WorkbenchSettings& settings, WorkbenchServices services, Poem& poem);

  // Replaces every line of the poem with `lines`, in order, then runs editorMenu.
  EditorExit openEditor(const std::vector<std::string>& lines);
  // The menu loop over the poem as it stands; returns when the editor is left.
  EditorExit editorMenu();
  // Files the poem as it stands with rescuePoem and returns its line for standard error.
  std::string rescue(const std::string& program);

 private:
  // An option of the editor menu: nothing when the menu is to come back.
  using EditorAction = std::optional<EditorExit> (Workbench::*)();
  // What follows an option of the disk menu.
  enum class AfterDiskOption { DiskMenuAgain, EditorMenu };
  using DiskAction = AfterDiskOption (Workbench::*)();

  std::optional<EditorExit> showPoem();
  std::optional<EditorExit> rewriteLine();
  std::optional<EditorExit> diskMenu();
  std::optional<EditorExit> printHardCopy();
  std::optional<EditorExit> runAgain();
  std::optional<EditorExit> startMainMenu();
  std::optional<EditorExit> quitProgram();

  AfterDiskOption filePoem();
  AfterDiskOption retrievePoem();
  AfterDiskOption showCatalog();

  // The numbered listing: each line's label joined to its text.
  void numberedListing();
  // The plain listing: each line's text alone.
  void plainListing();

  void begin(Lead lead);
  // Runs `action`, which fails by throwing PlatformError or, where it returns a value, by
  // returning false. Returns true when it succeeded. A failure leaves the editor under
  // FailurePolicy::LeaveEditor; under ReportAndStay it prints its report (`missing` for a file
  // that does not exist, when given, else `failed`), pauses and returns false.
  const FailurePolicies& policies() const { return settings_.behaviour.failures; }
  template <typename Action>
  bool attempt(FailurePolicy policy, const char* failed, Action action,
               const char* missing = nullptr);

  const WorkbenchSettings& settings_;
  const WorkbenchLayout& layout_;
  WorkbenchServices services_;
  Console& console_;
  Poem& poem_;
  std::vector<MenuEntry<EditorAction>> editorEntries_;
  std::vector<MenuEntry<DiskAction>> diskEntries_;
};

}  // namespace poem
