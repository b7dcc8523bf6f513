// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/mizello_workbench.hpp"

#include "mizello/mizello.hpp"

namespace poem {

// Builds mizello's workbench settings once, on the first call, and hands every caller a reference
// to that same object. It starts from the clearing and reporting style for kMizelloLines and then
// overwrites chosen texts, so whatever is not assigned here keeps the style's value.
const WorkbenchSettings& mizelloWorkbench() {
  static const WorkbenchSettings settings = [] {
    WorkbenchSettings s = clearingAndReportingStyle(kMizelloLines);
    WorkbenchLayout& layout = s.layout;
    // The pause text, the menu prompt and the new line prompt are repeated in program.hpp's
    // description, so change both together.
    layout.pauseText = "       <Press RETURN to continue>";
    layout.menu.heading = "            LINE EDITOR ";
    layout.menu.prompt = "   <Select a letter, please.>";
    layout.rewrite.newLinePrompt = "What is your new line?";
    layout.disk.heading = "          DISK MENU";
    layout.disk.catalogOption = "     C--Catalog Disk";
    layout.disk.prompt = " Please select a letter";
    layout.file.titleLine = "TITLE your poem, please";
    layout.file.nameLine = "(FILENAME--up to 6 consecutive letters)";
    layout.retrieve.titleLine = "What is the haiku's TITLE? (If you don't remember, enter 'H').";
    layout.retrieve.nameLine = "FILENAME (Do NOT add the suffix '.POM'!)";
    layout.catalog.heading =
        "Be sure to remember your title from files marked '.POM' in this Catalog----";
    return s;
  }();
  return settings;
}

}  // namespace poem
