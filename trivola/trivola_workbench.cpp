// SPDX-License-Identifier: GPL-3.0-or-later
#include "trivola/trivola_workbench.hpp"

#include "trivola/trivola.hpp"

namespace poem {

// The lambda runs once, on the first call, and each later call returns a reference to the same
// object. It starts from what scrollingAndLeavingStyle gives for kTrivolaLines lines; a setting
// not assigned below keeps the value from there.
const WorkbenchSettings& trivolaWorkbench() {
  static const WorkbenchSettings settings = [] {
    WorkbenchSettings s = scrollingAndLeavingStyle(kTrivolaLines);
    // A reference, not a copy: the texts assigned through it must land in `s`, which is what gets
    // returned.
    WorkbenchLayout& layout = s.layout;
    layout.pauseText = "       <Press RETURN to continue.>";
    layout.menu.heading = "          LINE EDITOR";
    layout.menu.prompt = "  <Select a letter, please.>";
    layout.rewrite.newLinePrompt = "What is your new line";
    layout.disk.heading = "          DISK MENU ";
    layout.disk.catalogOption = "     C--Get Disk Catalog";
    layout.disk.prompt = "Please select a letter";
    layout.file.titleLine = "TITLE your poem, please (up to 6 consecutive letters)";
    layout.file.nameLine = "      (FILENAME)";
    layout.retrieve.titleLine = "What is the poem's TITLE? (If you don't remember, enter 'H'.)";
    layout.retrieve.nameLine = "       FILENAME (Do NOT enter the suffix '.POM'!)";
    layout.catalog.heading =
        "Be sure to remember your title from files marked '.POM' in this Catalog------";
    return s;
  }();
  return settings;
}

}  // namespace poem
