// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/mizello_workbench.hpp"

#include <gtest/gtest.h>

#include "testing/mizello_screens.hpp"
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
using namespace testing::mizello;

// Runs mizello's workbench on scripted input and compares the poem, the directory, the printer and
// the transcript with what is expected. A Bench takes the settings and the typed lines; poems and
// files are put in place before the editor starts. The script must answer every prompt, with an
// empty line for each pause, and end by leaving the editor, since running out of input throws
// EndOfInput. The transcript holds the typed answers too, and a form feed in it marks a cleared
// screen.
TEST(MizelloEditor, MenuClearsAndHasNoQuit) {
  // Q and q only bring the menu back; a lists the poem, the empty line answers its pause, and e
  // leaves.
  Bench b(mizelloWorkbench(), "Q\nq\na\n\ne\n");
  EXPECT_EQ(b.workbench.openEditor({"OLD POND", "a frog jumps in", ""}), EditorExit::RunAgain);
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("Q") + editorMenu("q") + editorMenu("a") + "\f" + blank(6) +
                lines({"1--OLD POND", "2--a frog jumps in", "3--"}) + blank(3) +
                lines({kWorkbenchPause, ""}) + editorMenu("e"));
}

TEST(MizelloEditor, LineChoiceOutsideOneToThreeAsksAgain) {
  // 4 and 0 ask again, but 2.5 lies within 1 to 3 and is accepted. It matches no line, so no old
  // text is shown above the prompt and "dropped" changes nothing. The second round picks 2, shows
  // "b" and replaces it with an empty line, which counts as a new text; the next empty line
  // answers the pause.
  Bench b(mizelloWorkbench(), "B\n4\n0\n2.5\ny\ndropped\n\nB\n2\nY\n\n\nE\n");
  b.workbench.openEditor({"a", "b", "c"});
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"a", "", "c"}));
  const std::string select = "\f" + lines({"SELECT LINE TO CHANGE--"}) + blank(1) +
                             lines({"1--a", "2--b", "3--c"}) + blank(2) +
                             lines({"Which line do you wish to change"});
  const std::string afterSecond = lines({"1--a", "2--b", "3--c"});
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("B") + select + lines({"4"}) + select + lines({"0"}) + select +
                lines({"2.5"}) + blank(1) + lines({"Change Line No. 2.5 (Y/N)?"}) + blank(1) +
                lines({"y"}) + "\f" + blank(2) + lines({"What is your new line?"}) + blank(1) +
                lines({"dropped"}) + "\f" + lines({"a", "b", "c"}) + blank(3) +
                lines({kWorkbenchPause, ""}) + editorMenu("B") + select + lines({"2"}) + blank(1) +
                lines({"Change Line No. 2 (Y/N)?"}) + blank(1) + lines({"Y"}) + "\f" +
                lines({"b"}) + blank(1) + blank(2) + lines({"What is your new line?"}) + blank(1) +
                lines({""}) + "\f" + lines({"a", "", "c"}) + blank(3) +
                lines({kWorkbenchPause, ""}) + editorMenu("E"));
}

TEST(BothEditors, OpenEditorReplacesEveryLineAndKeepsItsOwnCopy) {
  // One E for each of the two openEditor calls.
  Bench b(mizelloWorkbench(), "E\nE\n");
  std::vector<std::string> handed = {"x", "y", "z"};
  b.workbench.openEditor(handed);
  // If the poem still referred to the caller's vector, this change would show in the next check.
  handed[0] = "changed by the caller";
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"x", "y", "z"}));
  b.workbench.openEditor({"p", "q", "r"});
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"p", "q", "r"}));
}

TEST(MizelloDisk, FilesRetrievesAndListsOnClearedScreens) {
  // D and H are no choices of the disk menu and show it again, and an empty title asks for the
  // title again. The catalog comes before the filing, so it lists only h.POM. The small h is taken
  // as a file name, unlike the capital H of the next test.
  Bench b(mizelloWorkbench(), "C\nD\nc\n\n\nC\nA\n\nhaiku\nC\nH\nB\nh\n\nE\n");
  b.poem.replaceAll({"A", "B", "C"});
  b.platform.directory.files["h.POM"] = poemBytes({"l1", "l2", "l3"});
  b.workbench.editorMenu();
  // The poem was filed before h.POM was read over it, so the file holds A, B, C while the editor
  // ends with l1, l2, l3.
  EXPECT_EQ(b.platform.directory.files.at("haiku.POM"), poemBytes({"A", "B", "C"}));
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"l1", "l2", "l3"}));
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("C") + diskMenu("D") + diskMenu("c") + "\f" +
                lines({"Be sure to remember your title from files marked '.POM' in this "
                       "Catalog----"}) +
                blank(3) + lines({kWorkbenchPause, ""}) + blank(1) + lines({"h.POM"}) + blank(1) +
                lines({kWorkbenchPause, ""}) + editorMenu("C") + diskMenu("A") +
                filePrompt("") + filePrompt("haiku") + blank(1) + blank(1) +
                editorMenu("C") + diskMenu("H") + diskMenu("B") +
                retrievePrompt("h") + blank(1) + blank(2) + lines({kWorkbenchPause, ""}) +
                editorMenu("E"));
}

TEST(MizelloDisk, CapitalHAtRetrievalGoesBackToTheDiskMenu) {
  // After H the disk menu takes X and C directly, with no pause between. An empty catalog still
  // pauses twice, hence the two empty lines.
  Bench b(mizelloWorkbench(), "C\nB\nH\nX\nC\n\n\nE\n");
  b.workbench.editorMenu();
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("C") + diskMenu("B") + retrievePrompt("H") +
                diskMenu("X") + diskMenu("C") + "\f" +
                lines({"Be sure to remember your title from files marked '.POM' in this "
                       "Catalog----"}) +
                blank(3) + lines({kWorkbenchPause, ""}) + blank(1) +
                lines({"There are no poem files here."}) + blank(1) +
                lines({kWorkbenchPause, ""}) + editorMenu("E"));
}

TEST(MizelloDisk, ReadsTheFirstThreeLinesOfALongerPoem) {
  Bench b(mizelloWorkbench(), "C\nB\nlong\n\nE\n");
  b.platform.directory.files["long.POM"] =
      poemBytes({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                 "eleven"});
  b.workbench.editorMenu();
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(HardCopy, MizelloSendsThreeLinesAndPausesOnAClearedScreen) {
  Bench b(mizelloWorkbench(), "d\n\nE\n");
  // Empty lines at either end must still reach the printer, so that three lines are sent.
  b.workbench.openEditor({"", "b", ""});
  EXPECT_EQ(b.platform.printer.received, poemBytes({"", "b", ""}));
  EXPECT_EQ(b.platform.transcript(),
            editorMenu("d") + blank(2) + "\f" + lines({kWorkbenchPause, ""}) + editorMenu("E"));
}

TEST(MainMenu, MizelloPrintsTwoEmptyLinesFirst) {
  // The script needs no E, because f itself leaves the editor and starts MENU.
  Bench b(mizelloWorkbench(), "f\n");
  EXPECT_EQ(b.workbench.editorMenu(), EditorExit::Ended);
  EXPECT_EQ(b.platform.starter.started, std::vector<std::string>{"MENU"});
  EXPECT_EQ(b.platform.transcript(), editorMenu("f") + blank(2));
}

TEST(Failures, MizelloReportsPausesAndShowsTheMenuWithThePoemUnchanged) {
  for (const FailureCase& c : kWorkbenchFailures) {
    // The case's own script leads to the failure; the added empty line answers the pause after the
    // report, and E leaves.
    Bench b(mizelloWorkbench(), std::string(c.script) + "\nE\n");
    arm(b, c);
    // Taken after arm, so that only changes made by the editor itself can differ.
    const auto before = b.platform.directory.files;
    EXPECT_EQ(b.workbench.openEditor({"mine 1", "mine 2", "mine 3"}), EditorExit::RunAgain)
        << c.name;
    EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"mine 1", "mine 2", "mine 3"})) << c.name;
    EXPECT_EQ(b.platform.directory.files, before) << c.name;
    // Only the end is compared, so the screens that lead to each failure do not matter.
    EXPECT_TRUE(b.platform.transcript().ends_with(
        lines({c.report, kWorkbenchPause, ""}) + editorMenu("E")))
        << c.name << "\n" << b.platform.transcript();
  }
}

TEST(Failures, RefusedTitlesNeverReachTheDirectory) {
  for (const char* title : {"../x", "a/b", "/tmp/x", ".", "..", "x\\0y"}) {
    std::string t = title;
    // A C string ends at its first zero byte, so the list holds a spelled-out marker, swapped here
    // for the real three bytes with their length given.
    if (t == "x\\0y") t = std::string("x\0y", 3);
    // Each title is tried for filing and then for retrieving, with an empty line for the pause
    // after each refusal.
    Bench b(mizelloWorkbench(), "C\nA\n" + t + "\n\nC\nB\n" + t + "\n\nE\n");
    b.workbench.editorMenu();
    EXPECT_TRUE(b.platform.directory.log.empty()) << title;
  }
}

TEST(MizelloEditor, EndOfInputLeavesTheEditor) {
  for (const std::string& script : kEditorEndOfInputScripts) {
    // Each script runs out while the editor still wants an answer, and the exception must pass
    // through editorMenu.
    Bench b(mizelloWorkbench(), script);
    EXPECT_THROW(b.workbench.editorMenu(), EndOfInput) << "script " << script;
  }
}

}  // namespace
}  // namespace poem
