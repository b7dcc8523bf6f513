// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/mizello_workbench.hpp"

namespace poem {

const WorkbenchForm& mizelloWorkbench() {
  static const WorkbenchForm form{
      .behaviour =
          {
              .failures = FailurePolicy::ReportAndStay,
              .offersQuit = false,
              .rangeTestsLineChoice = true,
              .retrievalHelp = RetrievalHelp::DiskMenu,
          },
      .layout =
          {
              .labels = {"1--", "2--", "3--"},
              .pauseText = "       <Press RETURN to continue>",
              .menu =
                  {
                      .lead = {true, 3},
                      .heading = "            LINE EDITOR ",
                      .prompt = "   <Select a letter, please.>",
                  },
              .show = {.lead = {true, 6}, .trailingLines = 3},
              .rewrite =
                  {
                      .lead = {true, 0},
                      .newLineLead = {true, 0},
                      .newLinePrompt = "What is your new line?",
                      .listingLead = {true, 0},
                      .listingTrailingLines = 3,
                  },
              .disk =
                  {
                      .lead = {true, 0},
                      .heading = "          DISK MENU",
                      .catalogOption = "     C--Catalog Disk",
                      .linesBeforePrompt = 1,
                      .prompt = " Please select a letter",
                      .linesAfterPrompt = 0,
                  },
              .file =
                  {
                      .lead = {true, 4},
                      .titleLine = "TITLE your poem, please",
                      .linesAfterTitleLine = 0,
                      .nameLine = "(FILENAME--up to 6 consecutive letters)",
                      .linesAfterNameLine = 0,
                      .linesBeforeCreate = 1,
                      .linesAfterCreate = 1,
                  },
              .retrieve =
                  {
                      .lead = {true, 6},
                      .titleLine =
                          "What is the haiku's TITLE? (If you don't remember, enter 'H').",
                      .nameLine = "FILENAME (Do NOT add the suffix '.POM'!)",
                      .linesBeforeOpen = 1,
                  },
              .catalog =
                  {
                      .lead = {true, 0},
                      .heading = "Be sure to remember your title from files marked '.POM' in "
                                 "this Catalog----",
                  },
              .afterHardCopy = {true, 0},
              .linesBeforeMainMenu = 2,
          },
  };
  return form;
}

}  // namespace poem
