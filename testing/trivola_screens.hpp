#pragma once
// trivola's screens as a transcript shows them, each written once from the program's texts;
// where a screen ends in a prompt, the answer typed there follows it.

#include <string>
#include <vector>

namespace poem::testing::trivola {

// The pause of the dialogue and of the workbench, and the two wider ones of the sample.
extern const std::string kPause;
extern const std::string kSamplePause;
extern const std::string kWidePause;

// The line editor's menu, Q--Quit included.
std::string editorMenu(const std::string& answer);
// Show the Poem: the numbered listing of `eleven`, then the pause.
std::string showPoem(const std::vector<std::string>& eleven);
// The numbered listing: " 1--" to "11--", each joined to its line.
std::string numbered(const std::vector<std::string>& eleven);
// The quit question.
std::string quit(const std::string& answer);
extern const std::string kGoodbye;

// Rewrite a Line up to its confirmation: the line choice with `number` typed.
std::string lineChoice(const std::vector<std::string>& before, const std::string& number);
// The confirmation of line `number`, answered `answer`.
std::string confirmLine(const std::string& number, const std::string& answer);
// The new-line screen after a yes: the old text of the line chosen (when it names one), the
// prompt, the typed `text`, then the plain listing of `after` and the pause.
std::string newLine(const std::string* oldText, const std::string& text,
                    const std::vector<std::string>& after);

// The disk menu, filing and retrieval prompts, and the catalog up to its listing.
std::string diskMenu(const std::string& answer);
std::string filePrompt(const std::string& title);
std::string retrievePrompt(const std::string& title);
// The catalog heading and its first pause, answered with RETURN, up to the listing.
std::string catalogHeading();

}  // namespace poem::testing::trivola
