#include "testing/mizello_screens.hpp"

#include "testing/dialogue.hpp"

namespace poem::testing::mizello {

std::string editorMenu() {
  return "\f" + blank(3) + lines({"            LINE EDITOR "}) + blank(2) +
         lines({"     A--Show the Poem", "     B--Rewrite a Line", "     C--Save on Disk",
                "     D--Print Hard Copy", "     E--Run Program Again", "     F--Main Menu"}) +
         blank(2) + lines({"  Which would you like?", "   <Select a letter, please.>"});
}

std::string editorMenu(const std::string& answer) { return editorMenu() + lines({answer}); }

std::string diskMenu(const std::string& answer) {
  return "\f" + lines({"          DISK MENU"}) + blank(1) +
         lines({"     A--File Poem on Disk", "     B--Retrieve Poem from Disk",
                "     C--Catalog Disk"}) +
         blank(1) + lines({" Please select a letter", answer});
}

std::string filePrompt(const std::string& title) {
  return "\f" + blank(4) +
         lines({"TITLE your poem, please", "(FILENAME--up to 6 consecutive letters)", title});
}

std::string retrievePrompt(const std::string& title) {
  return "\f" + blank(6) +
         lines({"What is the haiku's TITLE? (If you don't remember, enter 'H').",
                "FILENAME (Do NOT add the suffix '.POM'!)"}) +
         blank(1) + lines({title});
}

}  // namespace poem::testing::mizello
