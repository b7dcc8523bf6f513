// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/trivola_screens.hpp"

#include "testing/dialogue.hpp"
#include "trivola/trivola.hpp"

namespace poem::testing::trivola {

namespace {

// Builds the text a transcript of trivola shows, screen by screen, for tests to join in the order
// the program prints it. Each function returns its piece as a string and keeps nothing between
// calls; a typed answer is passed in and placed after its prompt. A piece that opens with "\f"
// starts a new screen, and one without it carries on the current screen. Poems shown as verse pass
// through stanzaRows, which sets the gaps between stanzas, while the editor's listings come from
// numbered and plain, without gaps.
std::string pad(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Rows 1 to 11 as the stanzas show them: 3, 3, 3 and 2 rows, an empty row after each of the
// first three stanzas.
std::string stanzaRows(const std::vector<std::string>& r) {
  // The indices are fixed and unchecked, so `r` must hold at least eleven rows. Nothing follows
  // row 11, so callers add their own spacing below the poem.
  return lines({r[0], r[1], r[2], "", r[3], r[4], r[5], "", r[6], r[7], r[8], "", r[9], r[10]});
}

// Returns a fresh copy on each call, so demonstrationLines can shorten a line without touching
// poem::sampleLines.
std::vector<std::string> sample() {
  return std::vector<std::string>(poem::sampleLines.begin(), poem::sampleLines.end());
}

}  // namespace


// The padding of the last two rows is fitted to these words, so that their closing words stand
// under the others at offset 32: 12 + 5 for "birds" + 15 = 32, and 12 + 8 for "sunlight" + 12 =
// 32. A changed word needs its padding changed too. The vector is filled during start-up, so a
// namespace-scope constant in another file cannot count on it being ready.
const std::vector<std::string> kEndWordRows = {
    pad(32) + "sunlight", pad(32) + "do", pad(32) + "birds",    pad(32) + "birds",
    pad(32) + "sunlight", pad(32) + "do", pad(32) + "do",       pad(32) + "birds",
    pad(32) + "sunlight", pad(12) + "birds" + pad(15) + "do",  pad(12) + "sunlight" + pad(12) + "X",
};

std::string titleScreen() {
  return "\f" + blank(10) + lines({pad(32) + "TRIVOLA"}) + blank(2) +
         lines({pad(18) + "A Quillmere Software Verse Program"}) + blank(3);
}

std::string instructionsQuestion(const std::string& answer) {
  return lines({"    Do you want instructions (Y/N)?", answer});
}

// Only the answer to the last prompt can vary; all that comes before it is fixed by the stored
// transcript.
std::string instructionScreens1to4(const std::string& answerAt4) {
  return transcriptFile("trivola_instructions.txt") + lines({answerAt4});
}

std::string instructionScreen5(const std::string& answer) {
  return "\f" +
         lines({"", "You can see that it is very important to choose three good, vivid words! ", "",
                "NOTE also that a trivola takes time: you will need about 30 minutes to write", "",
                "one.", "", "", "          READY TO START?", "", "", kPause, answer});
}

std::string sampleIntroduction(const std::string& answer) {
  return "\f" +
         lines({"", "The following poem (entitled 'Birds in Sunlight') will be your sample.", "", "",
                "", "", kPause, answer});
}

std::string samplePoemScreen(const std::string& answer) {
  return "\f" + lines({"", "              BIRDS IN SUNLIGHT", ""}) + stanzaRows(sample()) +
         lines({"", "", kSamplePause, answer});
}

std::string announcement(const std::string& answer) {
  return "\f" +
         lines({"   As you move through the next few screens, you will see how the sample poem",
                "was built--step by step.", "", kPause, answer});
}

std::string endWordScreen(const std::string& answer) {
  return "\f" + lines({""}) + stanzaRows(kEndWordRows) + lines({"", "", kWidePause, answer});
}

std::vector<std::string> demonstrationLines() {
  std::vector<std::string> shown = sample();
  // Drops the last character whatever it is, so the sample's third line must go on ending in its
  // comma, or a letter would be lost.
  shown[2].pop_back();
  return shown;
}

// Starts from the end-word rows and overwrites the first k with full lines: k = 1 replaces row 1
// alone, k = 11 leaves no end-word row. The loop does not check k, and a value above 11 would run
// past both vectors.
std::string buildUpScreen(int k, const std::string& answer) {
  std::vector<std::string> rows = kEndWordRows;
  const std::vector<std::string> written = demonstrationLines();
  for (std::size_t i = 0; i < static_cast<std::size_t>(k); ++i) rows[i] = written[i];
  return "\f" + lines({""}) + stanzaRows(rows) + lines({"", "<RETURN>" + answer});
}

// The waits add up to the length of kSampleRoadScript: four opening screens, eleven build-up
// screens and the sample poem again, 4 + 11 + 1 = 16. A screen added or removed here needs that
// script changed as well.
std::string sampleRoad() {
  std::string out = sampleIntroduction() + samplePoemScreen() + announcement() + endWordScreen();
  for (int k = 1; k <= 11; ++k) out += buildUpScreen(k);
  return out + samplePoemScreen();
}

// Unlike kEndWordRows, the gaps in the last two rows are fixed at 10, so their second column moves
// with the word before it. After "light" it starts at offset 10 + 5 + 10 = 25, level with the rows
// above; a longer word pushes it further right.
std::vector<std::string> patternLines(const Words& w) {
  const std::string wide = pad(25);
  return {wide + w.w1, wide + w.w2, wide + w.w3, wide + w.w3, wide + w.w1, wide + w.w2,
          wide + w.w2, wide + w.w3, wide + w.w1, pad(10) + w.w3 + pad(10) + w.w2,
          pad(10) + w.w1 + pad(10) + " X "};
}

// The prompt is added outside lines() because the answer stands on the same row; wordPrompts
// continues that row with w1.
std::string firstWordPrompt() {
  return "\f" + lines({"", "Now it's time for you to select your three words.", ""}) +
         "What's your first word?   ";
}

std::string wordPrompts(const Words& w) {
  return firstWordPrompt() + lines({w.w1, "What's your second word?  " + w.w2,
                                    "What's your third word?   " + w.w3, "", "", "", kWidePause, ""});
}

std::string patternScreen(const Words& w) { return "\f" + lines({""}) + stanzaRows(patternLines(w)); }

// The rhyme is with w2 because that word closes row 10 of the pattern, just above the X that
// closes row 11.
std::string wordsQuestion(const Words& w, const std::string& answer) {
  return lines({"", "", "   Are these words okay (Y/N)?", "", "",
                "(The 'X' will be a word that rhymes with '" + w.w2 + "'--you'll choose it later.)",
                "", "", "", answer});
}

// The third entry's narrower indent and its trailing " : ?" belong to the expected text; evening
// them out would change what is compared.
std::string changeList(const Words& w, const std::string& answer) {
  return lines({"    1--" + w.w1, "    2--" + w.w2, "   3--" + w.w3 + " : ?",
                "Change which one (1/2/3)?   " + answer});
}

// Returns the bare sentence with no line end, so the caller decides what follows it.
std::string reminder(const std::string& word) { return "Be sure to end it with '" + word + ".'"; }

std::string soFar(const std::vector<std::string>& eleven) {
  return blank(3) + stanzaRows(eleven) + blank(1);
}

std::string confirmation(const std::string& answer) {
  return lines({"Is that okay? (Y/N)" + answer});
}

// The first pause belongs to the screen before, so it comes ahead of the "\f"; the second waits
// below the poem.
std::string finishedPoem(const std::vector<std::string>& eleven) {
  return lines({kWidePause, ""}) + "\f" + soFar(eleven) + lines({kWidePause, ""});
}

std::string writeAnother(const std::string& answer) {
  return lines({"", "Would you like to write another (Y/N)", answer});
}

std::string editorMenu(const std::string& answer) {
  return lines({"", "          LINE EDITOR", "", "", "     A--Show the Poem",
                "     B--Rewrite a Line", "     C--Save on Disk", "     D--Print Hard Copy",
                "     E--Run Program Again", "     F--Main Menu", "     Q--Quit", "", "",
                "  Which would you like?", "  <Select a letter, please.>", answer});
}

// Labels are padded to one width so that the lines align. There are eleven of them and the loop
// runs to the size of the vector, so a longer one would read past the labels; a shorter one is
// listed as far as it goes.
std::string numbered(const std::vector<std::string>& eleven) {
  const char* const labels[] = {" 1--", " 2--", " 3--", " 4--", " 5--", " 6--",
                                " 7--", " 8--", " 9--", "10--", "11--"};
  std::string out;
  for (std::size_t i = 0; i < eleven.size(); ++i) out += labels[i] + eleven[i] + "\n";
  return out;
}

std::string plain(const std::vector<std::string>& eleven) {
  std::string out;
  for (const std::string& line : eleven) out += line + "\n";
  return out;
}

std::string showPoem(const std::vector<std::string>& eleven) {
  return blank(2) + numbered(eleven) + lines({kPause, ""});
}

// Nothing here is worked out from `text` or `yes`: they are only echoed, and the caller must pass
// in `after` the poem as it should stand afterwards.
std::string rewrite(const std::vector<std::string>& before, const std::string& number,
                    const std::string& yes, const std::string& text,
                    const std::vector<std::string>& after) {
  std::string out = lines({"", "SELECT LINE TO CHANGE--", ""}) + numbered(before) +
                    lines({"", "", "Which line do you wish to change", number, "",
                           "Change Line No. " + number + " (Y/N)?", "", yes, ""});
  // std::stoi throws when `number` does not begin with a number, so such an answer cannot be
  // described with this function.
  const int n = std::stoi(number);
  // The old line is shown only for a number in range: "11" shows before[10], while "12" leaves
  // this part out and keeps the rest.
  if (n >= 1 && n <= 11) out += lines({before[static_cast<std::size_t>(n - 1)], ""});
  return out + lines({"", "", "What is your new line", "", text, ""}) + plain(after) +
         lines({kPause, ""});
}

std::string quit(const std::string& answer) {
  return lines({"", "    ARE YOU SURE YOU WANT TO QUIT (Y/N)", answer});
}

std::string diskMenu(const std::string& answer) {
  return lines({"", "          DISK MENU ", "", "     A--File Poem on Disk",
                "     B--Retrieve Poem from Disk", "     C--Get Disk Catalog",
                "Please select a letter", "", answer});
}

std::string filePrompt(const std::string& title) {
  return lines({"", "TITLE your poem, please (up to 6 consecutive letters)", "",
                "      (FILENAME)", "", title});
}

std::string retrievePrompt(const std::string& title) {
  return lines({"", "What is the poem's TITLE? (If you don't remember, enter 'H'.)",
                "       FILENAME (Do NOT enter the suffix '.POM'!)", "", title});
}

// After kPause, the first empty string is the RETURN typed there and the second an empty row above
// the listing.
std::string catalogHeading() {
  return lines({"", "Be sure to remember your title from files marked '.POM' in this Catalog------",
                "", "", "", kPause, "", ""});
}

}  // namespace poem::testing::trivola
