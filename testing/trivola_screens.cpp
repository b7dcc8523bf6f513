#include "testing/trivola_screens.hpp"

#include "testing/dialogue.hpp"

namespace poem::testing::trivola {

const std::string kPause = "       <Press RETURN to continue.>";
const std::string kSamplePause = "        <Press RETURN to continue>";
const std::string kWidePause = "          <Press RETURN to continue.>";
const std::string kGoodbye = "GOODBYE FOR NOW!\n";

std::string editorMenu(const std::string& answer) {
  return blank(1) + lines({"          LINE EDITOR"}) + blank(2) +
         lines({"     A--Show the Poem", "     B--Rewrite a Line", "     C--Save on Disk",
                "     D--Print Hard Copy", "     E--Run Program Again", "     F--Main Menu",
                "     Q--Quit"}) +
         blank(2) + lines({"  Which would you like?", "  <Select a letter, please.>", answer});
}

std::string numbered(const std::vector<std::string>& eleven) {
  const char* const labels[] = {" 1--", " 2--", " 3--", " 4--", " 5--", " 6--",
                                " 7--", " 8--", " 9--", "10--", "11--"};
  std::string out;
  for (std::size_t i = 0; i < eleven.size(); ++i) out += labels[i] + eleven[i] + "\n";
  return out;
}

std::string showPoem(const std::vector<std::string>& eleven) {
  return blank(2) + numbered(eleven) + lines({kPause, ""});
}

std::string quit(const std::string& answer) {
  return blank(1) + lines({"    ARE YOU SURE YOU WANT TO QUIT (Y/N)", answer});
}

std::string lineChoice(const std::vector<std::string>& before, const std::string& number) {
  return blank(1) + lines({"SELECT LINE TO CHANGE--"}) + blank(1) + numbered(before) + blank(2) +
         lines({"Which line do you wish to change", number});
}

std::string confirmLine(const std::string& number, const std::string& answer) {
  return blank(1) + lines({"Change Line No. " + number + " (Y/N)?"}) + blank(1) + lines({answer});
}

std::string newLine(const std::string* oldText, const std::string& text,
                    const std::vector<std::string>& after) {
  std::string out = blank(1);
  if (oldText != nullptr) out += lines({*oldText}) + blank(1);
  out += blank(2) + lines({"What is your new line"}) + blank(1) + lines({text}) + blank(1);
  for (const std::string& line : after) out += line + "\n";
  return out + lines({kPause, ""});
}

std::string diskMenu(const std::string& answer) {
  return blank(1) + lines({"          DISK MENU "}) + blank(1) +
         lines({"     A--File Poem on Disk", "     B--Retrieve Poem from Disk",
                "     C--Get Disk Catalog", "Please select a letter"}) +
         blank(1) + lines({answer});
}

std::string filePrompt(const std::string& title) {
  return blank(1) + lines({"TITLE your poem, please (up to 6 consecutive letters)"}) + blank(1) +
         lines({"      (FILENAME)"}) + blank(1) + lines({title});
}

std::string retrievePrompt(const std::string& title) {
  return blank(1) +
         lines({"What is the poem's TITLE? (If you don't remember, enter 'H'.)",
                "       FILENAME (Do NOT enter the suffix '.POM'!)"}) +
         blank(1) + lines({title});
}

std::string catalogHeading() {
  return blank(1) +
         lines({"Be sure to remember your title from files marked '.POM' in this Catalog------"}) +
         blank(3) + lines({kPause, ""}) + blank(1);
}

}  // namespace poem::testing::trivola
