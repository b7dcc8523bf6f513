// SPDX-License-Identifier: GPL-3.0-or-later
#include "trivola/trivola_workbench.hpp"

#include <gtest/gtest.h>

#include "testing/trivola_screens.hpp"
#include "testing/workbench_cases.hpp"

namespace poem {
namespace {

using testing::arm;
using testing::Bench;
using testing::blank;
using testing::FailureCase;
using testing::kEditorEndOfInputScripts;
using testing::kWorkbenchFailures;
using testing::lines;
using testing::poemBytes;
using namespace testing::trivola;

// Builds a new vector on each call, so a test can change one element of its own copy and compare
// it with the poem.
std::vector<std::string> elevenLines() {
  return {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven"};
}

// The script holds one answer per line. "AB", "A " with its trailing blank and the empty answer
// each bring the menu back, since an answer must match a letter as a whole. Lower-case "a" does
// list the poem; the empty answer after it ends the pause, and "E" leaves with RunAgain.
TEST(TrivolaEditor, ShowsThePoemAndIgnoresAnswersOutsideTheMenu) {
  Bench b(trivolaWorkbench(), "AB\nA \n\na\n\nE\n");
  EXPECT_EQ(b.workbench.openEditor(elevenLines()), EditorExit::RunAgain);
  std::string listing = lines({" 1--one", " 2--two", " 3--three", " 4--four", " 5--five", " 6--six",
                               " 7--seven", " 8--eight", " 9--nine", "10--ten", "11--eleven"});
  EXPECT_EQ(b.platform.transcript(), editorMenu("AB") + editorMenu("A ") + editorMenu("") +
                                         editorMenu("a") + blank(2) + listing +
                                         lines({kPause, ""}) + editorMenu("E"));
}

// Calls editorMenu() directly, without openEditor(), so the poem still has its eleven empty lines
// and the listing shows bare labels.
TEST(TrivolaEditor, EmptyPoemListsTheLabelsAlone) {
  Bench b(trivolaWorkbench(), "A\n\nE\n");
  b.workbench.editorMenu();
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("A") + blank(2) +
                lines({" 1--", " 2--", " 3--", " 4--", " 5--", " 6--", " 7--", " 8--", " 9--",
                       "10--", "11--", kPause, ""}) +
                editorMenu("E"));
}

// Asks to quit three times. "N" and "YES" both lead back to the menu, because the full word is not
// taken for the letter; "y" says goodbye and returns Ended.
TEST(TrivolaEditor, QuitNeedsAYesAndSaysGoodbye) {
  Bench b(trivolaWorkbench(), "Q\nN\nq\nYES\nq\ny\n");
  EXPECT_EQ(b.workbench.editorMenu(), EditorExit::Ended);
  const std::string question = blank(1) + lines({"    ARE YOU SURE YOU WANT TO QUIT (Y/N)"});
  EXPECT_EQ(b.platform.transcript(), editorMenu("Q") + question + lines({"N"}) +
                                         editorMenu("q") + question + lines({"YES"}) +
                                         editorMenu("q") + question +
                                         lines({"y", "GOODBYE FOR NOW!"}));
}

// Here "yes" makes the confirmation appear again instead of ending the dialogue, unlike the quit
// question. After "Y" the old line is shown, then the new one is read whole, comma and quotes
// included. The closing listing carries no labels, while the one for choosing a line does.
TEST(TrivolaEditor, RewritesOneLine) {
  Bench b(trivolaWorkbench(), "B\n3\nyes\nY\nthree, \"new\"\n\nE\n");
  b.workbench.openEditor(elevenLines());
  std::vector<std::string> expected = elevenLines();
  expected[2] = "three, \"new\"";
  EXPECT_EQ(b.poem.lines(), expected);
  const std::string numbered =
      lines({" 1--one", " 2--two", " 3--three", " 4--four", " 5--five", " 6--six", " 7--seven",
             " 8--eight", " 9--nine", "10--ten", "11--eleven"});
  const std::string confirmation = blank(1) + lines({"Change Line No. 3 (Y/N)?"}) + blank(1);
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("B") + blank(1) + lines({"SELECT LINE TO CHANGE--"}) + blank(1) + numbered +
                blank(2) + lines({"Which line do you wish to change", "3"}) + confirmation +
                lines({"yes"}) + confirmation + lines({"Y"}) + blank(1) + lines({"three"}) +
                blank(1) + blank(2) + lines({"What is your new line"}) + blank(1) +
                lines({"three, \"new\""}) + blank(1) +
                lines({"one", "two", "three, \"new\"", "four", "five", "six", "seven", "eight",
                       "nine", "ten", "eleven", kPause, ""}) +
                editorMenu("E"));
}

// Covers one past the end, zero, a fraction, a negative number and text that is no number. None is
// refused when typed: the confirmation and the new-line prompt still follow, so the script must
// supply "y" and a text, which is then dropped.
TEST(TrivolaEditor, LineNumbersThatSelectNoLineChangeNothing) {
  for (const char* number : {"12", "0", "2.5", "-1", "abc"}) {
    Bench b(trivolaWorkbench(), std::string("B\n") + number + "\ny\nlost\n\nE\n");
    b.workbench.openEditor(elevenLines());
    EXPECT_EQ(b.poem.lines(), elevenLines()) << "line number " << number;
    const std::string transcript = b.platform.transcript();
    EXPECT_NE(transcript.find("What is your new line\n\nlost\n\none\n"), std::string::npos)
        << "line number " << number;
  }
}

// The editor menu must come straight after the "n", so neither the old line nor the new-line
// prompt may appear in between.
TEST(TrivolaEditor, NoAtTheConfirmationLeavesThePoem) {
  Bench b(trivolaWorkbench(), "B\n2\nn\nE\n");
  b.workbench.openEditor(elevenLines());
  EXPECT_EQ(b.poem.lines(), elevenLines());
  EXPECT_TRUE(b.platform.transcript().ends_with(
      blank(1) + lines({"Change Line No. 2 (Y/N)?"}) + blank(1) + lines({"n"}) + editorMenu("E")));
}

TEST(TrivolaEditor, EmptyNewLineEmptiesTheLine) {
  Bench b(trivolaWorkbench(), "B\n11\nY\n\n\nE\n");
  b.workbench.openEditor(elevenLines());
  EXPECT_EQ(b.poem.line(11), "");
}

// "D" and "Q" are choices of the editor menu but not of the disk menu, so they and the empty
// answer show the disk menu again. An empty title repeats the title prompt, and filing under "H"
// goes back to the editor menu, not the disk menu.
TEST(TrivolaDisk, FilesUnderATitleAfterAnEmptyOne) {
  Bench b(trivolaWorkbench(), "C\nD\nQ\n\nA\n\nH\nE\n");
  b.workbench.openEditor(elevenLines());
  EXPECT_EQ(b.platform.directory.files.at("H.POM"),
            poemBytes({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                       "ten", "eleven"}));
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("C") + diskMenu("D") + diskMenu("Q") + diskMenu("") +
                diskMenu("A") + filePrompt("") + filePrompt("H") +
                editorMenu("E"));
}

TEST(TrivolaDisk, FilingTwiceLeavesTheSecondPoemAndKeepsTheFirst) {
  Bench b(trivolaWorkbench(), "C\na\nmine\nB\n1\ny\nfirst\n\nc\nA\nmine\nE\n");
  b.workbench.openEditor(elevenLines());
  std::vector<std::string> expected = elevenLines();
  expected[0] = "first";
  std::string bytes;
  for (const std::string& line : expected) bytes += line + "\r\n";
  std::string first;
  for (const std::string& line : elevenLines()) first += line + "\r\n";
  EXPECT_EQ(b.platform.directory.files.at("mine.POM"), bytes);
  EXPECT_EQ(b.platform.directory.files.at("mine.POM~"), first);
  EXPECT_EQ(b.platform.directory.files.size(), 2u);
}

// After an empty title and then "old", the screen shows just blank lines and the pause, not the
// poem. The later "A" lists it and so proves that it was read.
TEST(TrivolaDisk, RetrievesAPoemAndShowsItOnlyWhenAsked) {
  Bench b(trivolaWorkbench(), "C\nb\n\nold\n\nA\n\nE\n");
  // Eleven lines and a twelfth behind them: the extra line must neither show up nor make retrieval
  // fail. Leading blanks, quotes and the empty second line have to survive.
  b.platform.directory.files["old.POM"] =
      poemBytes({"  a, \"b\"", "", "c", "d", "e", "f", "g", "h", "i", "j", "k"}) + "ignored\r\n";
  b.workbench.editorMenu();
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("C") + diskMenu("b") + retrievePrompt("") +
                retrievePrompt("old") + blank(2) + lines({kPause, ""}) +
                editorMenu("A") + blank(2) +
                lines({" 1--  a, \"b\"", " 2--", " 3--c", " 4--d", " 5--e", " 6--f", " 7--g",
                       " 8--h", " 9--i", "10--j", "11--k", kPause, ""}) +
                editorMenu("E"));
}

// Either case of the help letter shows the catalog in place of a retrieval. The script's two empty
// answers serve the two pauses, one before the names and one after, and the editor menu follows.
TEST(TrivolaDisk, HelpAtRetrievalShowsTheCatalogThenTheMenu) {
  for (const char* help : {"H", "h"}) {
    Bench b(trivolaWorkbench(), std::string("C\nB\n") + help + "\n\n\nE\n");
    // Given out of order, so that the sorting shows. The lower-case suffix, the missing dot and
    // the endings behind ".POM" keep four names out; ".POM" itself stays in and sorts first, as a
    // dot comes before the letters.
    b.platform.directory.files = {{"b.POM", ""}, {"a.POM", ""}, {"c.pom", ""}, {"POM", ""},
                                  {"d.POMX", ""}, {"x.POM.bak", ""}, {".POM", ""}};
    b.workbench.editorMenu();
    EXPECT_EQ(b.platform.transcript(),
              editorMenu("C") + diskMenu("B") + retrievePrompt(help) + blank(1) +
                  lines({"Be sure to remember your title from files marked '.POM' in this "
                         "Catalog------"}) +
                  blank(3) + lines({kPause, ""}) + blank(1) +
                  lines({".POM", "a.POM", "b.POM"}) + blank(1) + lines({kPause, ""}) +
                  editorMenu("E"))
        << "help answer " << help;
  }
}

// With no files at all, the message stands where the names would be, and the pause still follows.
TEST(TrivolaDisk, EmptyCatalogSaysSo) {
  Bench b(trivolaWorkbench(), "C\nC\n\n\nE\n");
  b.workbench.editorMenu();
  EXPECT_NE(b.platform.transcript().find(blank(1) + lines({"There are no poem files here."}) +
                                         blank(1) + lines({kPause})),
            std::string::npos);
}

// The empty fifth line must be sent as well, so that the paper keeps all eleven lines in place.
// What goes to the printer has no labels, and the printer is closed exactly once.
TEST(HardCopy, TrivolaSendsElevenLinesBelowTheMenu) {
  Bench b(trivolaWorkbench(), "D\n\nE\n");
  std::vector<std::string> poem = elevenLines();
  poem[4] = "";
  b.workbench.openEditor(poem);
  EXPECT_EQ(b.platform.printer.received,
            poemBytes({"one", "two", "three", "four", "", "six", "seven", "eight", "nine", "ten",
                       "eleven"}));
  EXPECT_EQ(b.platform.printer.closed, 1);
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("D") + blank(2) + blank(1) + lines({kPause, ""}) + editorMenu("E"));
}

// Choosing "F" starts MENU and returns Ended, as quitting does, but with no question and no
// goodbye: the transcript stops at the editor menu.
TEST(MainMenu, TrivolaStartsMenuWithNothingPrinted) {
  Bench b(trivolaWorkbench(), "F\n");
  EXPECT_EQ(b.workbench.editorMenu(), EditorExit::Ended);
  EXPECT_EQ(b.platform.starter.started, std::vector<std::string>{"MENU"});
  EXPECT_EQ(b.platform.transcript(), editorMenu("F"));
}

// Each failure must come back as the return value Failed, not as an exception, with the files
// unchanged and nothing received by the printer.
TEST(Failures, TrivolaLeavesTheWorkbenchForItsErrorExit) {
  for (const FailureCase& c : kWorkbenchFailures) {
    Bench b(trivolaWorkbench(), c.script);
    arm(b, c);
    // Copied after arm(), so whatever the case sets up counts as the starting state.
    const auto before = b.platform.directory.files;
    EXPECT_EQ(b.workbench.editorMenu(), EditorExit::Failed) << c.name;
    EXPECT_EQ(b.platform.directory.files, before) << c.name;
    EXPECT_EQ(b.platform.printer.received, "") << c.name;
  }
}

// Running out of input is not a kind of EditorExit: it leaves editorMenu() as an EndOfInput
// exception, which the caller has to handle.
TEST(TrivolaEditor, EndOfInputLeavesTheEditor) {
  for (const std::string& script : kEditorEndOfInputScripts) {
    Bench b(trivolaWorkbench(), script);
    EXPECT_THROW(b.workbench.editorMenu(), EndOfInput) << "script " << script;
  }
}

}  // namespace
}  // namespace poem
