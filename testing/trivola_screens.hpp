// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// trivola's screens as a transcript shows them, each written once from the program's texts;
// where a screen ends in a prompt, the answer typed there follows it. The long fixed stretches
// are checked-in transcripts (testing/transcripts/trivola_*.txt).

#include <string>
#include <vector>

namespace poem::testing::trivola {

// The pause of the dialogue and of the workbench, and the two wider ones of the sample. Defined
// here, so that they are ready for the constants of any test file that includes this one.
inline const std::string kPause = "       <Press RETURN to continue.>";
inline const std::string kSamplePause = "        <Press RETURN to continue>";
inline const std::string kWidePause = "          <Press RETURN to continue.>";

// The three key words of a poem.
struct Words {
  std::string w1, w2, w3;
};

// --- Opening, instructions, sample and demonstration -------------------------------------------

// The title screen, up to the instructions question.
std::string titleScreen();
std::string instructionsQuestion(const std::string& answer);
// Instruction screens 1 to 4, with `answerAt4` typed at the repeat offer.
std::string instructionScreens1to4(const std::string& answerAt4);
std::string instructionScreen5(const std::string& answer);
std::string sampleIntroduction(const std::string& answer = "");
std::string samplePoemScreen(const std::string& answer = "");
std::string announcement(const std::string& answer = "");
std::string endWordScreen(const std::string& answer = "");
// Build-up screen k (1 to 11), with `answer` typed at its prompt.
std::string buildUpScreen(int k, const std::string& answer = "");
// From the sample introduction to the sample poem after the demonstration, every wait answered
// with RETURN.
std::string sampleRoad();
// The sixteen waits of the sample road.
inline const std::string kSampleRoadScript(16, '\n');
// The sample's end-word rows, row 1 first.
extern const std::vector<std::string> kEndWordRows;
// The sample's lines as the build-up screens show them: line 3 without its comma.
std::vector<std::string> demonstrationLines();

// --- Key words ---------------------------------------------------------------------------------

// The eleven pattern lines of the key words: the rotation 123; 312; 231 and the envoi.
std::vector<std::string> patternLines(const Words& w);
std::string wordPrompts(const Words& w);
std::string patternScreen(const Words& w);
std::string wordsQuestion(const Words& w, const std::string& answer);
inline const std::string kWordsReEnter = "\n\nRE-ENTER\n";
std::string changeList(const Words& w, const std::string& answer);
// The screen that asks for the first key word, up to its prompt.
std::string firstWordPrompt();

// --- Writing the poem --------------------------------------------------------------------------

// The reminder of a step's end word.
std::string reminder(const std::string& word);
// The poem so far: eleven lines in their stanzas below three empty lines.
std::string soFar(const std::vector<std::string>& eleven);
std::string confirmation(const std::string& answer);
// The finished poem between its two pauses.
std::string finishedPoem(const std::vector<std::string>& eleven);
std::string writeAnother(const std::string& answer);

// --- The workbench -----------------------------------------------------------------------------

// The line editor's menu, Q--Quit included.
std::string editorMenu(const std::string& answer);
// Show the Poem: the numbered listing of `eleven`, then the pause.
std::string showPoem(const std::vector<std::string>& eleven);
// The numbered listing: " 1--" to "11--", each joined to its line.
std::string numbered(const std::vector<std::string>& eleven);
// The plain listing: each line alone.
std::string plain(const std::vector<std::string>& eleven);
// Rewrite a Line with the typed line number, confirmed with `yes`, and the new text.
std::string rewrite(const std::vector<std::string>& before, const std::string& number,
                    const std::string& yes, const std::string& text,
                    const std::vector<std::string>& after);
std::string quit(const std::string& answer);
inline const std::string kGoodbye = "GOODBYE FOR NOW!\n";
std::string diskMenu(const std::string& answer);
std::string filePrompt(const std::string& title);
std::string retrievePrompt(const std::string& title);
// The catalog heading and its first pause, answered with RETURN, up to the listing.
std::string catalogHeading();

}  // namespace poem::testing::trivola
