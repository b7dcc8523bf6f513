// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/mizello_screens.hpp"

#include "testing/dialogue.hpp"

namespace poem::testing::mizello {

// Spells out, piece by piece, the transcript text expected of mizello's dialogue. A piece that
// begins with a form feed is a freshly cleared screen; the others continue the screen before them,
// so they have to be joined in the order of the dialogue. Since lines() ends each string with a
// newline, an empty string stands for an empty row, and a typed answer takes a row of its own
// unless it is joined to its prompt. Spacing and spelling are part of the comparison.
std::string titleScreen() {
  return "\f" + lines({"", "", "", "", "", "", "                              MIZELLO", "",
                       "          A Creative Writing Game to Develop Skills and Interests", "", "",
                       "", "          BY QUILLMERE SOFTWARE", "",
                       "          COPYRIGHT QUILLMERE SOFTWARE. ALL RIGHTS RESERVED.", "", "", ""});
}

std::string nameScreen(const std::string& name) {
  // The name stands here twice: as the echo of what was typed, below the question, and in the
  // thanks. "Ann" gives a row "Ann", two empty rows and "Thanks, Ann--".
  return "\f" + lines({"", "", "", "", "", "", "", "Your name, please ", "", name, "", "",
                       "Thanks, " + name + "--"});
}

std::string start(const std::string& name) { return titleScreen() + nameScreen(name); }

std::string instructionsQuestion(const std::string& answer) {
  return lines({"Do you want instructions (Y/N)", answer});
}

std::string firstInstructionScreen() {
  return "\f" +
         lines({"", "", "", "", "", "",
                "     From Japan, the haiku is an ancient verse form of three lines. The first ", "",
                "line contains five syllables; the second seven syllables; and the last contains",
                "", "five, for a total of seventeen.", "", "", "", "", kInstructionsPause});
}

std::string instructionScreens() {
  // The lone empty line is the echo of RETURN at the first pause, which firstInstructionScreen()
  // leaves out. The second screen carries its own echo after its pause line; the third has no
  // pause, so its closing empty rows are plain layout.
  return firstInstructionScreen() + lines({""}) + "\f" +
         lines({"", "", "", "", "",
                "     The first line either must stand alone or run into the second.  If they", "",
                "run together, the third line stands alone. Thus there are two sweeps--with ", "",
                "the second line working as part either of the first OR of the second sweep. ", "",
                "", "", kInstructionsPause, ""}) +
         "\f" +
         lines({"", "", "", "", "", "     Thus the second line never truly stands alone-- ", "", "",
                "", "                ( [1 & 2] + 3 )   OR   ( 1 + [2 & 3] )", "", "", "", "",
                "In addition, the imagery of the poem must somehow suggest a season of the", "",
                "year.  Good luck!", "", "", "", "", "", ""});
}

std::string readAgain(const std::string& answer) {
  return lines({"DO YOU WANT TO READ THE INSTRUCTIONS AGAIN", "(Y/N)", answer});
}

std::string seasonQuestion(const std::string& answer) {
  return lines({"Pick a season of the year", answer});
}

// With emptyLines 5 this is a form feed and five newlines, so the question lands in row 6.
std::string LineChoice::screen() const { return "\f" + blank(emptyLines); }

std::string LineChoice::ask(const std::string& answer) const {
  // The questions end without a space, so with `sameLine` the answer 2 gives a row ending in "or
  // 32"; otherwise the 2 has its own row.
  return sameLine ? question + answer + "\n" : lines({question, answer});
}

std::string LineChoice::again() const { return lines({retry, ""}); }

// Spring differs from the others in its two spaces before "Which", its "1,2", the comma in its
// retry text and the answer on the question's row. These four constants are built when the program
// starts, in no fixed order against the constants of other source files, so they should be used
// inside functions and not to initialize such constants.
const LineChoice kSpringChoice{Season::Spring, 5,
                               "I'll write a line first.  Which line shall I write--1,2, or 3",
                               true, "Again, please"};
const LineChoice kSummerChoice{Season::Summer, 6,
                               "I'll write a line first. Which line shall I write--1, 2, or 3",
                               false, "Again please"};
const LineChoice kFallChoice{Season::Fall, 5,
                             "I'll write a line a first. Which line shall I write--1, 2, or 3",
                             false, "Again please"};
const LineChoice kWinterChoice{Season::Winter, 6,
                               "I'll write a line first. Which line shall I write--1, 2, or 3",
                               false, "Again please"};

std::string programLine(const std::string& line) { return lines({"", "", line, ""}); }

std::string heading(int p) {
  // Indexed by the position itself; the entry for 0 only fills the place, so p must be 1, 2 or 3.
  const char* const headings[] = {"", "Okay, you write lines 2 and 3",
                                  "Okay, you write lines 1 and 3", "Okay, you write lines 1 and 2"};
  return lines({headings[p], ""});
}

std::string compose(int p, const std::string& first, const std::string& second) {
  const char* const prompts[][2] = {{"", ""}, {"2", "3"}, {"1", "3"}, {"1", "2"}};
  return heading(p) + lines({prompts[p][0] + first, prompts[p][1] + second});
}

std::string review(const std::string& l1, const std::string& l2, const std::string& l3) {
  return "\f" + lines({l1, l2, l3, ""});
}

std::string newPoemQuestion(const std::string& answer) {
  return lines({"Want to write a new poem now (Y/N)?", answer});
}

std::string editorOrQuit(const std::string& answer) {
  return lines({"   <Enter E for EDITOR, Q to QUIT>", answer});
}

std::string quitConfirmation(const std::string& answer) {
  return "\f" + lines({"ARE YOU SURE YOU WANT TO QUIT(Y/N)", answer});
}

std::string editorMenu() {
  return "\f" + lines({"", "", "", "            LINE EDITOR ", "", "", "     A--Show the Poem",
                       "     B--Rewrite a Line", "     C--Save on Disk", "     D--Print Hard Copy",
                       "     E--Run Program Again", "     F--Main Menu", "", "",
                       "  Which would you like?", "   <Select a letter, please.>"});
}

std::string editorMenu(const std::string& answer) { return editorMenu() + lines({answer}); }

std::string showPoem(const std::string& l1, const std::string& l2, const std::string& l3) {
  // Unlike review(), this puts its number before each line. The last empty string is RETURN typed
  // at the pause.
  return "\f" + lines({"", "", "", "", "", "", "1--" + l1, "2--" + l2, "3--" + l3, "", "", "",
                       kWorkbenchPause, ""});
}

std::string diskMenu(const std::string& answer) {
  return "\f" + lines({"          DISK MENU", "", "     A--File Poem on Disk",
                       "     B--Retrieve Poem from Disk", "     C--Catalog Disk", "",
                       " Please select a letter", answer});
}

std::string filePrompt(const std::string& title) {
  return "\f" + lines({"", "", "", "", "TITLE your poem, please",
                       "(FILENAME--up to 6 consecutive letters)", title});
}

std::string retrievePrompt(const std::string& title) {
  // An empty row separates this prompt from the typed title; filePrompt() has none there.
  return "\f" + lines({"", "", "", "", "", "",
                       "What is the haiku's TITLE? (If you don't remember, enter 'H').",
                       "FILENAME (Do NOT add the suffix '.POM'!)", "", title});
}

}  // namespace poem::testing::mizello
