/*
 * Runs the two workbench forms, Trivola with eleven lines and Mizello with three, on a fake
 * platform fed with a script of typed lines. Each test builds a Bench, may plant files or failures
 * in its platform, and then calls openEditor, which takes a poem first, or editorMenu, which
 * starts from the poem the bench holds. Afterwards it checks some of the transcript, the poem, and
 * what reached the fake directory, printer and starter. Expected transcripts are joined from
 * helpers that end in the echoed answer, so they read in the order of the dialogue. A script has
 * to answer every question up to the exit, since running out of input throws EndOfInput.
 */
#include "workbench/workbench.hpp"

#include <gtest/gtest.h>

#include "testing/dialogue.hpp"
#include "testing/mizello_screens.hpp"

namespace poem {
namespace {

using testing::blank;
using testing::DirectoryOp;
using testing::FakePlatform;
using testing::lines;
using testing::mizelloDiskMenu;
using testing::mizelloFilePrompt;
using testing::mizelloMenu;
using testing::mizelloRetrievePrompt;
using testing::PrinterOp;

// The two pauses differ only in the full stop before the closing bracket, so a transcript that
// used the other program's text would not match.
const std::string kTrivolaPause = "       <Press RETURN to continue.>";
const std::string kMizelloPause = "       <Press RETURN to continue>";

// The editor menu as each program shows it, followed by the echoed answer.
std::string trivolaMenu(const std::string& answer) {
  // The transcript holds typed answers as well as output, so the answer is the last line here.
  // trivolaMenu("") therefore ends in an empty line, which stands for a bare RETURN.
  return blank(1) + lines({"          LINE EDITOR"}) + blank(2) +
         lines({"     A--Show the Poem", "     B--Rewrite a Line", "     C--Save on Disk",
                "     D--Print Hard Copy", "     E--Run Program Again", "     F--Main Menu",
                "     Q--Quit"}) +
         blank(2) + lines({"  Which would you like?", "  <Select a letter, please.>", answer});
}

// Each text names its own position, so a line that is lost or moved shows up at once in a
// comparison.
std::vector<std::string> elevenLines() {
  return {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven"};
}

// A workbench over a FakePlatform, for one program's form.
struct Bench {
  // The form's line count sizes the poem, and the workbench is given that same poem to work on.
  // That is why a test can fill b.poem before a run or read it afterwards.
  Bench(const WorkbenchForm& form, const std::string& script)
      : platform(script), poem(form.lineCount()), workbench(form, platform.services(), poem) {}

  // Members are constructed in the order declared here, whatever the initialiser list says. The
  // workbench takes the platform's services and the poem, so it has to stay last.
  FakePlatform platform;
  Poem poem;
  Workbench workbench;
};

TEST(TrivolaEditor, ShowsThePoemAndIgnoresAnswersOutsideTheMenu) {
  // The answers are "AB", "A " with a space, a bare RETURN, then "a", a RETURN for the pause, and
  // "E". The first three bring the menu back, so a choice must be exactly one letter, though in
  // either case.
  Bench b(trivolaWorkbench(), "AB\nA \n\na\n\nE\n");
  EXPECT_EQ(b.workbench.openEditor(elevenLines()), EditorExit::RunAgain);
  std::string listing = lines({" 1--one", " 2--two", " 3--three", " 4--four", " 5--five", " 6--six",
                               " 7--seven", " 8--eight", " 9--nine", "10--ten", "11--eleven"});
  // The two empty lines before the listing and none after it agree with the lead {false, 2} and
  // the trailingLines of 0 in scrollingAndLeavingStyle.
  EXPECT_EQ(b.platform.transcript(), trivolaMenu("AB") + trivolaMenu("A ") + trivolaMenu("") +
                                         trivolaMenu("a") + blank(2) + listing +
                                         lines({kTrivolaPause, ""}) + trivolaMenu("E"));
}

TEST(TrivolaEditor, EmptyPoemListsTheLabelsAlone) {
  // No poem is handed over, so the listing shows the lines of a newly built Poem. Empty lines keep
  // their labels and are not skipped.
  Bench b(trivolaWorkbench(), "A\n\nE\n");
  b.workbench.editorMenu();
  EXPECT_EQ(b.platform.transcript(),
            trivolaMenu("A") + blank(2) +
                lines({" 1--", " 2--", " 3--", " 4--", " 5--", " 6--", " 7--", " 8--", " 9--",
                       "10--", "11--", kTrivolaPause, ""}) +
                trivolaMenu("E"));
}

TEST(TrivolaEditor, QuitNeedsAYesAndSaysGoodbye) {
  // N and YES both lead back to the menu; the question is not repeated. Only the third round,
  // answered with a single y, ends the program.
  Bench b(trivolaWorkbench(), "Q\nN\nq\nYES\nq\ny\n");
  EXPECT_EQ(b.workbench.editorMenu(), EditorExit::Ended);
  const std::string question = blank(1) + lines({"    ARE YOU SURE YOU WANT TO QUIT (Y/N)"});
  EXPECT_EQ(b.platform.transcript(), trivolaMenu("Q") + question + lines({"N"}) +
                                         trivolaMenu("q") + question + lines({"YES"}) +
                                         trivolaMenu("q") + question +
                                         lines({"y", "GOODBYE FOR NOW!"}));
}

TEST(TrivolaEditor, RewritesOneLine) {
  // "yes" is no answer to the confirmation, which is asked again until "Y" comes. The new text
  // contains a comma and quotation marks to show that the typed line is taken whole. The empty
  // entry before "E" answers the pause.
  Bench b(trivolaWorkbench(), "B\n3\nyes\nY\nthree, \"new\"\n\nE\n");
  b.workbench.openEditor(elevenLines());
  std::vector<std::string> expected = elevenLines();
  expected[2] = "three, \"new\"";
  EXPECT_EQ(b.poem.lines(), expected);
  const std::string numbered =
      lines({" 1--one", " 2--two", " 3--three", " 4--four", " 5--five", " 6--six", " 7--seven",
             " 8--eight", " 9--nine", "10--ten", "11--eleven"});
  const std::string confirmation = blank(1) + lines({"Change Line No. 3 (Y/N)?"}) + blank(1);
  // The old text, "three", appears before the new one is asked for. The listing after the change
  // has no labels, unlike the one the line was chosen from.
  EXPECT_EQ(b.platform.transcript(),
            trivolaMenu("B") + blank(1) + lines({"SELECT LINE TO CHANGE--"}) + blank(1) + numbered +
                blank(2) + lines({"Which line do you wish to change", "3"}) + confirmation +
                lines({"yes"}) + confirmation + lines({"Y"}) + blank(1) + lines({"three"}) +
                blank(1) + blank(2) + lines({"What is your new line"}) + blank(1) +
                lines({"three, \"new\""}) + blank(1) +
                lines({"one", "two", "three, \"new\"", "four", "five", "six", "seven", "eight",
                       "nine", "ten", "eleven", kTrivolaPause, ""}) +
                trivolaMenu("E"));
}

TEST(TrivolaEditor, LineNumbersThatSelectNoLineChangeNothing) {
  for (const char* number : {"12", "0", "2.5", "-1", "abc"}) {
    // Trivola does not test the range, so even "abc" goes on to the confirmation and to the
    // question for new text. The typed "lost" is then dropped, because no line was selected.
    Bench b(trivolaWorkbench(), std::string("B\n") + number + "\ny\nlost\n\nE\n");
    b.workbench.openEditor(elevenLines());
    EXPECT_EQ(b.poem.lines(), elevenLines()) << "line number " << number;
    const std::string transcript = b.platform.transcript();
    EXPECT_NE(transcript.find("What is your new line\n\nlost\n\none\n"), std::string::npos)
        << "line number " << number;
  }
}

TEST(TrivolaEditor, NoAtTheConfirmationLeavesThePoem) {
  // The script has no RETURN for a pause: after "n" the next answer already goes to the menu. The
  // ending checked below leaves no room for a listing in between.
  Bench b(trivolaWorkbench(), "B\n2\nn\nE\n");
  b.workbench.openEditor(elevenLines());
  EXPECT_EQ(b.poem.lines(), elevenLines());
  EXPECT_TRUE(b.platform.transcript().ends_with(
      blank(1) + lines({"Change Line No. 2 (Y/N)?"}) + blank(1) + lines({"n"}) + trivolaMenu("E")));
}

TEST(TrivolaEditor, EmptyNewLineEmptiesTheLine) {
  // After "Y", the first empty entry is the new text and the second answers the pause. An empty
  // entry replaces the line; it does not mean keep the old one. Line numbers count from 1, so 11
  // is the last.
  Bench b(trivolaWorkbench(), "B\n11\nY\n\n\nE\n");
  b.workbench.openEditor(elevenLines());
  EXPECT_EQ(b.poem.line(11), "");
}

TEST(MizelloEditor, MenuClearsAndHasNoQuit) {
  // Q and q are not choices in this form and just bring the menu back, while lower-case a and e
  // work like their capitals.
  Bench b(mizelloWorkbench(), "Q\nq\na\n\ne\n");
  EXPECT_EQ(b.workbench.openEditor({"OLD POND", "a frog jumps in", ""}), EditorExit::RunAgain);
  // The form feed and six empty lines agree with the show lead {true, 6} of
  // clearingAndReportingStyle, and the three after the listing with its trailingLines. With three
  // lines the labels are one digit wide and need no padding.
  EXPECT_EQ(b.platform.transcript(),
            mizelloMenu("Q") + mizelloMenu("q") + mizelloMenu("a") + "\f" + blank(6) +
                lines({"1--OLD POND", "2--a frog jumps in", "3--"}) + blank(3) +
                lines({kMizelloPause, ""}) + mizelloMenu("e"));
}

TEST(MizelloEditor, LineChoiceOutsideOneToThreeAsksAgain) {
  Bench b(mizelloWorkbench(), "B\n4\n0\n2.5\ny\ndropped\n\nB\n2\nY\n\n\nE\n");
  b.workbench.openEditor({"a", "b", "c"});
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"a", "", "c"}));
  // The form feed is part of this text, so each refused number brings back the whole cleared
  // screen and not just the question.
  const std::string select = "\f" + lines({"SELECT LINE TO CHANGE--"}) + blank(1) +
                             lines({"1--a", "2--b", "3--c"}) + blank(2) +
                             lines({"Which line do you wish to change"});
  const std::string afterSecond = lines({"1--a", "2--b", "3--c"});
  // After 2.5 the new-line screen shows no old text, as no line was selected. After 2 it starts
  // with the old text, "b", and one more empty line.
  EXPECT_EQ(b.platform.transcript(),
            mizelloMenu("B") + select + lines({"4"}) + select + lines({"0"}) + select +
                lines({"2.5"}) + blank(1) + lines({"Change Line No. 2.5 (Y/N)?"}) + blank(1) +
                lines({"y"}) + "\f" + blank(2) + lines({"What is your new line?"}) + blank(1) +
                lines({"dropped"}) + "\f" + lines({"a", "b", "c"}) + blank(3) +
                lines({kMizelloPause, ""}) + mizelloMenu("B") + select + lines({"2"}) + blank(1) +
                lines({"Change Line No. 2 (Y/N)?"}) + blank(1) + lines({"Y"}) + "\f" +
                lines({"b"}) + blank(1) + blank(2) + lines({"What is your new line?"}) + blank(1) +
                lines({""}) + "\f" + lines({"a", "", "c"}) + blank(3) +
                lines({kMizelloPause, ""}) + mizelloMenu("E"));
}

TEST(BothEditors, OpenEditorReplacesEveryLineAndKeepsItsOwnCopy) {
  // One "E" for each of the two openEditor calls; both run on the same workbench.
  Bench b(mizelloWorkbench(), "E\nE\n");
  std::vector<std::string> handed = {"x", "y", "z"};
  b.workbench.openEditor(handed);
  // The poem must hold its own strings, so a change to the caller's vector after the call may not
  // reach it.
  handed[0] = "changed by the caller";
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"x", "y", "z"}));
  b.workbench.openEditor({"p", "q", "r"});
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"p", "q", "r"}));
}

TEST(BothEditors, EndOfInputLeavesTheEditor) {
  for (const WorkbenchForm* form : {&trivolaWorkbench(), &mizelloWorkbench()}) {
    // Each script stops at a question: a menu, a pause, a line number, a confirmation, a new text
    // or a title. Q stops at the quit question in Trivola but at the menu again in Mizello, which
    // ignores it.
    for (const char* script : {"", "A\n", "B\n", "B\n1\n", "B\n1\ny\n", "C\n", "C\nA\n",
                               "C\nB\n", "C\nC\n", "D\n", "Q\n"}) {
      Bench b(*form, script);
      // EndOfInput has to pass through in both forms, even in Mizello, which reports platform
      // failures and stays in the editor.
      EXPECT_THROW(b.workbench.editorMenu(), EndOfInput) << "script " << script;
    }
  }
}

// Disk menu, filing, retrieval and catalog.

std::string trivolaDiskMenu(const std::string& answer) {
  // The heading ends in a space that the comparison needs. The prompt follows choice C directly
  // and an empty line comes before the answer, which agrees with linesBeforePrompt 0 and
  // linesAfterPrompt 1 in the scrolling style.
  return blank(1) + lines({"          DISK MENU "}) + blank(1) +
         lines({"     A--File Poem on Disk", "     B--Retrieve Poem from Disk",
                "     C--Get Disk Catalog", "Please select a letter"}) +
         blank(1) + lines({answer});
}

std::string trivolaFilePrompt(const std::string& title) {
  // The three single empty lines agree with the file lead's count, linesAfterTitleLine and
  // linesAfterNameLine, each 1 in the scrolling style.
  return blank(1) + lines({"TITLE your poem, please (up to 6 consecutive letters)"}) + blank(1) +
         lines({"      (FILENAME)"}) + blank(1) + lines({title});
}

std::string trivolaRetrievePrompt(const std::string& title) {
  return blank(1) +
         lines({"What is the poem's TITLE? (If you don't remember, enter 'H'.)",
                "       FILENAME (Do NOT enter the suffix '.POM'!)"}) +
         blank(1) + lines({title});
}

std::string poemBytes(std::initializer_list<std::string> texts) {
  // Files and printer output share this form: each line, the last included, ends in CR LF. An
  // empty text adds a bare CR LF, so {"", "b", ""} becomes "\r\nb\r\n\r\n".
  std::string bytes;
  for (const std::string& text : texts) bytes += text + "\r\n";
  return bytes;
}

TEST(TrivolaDisk, FilesUnderATitleAfterAnEmptyOne) {
  // D, Q and a bare RETURN each bring the disk menu back, and the empty title is asked for again.
  // "H" is an ordinary title when filing; it means help only at retrieval. No pause follows the
  // filing, so "E" goes straight to the editor menu.
  Bench b(trivolaWorkbench(), "C\nD\nQ\n\nA\n\nH\nE\n");
  b.workbench.openEditor(elevenLines());
  EXPECT_EQ(b.platform.directory.files.at("H.POM"),
            poemBytes({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                       "ten", "eleven"}));
  EXPECT_EQ(b.platform.transcript(),
            trivolaMenu("C") + trivolaDiskMenu("D") + trivolaDiskMenu("Q") + trivolaDiskMenu("") +
                trivolaDiskMenu("A") + trivolaFilePrompt("") + trivolaFilePrompt("H") +
                trivolaMenu("E"));
}

TEST(TrivolaDisk, FilingTwiceKeepsOnlyTheSecondPoem) {
  Bench b(trivolaWorkbench(), "C\na\nmine\nB\n1\ny\nfirst\n\nc\nA\nmine\nE\n");
  b.workbench.openEditor(elevenLines());
  std::vector<std::string> expected = elevenLines();
  expected[0] = "first";
  std::string bytes;
  for (const std::string& line : expected) bytes += line + "\r\n";
  EXPECT_EQ(b.platform.directory.files.at("mine.POM"), bytes);
  // A count of one shows that the second filing replaced the first and left no file under another
  // name behind.
  EXPECT_EQ(b.platform.directory.files.size(), 1u);
}

TEST(TrivolaDisk, RetrievesAPoemAndShowsItOnlyWhenAsked) {
  Bench b(trivolaWorkbench(), "C\nb\n\nold\n\nA\n\nE\n");
  // Twelve lines for an eleven-line poem: the last must be left unread without an error. Leading
  // spaces, the comma, the quotation marks and the empty second line must all survive the reading.
  b.platform.directory.files["old.POM"] =
      poemBytes({"  a, \"b\"", "", "c", "d", "e", "f", "g", "h", "i", "j", "k"}) + "ignored\r\n";
  b.workbench.editorMenu();
  EXPECT_EQ(b.platform.transcript(),
            trivolaMenu("C") + trivolaDiskMenu("b") + trivolaRetrievePrompt("") +
                trivolaRetrievePrompt("old") + blank(2) + lines({kTrivolaPause, ""}) +
                trivolaMenu("A") + blank(2) +
                lines({" 1--  a, \"b\"", " 2--", " 3--c", " 4--d", " 5--e", " 6--f", " 7--g",
                       " 8--h", " 9--i", "10--j", "11--k", kTrivolaPause, ""}) +
                trivolaMenu("E"));
}

TEST(TrivolaDisk, HelpAtRetrievalShowsTheCatalogThenTheMenu) {
  for (const char* help : {"H", "h"}) {
    // Two empty entries follow the help answer because the catalog pauses twice, once after the
    // reminder and once after the names.
    Bench b(trivolaWorkbench(), std::string("C\nB\n") + help + "\n\n\nE\n");
    // Only names ending in exactly ".POM" belong in the catalog, so c.pom, POM, d.POMX and
    // x.POM.bak are left out. The bare .POM counts, and the names come out sorted, not in the
    // order given here.
    b.platform.directory.files = {{"b.POM", ""}, {"a.POM", ""}, {"c.pom", ""}, {"POM", ""},
                                  {"d.POMX", ""}, {"x.POM.bak", ""}, {".POM", ""}};
    b.workbench.editorMenu();
    EXPECT_EQ(b.platform.transcript(),
              trivolaMenu("C") + trivolaDiskMenu("B") + trivolaRetrievePrompt(help) + blank(1) +
                  lines({"Be sure to remember your title from files marked '.POM' in this "
                         "Catalog------"}) +
                  blank(3) + lines({kTrivolaPause, ""}) + blank(1) +
                  lines({".POM", "a.POM", "b.POM"}) + blank(1) + lines({kTrivolaPause, ""}) +
                  trivolaMenu("E"))
        << "help answer " << help;
  }
}

TEST(TrivolaDisk, EmptyCatalogSaysSo) {
  Bench b(trivolaWorkbench(), "C\nC\n\n\nE\n");
  b.workbench.editorMenu();
  // The message stands where the names would be, between the same empty lines, and the second
  // pause still follows.
  EXPECT_NE(b.platform.transcript().find(blank(1) + lines({"There are no poem files here."}) +
                                         blank(1) + lines({kTrivolaPause})),
            std::string::npos);
}

TEST(MizelloDisk, FilesRetrievesAndListsOnClearedScreens) {
  // Three visits to the disk menu: the catalog after an unknown D, a filing after an empty title,
  // and a retrieval after an unknown H. The lower-case h at retrieval is a title in this form, not
  // a call for help.
  Bench b(mizelloWorkbench(), "C\nD\nc\n\n\nC\nA\n\nhaiku\nC\nH\nB\nh\n\nE\n");
  b.poem.replaceAll({"A", "B", "C"});
  // With this file present, taking "h" as a title loads l1 to l3, so the poem shows which way the
  // answer was read.
  b.platform.directory.files["h.POM"] = poemBytes({"l1", "l2", "l3"});
  b.workbench.editorMenu();
  EXPECT_EQ(b.platform.directory.files.at("haiku.POM"), poemBytes({"A", "B", "C"}));
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"l1", "l2", "l3"}));
  EXPECT_EQ(b.platform.transcript(),
            mizelloMenu("C") + mizelloDiskMenu("D") + mizelloDiskMenu("c") + "\f" +
                lines({"Be sure to remember your title from files marked '.POM' in this "
                       "Catalog----"}) +
                blank(3) + lines({kMizelloPause, ""}) + blank(1) + lines({"h.POM"}) + blank(1) +
                lines({kMizelloPause, ""}) + mizelloMenu("C") + mizelloDiskMenu("A") +
                mizelloFilePrompt("") + mizelloFilePrompt("haiku") + blank(1) + blank(1) +
                mizelloMenu("C") + mizelloDiskMenu("H") + mizelloDiskMenu("B") +
                mizelloRetrievePrompt("h") + blank(1) + blank(2) + lines({kMizelloPause, ""}) +
                mizelloMenu("E"));
}

TEST(MizelloDisk, CapitalHAtRetrievalGoesBackToTheDiskMenu) {
  // Capital H brings back the disk menu, where Trivola would show the catalog. X is then ignored
  // and C opens the catalog, which has two pauses.
  Bench b(mizelloWorkbench(), "C\nB\nH\nX\nC\n\n\nE\n");
  b.workbench.editorMenu();
  EXPECT_EQ(b.platform.transcript(),
            mizelloMenu("C") + mizelloDiskMenu("B") + mizelloRetrievePrompt("H") +
                mizelloDiskMenu("X") + mizelloDiskMenu("C") + "\f" +
                lines({"Be sure to remember your title from files marked '.POM' in this "
                       "Catalog----"}) +
                blank(3) + lines({kMizelloPause, ""}) + blank(1) +
                lines({"There are no poem files here."}) + blank(1) +
                lines({kMizelloPause, ""}) + mizelloMenu("E"));
}

TEST(MizelloDisk, ReadsTheFirstThreeLinesOfALongerPoem) {
  Bench b(mizelloWorkbench(), "C\nB\nlong\n\nE\n");
  // A poem filed by the eleven-line form opens in the three-line one, and the rest is ignored. The
  // other way round fails, as the short file case further down shows.
  b.platform.directory.files["long.POM"] =
      poemBytes({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                 "eleven"});
  b.workbench.editorMenu();
  EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"one", "two", "three"}));
}

// Hard copy and the main menu.

TEST(HardCopy, TrivolaSendsElevenLinesBelowTheMenu) {
  Bench b(trivolaWorkbench(), "D\n\nE\n");
  std::vector<std::string> poem = elevenLines();
  // An empty line in the middle must still be printed as a bare CR LF, or the lines after it would
  // move up.
  poem[4] = "";
  b.workbench.openEditor(poem);
  EXPECT_EQ(b.platform.printer.received,
            poemBytes({"one", "two", "three", "four", "", "six", "seven", "eight", "nine", "ten",
                       "eleven"}));
  EXPECT_EQ(b.platform.printer.closed, 1);
  // The single empty line before the pause agrees with afterHardCopy {false, 1}; Mizello has a
  // form feed there instead, from {true, 0}.
  EXPECT_EQ(b.platform.transcript(),
            trivolaMenu("D") + blank(2) + blank(1) + lines({kTrivolaPause, ""}) + trivolaMenu("E"));
}

TEST(HardCopy, MizelloSendsThreeLinesAndPausesOnAClearedScreen) {
  Bench b(mizelloWorkbench(), "d\n\nE\n");
  b.workbench.openEditor({"", "b", ""});
  EXPECT_EQ(b.platform.printer.received, poemBytes({"", "b", ""}));
  EXPECT_EQ(b.platform.transcript(),
            mizelloMenu("d") + blank(2) + "\f" + lines({kMizelloPause, ""}) + mizelloMenu("E"));
}

TEST(MainMenu, TrivolaStartsMenuWithNothingPrinted) {
  // Starting the main menu gives the same exit value as quitting, Ended, and not the RunAgain of
  // choice E.
  Bench b(trivolaWorkbench(), "F\n");
  EXPECT_EQ(b.workbench.editorMenu(), EditorExit::Ended);
  EXPECT_EQ(b.platform.starter.started, std::vector<std::string>{"MENU"});
  EXPECT_EQ(b.platform.transcript(), trivolaMenu("F"));
}

TEST(MainMenu, MizelloPrintsTwoEmptyLinesFirst) {
  Bench b(mizelloWorkbench(), "f\n");
  EXPECT_EQ(b.workbench.editorMenu(), EditorExit::Ended);
  EXPECT_EQ(b.platform.starter.started, std::vector<std::string>{"MENU"});
  // The two empty lines agree with linesBeforeMainMenu, which is 2 in the clearing style and 0 in
  // the other.
  EXPECT_EQ(b.platform.transcript(), mizelloMenu("f") + blank(2));
}

// Failures of the platform.

struct FailureCase {
  const char* name;
  const char* script;  // from the editor menu to the failing operation
  // When this and printerOp are both empty and the menu is not missing, the failure comes from the
  // title typed or the file named in the script.
  std::optional<DirectoryOp> directoryOp;
  std::optional<PrinterOp> printerOp;
  bool menuMissing;
  // Read only by the Mizello test, since Trivola throws and its test looks at the error type
  // alone.
  const char* mizelloMessage;
};

// Scripts stop where the failure occurs, so the Trivola test can use them as they are. The list
// case has one more RETURN because the names are read only after the reminder's pause. Filing goes
// to "kept", which already exists, so a failed attempt that damaged the old file would be noticed.
const FailureCase kFailures[] = {
    {"create", "C\nA\nkept\n", DirectoryOp::Create, {}, false, "That poem could not be filed."},
    {"write", "C\nA\nkept\n", DirectoryOp::Write, {}, false, "That poem could not be filed."},
    {"flush", "C\nA\nkept\n", DirectoryOp::Flush, {}, false, "That poem could not be filed."},
    {"rename", "C\nA\nkept\n", DirectoryOp::Rename, {}, false, "That poem could not be filed."},
    {"refused title", "C\nA\n../kept\n", {}, {}, false, "That poem could not be filed."},
    {"slash in title", "C\nA\na/b\n", {}, {}, false, "That poem could not be filed."},
    {"dot title", "C\nA\n..\n", {}, {}, false, "That poem could not be filed."},
    {"open", "C\nB\nkept\n", DirectoryOp::Open, {}, false, "That poem could not be read."},
    {"read", "C\nB\nkept\n", DirectoryOp::Read, {}, false, "That poem could not be read."},
    {"missing file", "C\nB\nnone\n", {}, {}, false, "That poem could not be found."},
    {"short file", "C\nB\nshort\n", {}, {}, false, "That poem could not be read."},
    {"list", "C\nC\n\n", DirectoryOp::List, {}, false, "The catalog could not be read."},
    {"printer open", "D\n", {}, PrinterOp::Open, false, "The poem could not be printed."},
    {"printer write", "D\n", {}, PrinterOp::Write, false, "The poem could not be printed."},
    {"printer close", "D\n", {}, PrinterOp::Close, false, "The poem could not be printed."},
    {"menu start", "F\n", {}, {}, true, "The main menu could not be started."},
};

void arm(Bench& b, const FailureCase& c) {
  std::string kept;
  // As many lines as the bench's poem holds, so that "kept" is long enough in both forms and the
  // open and read cases fail only through the armed operation. The two lines of short.POM are too
  // few for either form.
  for (std::size_t n = 0; n < b.poem.lineCount(); ++n) kept += "kept\r\n";
  b.platform.directory.files["kept.POM"] = kept;
  b.platform.directory.files["short.POM"] = "s1\r\ns2\r\n";
  b.platform.directory.failAt = c.directoryOp;
  b.platform.printer.failAt = c.printerOp;
  if (c.menuMissing) b.platform.starter.missing.insert("MENU");
}

TEST(Failures, TrivolaLeavesTheWorkbenchWithThePlatformError) {
  for (const FailureCase& c : kFailures) {
    Bench b(trivolaWorkbench(), c.script);
    arm(b, c);
    // Taken after arm has planted its files. The comparison after the run then covers names and
    // contents, so a partly written or left-over file would show.
    const auto before = b.platform.directory.files;
    EXPECT_THROW(b.workbench.editorMenu(), PlatformError) << c.name;
    EXPECT_EQ(b.platform.directory.files, before) << c.name;
    // Holds for the write and close cases too: a print job that fails at any step must leave
    // nothing received.
    EXPECT_EQ(b.platform.printer.received, "") << c.name;
  }
}

TEST(Failures, MizelloReportsPausesAndShowsTheMenuWithThePoemUnchanged) {
  for (const FailureCase& c : kFailures) {
    // The added RETURN answers the pause after the message and "E" leaves the menu that follows
    // it.
    Bench b(mizelloWorkbench(), std::string(c.script) + "\nE\n");
    arm(b, c);
    const auto before = b.platform.directory.files;
    EXPECT_EQ(b.workbench.openEditor({"mine 1", "mine 2", "mine 3"}), EditorExit::RunAgain)
        << c.name;
    // Retrieval must not touch the poem until the whole file has been read: in the short file case
    // s1 and s2 are there to read, yet "mine 1" and "mine 2" have to remain.
    EXPECT_EQ(b.poem.lines(), (std::vector<std::string>{"mine 1", "mine 2", "mine 3"})) << c.name;
    EXPECT_EQ(b.platform.directory.files, before) << c.name;
    EXPECT_TRUE(b.platform.transcript().ends_with(
        lines({c.mizelloMessage, kMizelloPause, ""}) + mizelloMenu("E")))
        << c.name << "\n" << b.platform.transcript();
  }
}

TEST(Failures, RefusedTitlesNeverReachTheDirectory) {
  for (const char* title : {"../x", "a/b", "/tmp/x", ".", "..", "x\\0y"}) {
    // A title held as const char* would end at a NUL byte. The table therefore spells that one
    // with a backslash and a zero, and it is swapped here for a three-character string with a NUL
    // in the middle.
    std::string t = title;
    if (t == "x\\0y") t = std::string("x\0y", 3);
    // Files and then retrieves under the same title, with a RETURN after each for the pause.
    // Mizello is needed because it stays in the editor after the first refusal.
    Bench b(mizelloWorkbench(), "C\nA\n" + t + "\n\nC\nB\n" + t + "\n\nE\n");
    b.workbench.editorMenu();
    // An empty log means that the title was turned down before any directory operation was tried,
    // in both filing and retrieval.
    EXPECT_TRUE(b.platform.directory.log.empty()) << title;
  }
}

}  // namespace
}  // namespace poem
