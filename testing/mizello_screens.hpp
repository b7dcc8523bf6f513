// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// mizello's screens as a transcript shows them, each written once from the program's texts;
// where a screen ends in a prompt, the answer typed there follows it.

#include <string>

#include "mizello/line_banks.hpp"

namespace poem::testing::mizello {

// The pause of the instructions and every pause of the workbench. Defined here, so that they are
// ready for the constants of any test file that includes this one.
inline const std::string kInstructionsPause = "     <Press RETURN to continue>";
inline const std::string kWorkbenchPause = "       <Press RETURN to continue>";
inline const std::string kGoodbye = "GOODBYE FOR NOW!\n";

// --- Title, name and instructions --------------------------------------------------------------

std::string titleScreen();
std::string nameScreen(const std::string& name);
// The title and the name screen with `name` typed.
std::string start(const std::string& name);
std::string instructionsQuestion(const std::string& answer);
// The first instruction screen up to its pause line.
std::string firstInstructionScreen();
// The three instruction screens, RETURN typed at both pauses.
std::string instructionScreens();
std::string readAgain(const std::string& answer);

// --- The season, the line choice and the program's line ----------------------------------------

// The cleared season screen, before its question.
inline const std::string kSeasonScreen = "\f\n\n\n\n\n\n\n";
std::string seasonQuestion(const std::string& answer);
// The message after a season that is not one.
inline const std::string kMisspelt = "\nSOMETHING IS WRONG--Did you spell that correctly?\n\n\n";

// How one season asks which line the program writes.
struct LineChoice {
  Season season;
  int emptyLines;
  std::string question;
  bool sameLine;  // the answer is typed behind the question
  std::string retry;

  // The cleared screen, before the question.
  std::string screen() const;
  // The question with `answer` typed.
  std::string ask(const std::string& answer) const;
  // The retry text after an answer that is not 1, 2 or 3.
  std::string again() const;
};

extern const LineChoice kSpringChoice;
extern const LineChoice kSummerChoice;
extern const LineChoice kFallChoice;
extern const LineChoice kWinterChoice;

// The program's line, two empty lines below the typed number and one above what follows.
std::string programLine(const std::string& line);
// The heading over the two lines the user writes when the program wrote position p.
std::string heading(int p);
// The heading and the two line prompts, the lower-numbered line first, with the lines typed.
std::string compose(int p, const std::string& first, const std::string& second);

// --- The review and the way on -----------------------------------------------------------------

std::string review(const std::string& l1, const std::string& l2, const std::string& l3);
std::string newPoemQuestion(const std::string& answer);
std::string editorOrQuit(const std::string& answer);
std::string quitConfirmation(const std::string& answer);

// --- The workbench -----------------------------------------------------------------------------

// The line editor's menu up to its prompt line; with an answer, the answer too.
std::string editorMenu();
std::string editorMenu(const std::string& answer);
// Show the Poem with the three lines, then the pause.
std::string showPoem(const std::string& l1, const std::string& l2, const std::string& l3);
std::string diskMenu(const std::string& answer);
std::string filePrompt(const std::string& title);
std::string retrievePrompt(const std::string& title);

}  // namespace poem::testing::mizello
