#pragma once
// mizello's screens as a transcript shows them, each written once from the program's texts;
// where a screen ends in a prompt, the answer typed there follows it.

#include <string>

namespace poem::testing::mizello {

// Every pause of the workbench.
inline const std::string kWorkbenchPause = "       <Press RETURN to continue>";

// The line editor's menu up to its prompt line; with an answer, the answer too.
std::string editorMenu();
std::string editorMenu(const std::string& answer);
std::string diskMenu(const std::string& answer);
std::string filePrompt(const std::string& title);
std::string retrievePrompt(const std::string& title);

}  // namespace poem::testing::mizello
