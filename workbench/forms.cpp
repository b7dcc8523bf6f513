/*
 * Supplies two fixed sets of screen texts, line counts and switches, one per program. Each
 * function fills its form in a lambda on the first call, keeps it in a static local and hands out
 * a const reference to that one object from then on. Both lambdas assign the same fields in the
 * same order, so the forms can be compared line by line, and a new field needs a value in each.
 */
#include "workbench/workbench.hpp"

namespace poem {

// Each lead in this form starts with false, where the other form has true. C++ makes the
// initialization of the static run once even if several threads make the first call together.
const WorkbenchForm& trivolaWorkbench() {
  static const WorkbenchForm form = [] {
    WorkbenchForm f;
    // One label per poem line, eleven in all. The single digits are padded with a blank, so each
    // label is four characters wide and the texts line up: " 9--" above "10--".
    f.labels = {" 1--", " 2--", " 3--", " 4--", " 5--", " 6--", " 7--", " 8--", " 9--", "10--", "11--"};
    f.pauseText = "       <Press RETURN to continue.>";
    f.reportsFailures = false;

    f.menuLead = {false, 1};
    f.menuHeading = "          LINE EDITOR";
    f.menuPrompt = "  <Select a letter, please.>";
    f.offersQuit = true;

    f.showLead = {false, 2};
    f.showTrailingLines = 0;

    f.rewriteLead = {false, 1};
    f.rangeTestsLineChoice = false;
    f.newLineLead = {false, 1};
    f.newLinePrompt = "What is your new line";
    f.listingLead = {false, 1};
    f.listingTrailingLines = 0;

    f.diskLead = {false, 1};
    f.diskHeading = "          DISK MENU ";
    f.catalogOption = "     C--Get Disk Catalog";
    f.linesBeforeDiskPrompt = 0;
    f.diskPrompt = "Please select a letter";
    // One line after the prompt and none before it; the other form has these two counts the other
    // way round.
    f.linesAfterDiskPrompt = 1;

    f.fileLead = {false, 1};
    f.fileTitleLine = "TITLE your poem, please (up to 6 consecutive letters)";
    f.linesAfterFileTitleLine = 1;
    f.fileNameLine = "      (FILENAME)";
    f.linesAfterFileNameLine = 1;
    f.linesBeforeCreate = 0;
    f.linesAfterCreate = 0;

    f.retrieveLead = {false, 1};
    f.retrieveTitleLine = "What is the poem's TITLE? (If you don't remember, enter 'H'.)";
    f.retrieveNameLine = "       FILENAME (Do NOT enter the suffix '.POM'!)";
    // Both forms offer 'H' in the title line; this value sets them apart, with Catalog here and
    // DiskMenu in the other form.
    f.retrievalHelp = RetrievalHelp::Catalog;
    f.linesBeforeOpen = 0;

    f.catalogLead = {false, 1};
    f.catalogHeading =
        "Be sure to remember your title from files marked '.POM' in this Catalog------";

    f.afterHardCopy = {false, 1};
    f.linesBeforeMainMenu = 0;
    return f;
  }();
  return form;
}

const WorkbenchForm& mizelloWorkbench() {
  static const WorkbenchForm form = [] {
    WorkbenchForm f;
    // Three labels for three lines; with single digits there is nothing to align, so they have no
    // padding.
    f.labels = {"1--", "2--", "3--"};
    // Lacks the period that the other form has before the bracket. The headings and prompts differ
    // in such details too, blanks included, so a text can't be shared between the forms without
    // changing a screen.
    f.pauseText = "       <Press RETURN to continue>";
    f.reportsFailures = true;

    f.menuLead = {true, 3};
    f.menuHeading = "            LINE EDITOR ";
    f.menuPrompt = "   <Select a letter, please.>";
    f.offersQuit = false;

    // The same number is not used for all leads here: it ranges from 0 to 6, while the other form
    // uses 1 or 2.
    f.showLead = {true, 6};
    f.showTrailingLines = 3;

    f.rewriteLead = {true, 0};
    f.rangeTestsLineChoice = true;
    f.newLineLead = {true, 0};
    f.newLinePrompt = "What is your new line?";
    f.listingLead = {true, 0};
    f.listingTrailingLines = 3;

    f.diskLead = {true, 0};
    f.diskHeading = "          DISK MENU";
    f.catalogOption = "     C--Catalog Disk";
    f.linesBeforeDiskPrompt = 1;
    f.diskPrompt = " Please select a letter";
    f.linesAfterDiskPrompt = 0;

    f.fileLead = {true, 4};
    f.fileTitleLine = "TITLE your poem, please";
    f.linesAfterFileTitleLine = 0;
    f.fileNameLine = "(FILENAME--up to 6 consecutive letters)";
    f.linesAfterFileNameLine = 0;
    f.linesBeforeCreate = 1;
    f.linesAfterCreate = 1;

    f.retrieveLead = {true, 6};
    f.retrieveTitleLine = "What is the haiku's TITLE? (If you don't remember, enter 'H').";
    f.retrieveNameLine = "FILENAME (Do NOT add the suffix '.POM'!)";
    f.retrievalHelp = RetrievalHelp::DiskMenu;
    f.linesBeforeOpen = 1;

    f.catalogLead = {true, 0};
    f.catalogHeading =
        "Be sure to remember your title from files marked '.POM' in this Catalog----";

    f.afterHardCopy = {true, 0};
    f.linesBeforeMainMenu = 2;
    return f;
  }();
  return form;
}

}  // namespace poem
