#pragma once

#include <string>

namespace poem::testing {

// mizello's workbench screens as a transcript shows them, each followed by the answer typed at
// its prompt.

// The line editor's menu up to its prompt line; with an answer, the answer too.
std::string mizelloMenu();
std::string mizelloMenu(const std::string& answer);
std::string mizelloDiskMenu(const std::string& answer);
std::string mizelloFilePrompt(const std::string& title);
std::string mizelloRetrievePrompt(const std::string& title);

}  // namespace poem::testing
