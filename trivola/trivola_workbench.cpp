// SPDX-License-Identifier: GPL-3.0-or-later
#include "trivola/trivola_workbench.hpp"

namespace poem {

const WorkbenchForm& trivolaWorkbench() {
  static const WorkbenchForm form{
      .behaviour =
          {
              .failures = FailurePolicy::LeaveEditor,
              .offersQuit = true,
              .rangeTestsLineChoice = false,
              .retrievalHelp = RetrievalHelp::Catalog,
          },
      .layout =
          {
              .labels = {" 1--", " 2--", " 3--", " 4--", " 5--", " 6--", " 7--", " 8--", " 9--",
                         "10--", "11--"},
              .pauseText = "       <Press RETURN to continue.>",
              .menu =
                  {
                      .lead = {false, 1},
                      .heading = "          LINE EDITOR",
                      .prompt = "  <Select a letter, please.>",
                  },
              .show = {.lead = {false, 2}, .trailingLines = 0},
              .rewrite =
                  {
                      .lead = {false, 1},
                      .newLineLead = {false, 1},
                      .newLinePrompt = "What is your new line",
                      .listingLead = {false, 1},
                      .listingTrailingLines = 0,
                  },
              .disk =
                  {
                      .lead = {false, 1},
                      .heading = "          DISK MENU ",
                      .catalogOption = "     C--Get Disk Catalog",
                      .linesBeforePrompt = 0,
                      .prompt = "Please select a letter",
                      .linesAfterPrompt = 1,
                  },
              .file =
                  {
                      .lead = {false, 1},
                      .titleLine = "TITLE your poem, please (up to 6 consecutive letters)",
                      .linesAfterTitleLine = 1,
                      .nameLine = "      (FILENAME)",
                      .linesAfterNameLine = 1,
                      .linesBeforeCreate = 0,
                      .linesAfterCreate = 0,
                  },
              .retrieve =
                  {
                      .lead = {false, 1},
                      .titleLine = "What is the poem's TITLE? (If you don't remember, enter 'H'.)",
                      .nameLine = "       FILENAME (Do NOT enter the suffix '.POM'!)",
                      .linesBeforeOpen = 0,
                  },
              .catalog =
                  {
                      .lead = {false, 1},
                      .heading = "Be sure to remember your title from files marked '.POM' in "
                                 "this Catalog------",
                  },
              .afterHardCopy = {false, 1},
              .linesBeforeMainMenu = 0,
          },
  };
  return form;
}

}  // namespace poem
