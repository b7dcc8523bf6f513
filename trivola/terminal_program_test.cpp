// SPDX-License-Identifier: GPL-3.0-or-later
// The built trivola on a real terminal: it runs in a tmux window of 80 columns and 25 rows, is
// typed into when it waits for an answer, and is judged by what the window shows: its title, a
// really cleared screen, and a poem written from the sample to the editor.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/terminal_session.hpp"
#include "testing/program_runs.hpp"
#include "testing/trivola_screens.hpp"
#include "trivola/trivola.hpp"

namespace poem {
namespace {

using e2e::emptyRows;
using e2e::operator+;
using e2e::Screen;
using e2e::showsExactly;
using e2e::TerminalSession;
using e2e::TerminalTest;
using e2e::waitsBehind;
using e2e::waitsBelow;

// The macro has to expand to a string literal, because the compiler joins it to "/trivola" by
// setting the two literals side by side.
const std::string kTrivola = POEM_BIN_DIR "/trivola";

const std::string kInstructionsQuestion = "    Do you want instructions (Y/N)?";
using testing::trivola::kPause;
using testing::trivola::kSamplePause;
using testing::trivola::kWidePause;

// Each wait returns a screen or nothing, so an ASSERT_TRUE stands before the first use of its
// result; the checks behind it use EXPECT, so that one run can report several wrong rows.
TEST_F(TerminalTest, TrivolaTitleRowsThenAReallyClearedScreenAndEndOfInput) {
  TerminalSession session(kTrivola, work_.path());
  auto title =
      session.waitFor([](const Screen& s) { return waitsBelow(s, kInstructionsQuestion); });
  ASSERT_TRUE(title) << session.lastSeen().describe();
  EXPECT_TRUE(showsExactly(
      *title, emptyRows(10) +
                  std::vector<std::string>{"                                TRIVOLA", "", "",
                                           "                  A Quillmere Software Verse Program",
                                           "", "", "", kInstructionsQuestion}));
  // Rows count from 1 and columns from 0. Ten empty rows, the title, two empty rows, the program
  // line, three empty rows and the question make 18 rows, so the answer is awaited at the start of
  // row 19.
  EXPECT_EQ(title->cursorRow, 19);
  EXPECT_EQ(title->cursorColumn, 0);

  // Nothing of the title may remain once the sample introduction clears the screen.
  auto introduction = session.answer("N", [](const Screen& s) { return waitsBelow(s, kPause); });
  ASSERT_TRUE(introduction) << session.lastSeen().describe();
  // The list is the whole screen: one empty row, the sentence, four empty rows and the pause line.
  // A leftover of the title, such as its row 11, would make it fail.
  EXPECT_TRUE(showsExactly(
      *introduction, {"", "The following poem (entitled 'Birds in Sunlight') will be your sample.",
                      "", "", "", "", kPause}));
  EXPECT_EQ(introduction->cursorRow, 8);

  // End of input at a pause ends the program at once, with status 0.
  session.press("C-d");
  // The program reports the end of input by an exception that Trivola::run passes on, so the
  // status checked here also covers what is done with that exception outside run.
  auto ended = session.waitFor([](const Screen& s) { return s.ended; });
  ASSERT_TRUE(ended) << session.lastSeen().describe();
  EXPECT_EQ(ended->status, 0);
}

// The rows of the build-up and sample screens: a stanza layout starting on row 2.
int stanzaRow(int line) { return 1 + line + (line - 1) / 3; }

// One session walks from the title to the quit question, and each answer depends on the screen
// before it. A failed wait therefore ends the test, since later answers would reach the wrong
// question.
TEST_F(TerminalTest, TrivolaPoemWrittenOnTheTerminalIsHandedToTheEditor) {
  TerminalSession session(kTrivola, work_.path());
  auto shown =
      session.waitFor([](const Screen& s) { return waitsBelow(s, kInstructionsQuestion); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("N", [](const Screen& s) { return waitsBelow(s, kPause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  // Several screens end in the same pause text: kPause closes both the introduction and the
  // explanation of the build-up. Testing row 2 as well ties the wait to one particular screen.
  shown = session.answer("", [](const Screen& s) {
    return waitsBelow(s, kSamplePause) && s.row(2) == "              BIRDS IN SUNLIGHT";
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("", [](const Screen& s) {
    return waitsBelow(s, kPause) && s.row(2) == "was built--step by step.";
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  // These rows are spelled out instead of being read from endWordRows, so a slip in placedEndWords
  // shows up here. In row 10, 12 blanks, "birds" and 15 more blanks put "do" in column 32.
  const std::vector<std::string> endWords = {
      "                                sunlight", "                                do",
      "                                birds",    "                                birds",
      "                                sunlight", "                                do",
      "                                do",       "                                birds",
      "                                sunlight", "            birds               do",
      "            sunlight            X"};
  shown = session.answer("", [](const Screen& s) { return waitsBelow(s, kWidePause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  for (int line = 1; line <= 11; ++line) {
    EXPECT_EQ(shown->row(stanzaRow(line)), endWords[static_cast<std::size_t>(line - 1)]) << line;
  }
  // Successive build-up screens end with the same prompt and differ in row k alone, which turns
  // from an end word into a full line. Waiting for that row keeps the previous screen from passing
  // as the new one.
  for (int k = 1; k <= 11; ++k) {
    shown = session.answer("", [k](const Screen& s) {
      return waitsBehind(s, "<RETURN>") && s.row(stanzaRow(k)) == demonstrationLine(k);
    });
    ASSERT_TRUE(shown) << "build-up screen " << k << "\n" << session.lastSeen().describe();
    // One empty row and the fifteen rows of printStanzas, including the empty one after the envoi,
    // put the prompt on row 17 whatever k is.
    EXPECT_EQ(shown->cursorRow, 17) << k;
    for (int line = 1; line <= 11; ++line) {
      const std::string want = line <= k ? std::string(demonstrationLine(line))
                                         : endWords[static_cast<std::size_t>(line - 1)];
      EXPECT_EQ(shown->row(stanzaRow(line)), want) << "build-up screen " << k << ", line " << line;
    }
  }
  shown = session.answer("", [](const Screen& s) { return waitsBelow(s, kSamplePause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  // The three key words start in one column, behind prompts of equal length.
  const std::vector<std::pair<std::string, std::string>> words = {
      {"What's your first word?   ", "rain"},
      {"What's your second word?  ", "stone"},
      {"What's your third word?   ", "light"}};
  // The next screen is recognised by its first question, which also shows that the heading above
  // it has been printed.
  shown = session.answer("", [&](const Screen& s) { return waitsBehind(s, words[0].first); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->cursorColumn, 26);
  // The answer to question i brings up question i + 1; the last answer has no question after it
  // and leads to the pause line instead.
  for (std::size_t i = 0; i < words.size(); ++i) {
    shown = session.answer(words[i].second, [&](const Screen& s) {
      return i + 1 < words.size() ? waitsBehind(s, words[i + 1].first) : waitsBelow(s, kWidePause);
    });
    ASSERT_TRUE(shown) << session.lastSeen().describe();
    if (i + 1 < words.size()) {
      EXPECT_EQ(shown->cursorColumn, 26);
    }
  }
  EXPECT_TRUE(
      showsExactly(*shown, {"", "Now it's time for you to select your three words.", "",
                            "What's your first word?   rain", "What's your second word?  stone",
                            "What's your third word?   light", "", "", "", kWidePause}));

  // This question is read with an empty prompt, so there is no prompt text to wait for. The hint
  // about 'X' is followed by three empty rows, which puts it four rows above the cursor.
  shown = session.answer("", [](const Screen& s) {
    return !s.ended && s.cursorColumn == 0 && s.cursorLine().empty() &&
           s.row(s.cursorRow - 4) ==
               "(The 'X' will be a word that rhymes with 'stone'--you'll choose it later.)";
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->row(2), std::string(25, ' ') + "rain");
  EXPECT_EQ(shown->row(14), std::string(10, ' ') + "light" + std::string(10, ' ') + "stone");
  EXPECT_EQ(shown->row(15), std::string(10, ' ') + "rain" + std::string(11, ' ') + "X");

  // Thirteen steps; each of the first twelve waits below its reminder, then behind the
  // confirmation question.
  const std::vector<std::string> endWord = {"rain",  "stone", "light", "light", "rain",  "stone",
                                            "stone", "light", "rain",  "light", "stone", "rain"};
  const std::vector<std::string> typed = {
      "Grey rain",           "falls on stone",    "and on the light", "the mill of light",
      "turns in the rain",   "grinds into stone", "the stone",        "holds the light",
      "and drinks the rain", "half ten, light",   "and stone",        "eleven, rain"};
  // The "Y" that opens a step answers the question before it: at step 0 it accepts the three
  // words, and later it confirms the line typed in the previous step.
  for (std::size_t step = 0; step < typed.size(); ++step) {
    const std::string reminder = "Be sure to end it with '" + endWord[step] + ".'";
    shown = session.answer("Y", [&](const Screen& s) {
      // The first step alone prints two empty rows after its reminder, so there the reminder
      // stands three rows above the cursor instead of directly above it.
      return step == 0 ? (!s.ended && s.cursorLine().empty() && s.cursorColumn == 0 &&
                          s.row(s.cursorRow - 3) == reminder)
                       : waitsBelow(s, reminder);
    });
    ASSERT_TRUE(shown) << "step " << step + 1 << "\n" << session.lastSeen().describe();
    shown = session.answer(typed[step],
                           [](const Screen& s) { return waitsBehind(s, "Is that okay? (Y/N)"); });
    ASSERT_TRUE(shown) << "step " << step + 1 << "\n" << session.lastSeen().describe();
  }
  shown = session.answer("Y", [](const Screen& s) { return waitsBelow(s, "rhymes with'stone'!"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  // This last half is not followed by a confirmation question; the program goes straight on to the
  // pause.
  shown = session.answer("all alone", [](const Screen& s) { return waitsBelow(s, kWidePause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  const std::vector<std::string> poem = {"Grey rain",
                                         "falls on stone",
                                         "and on the light",
                                         "the mill of light",
                                         "turns in the rain",
                                         "grinds into stone",
                                         "the stone",
                                         "holds the light",
                                         "and drinks the rain",
                                         "half ten, light and stone",
                                         "eleven, rain all alone"};
  shown = session.answer("", [](const Screen& s) { return waitsBelow(s, kWidePause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  // The three empty rows come from showPoemSoFar, and the one before the pause is the row printed
  // after the envoi.
  EXPECT_TRUE(showsExactly(
      *shown,
      emptyRows(3) + std::vector<std::string>{poem[0], poem[1], poem[2], "", poem[3], poem[4],
                                              poem[5], "", poem[6], poem[7], poem[8], "", poem[9],
                                              poem[10], "", kWidePause}));
  shown = session.answer(
      "", [](const Screen& s) { return waitsBelow(s, "Would you like to write another (Y/N)"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  // Declining another poem hands the current one to the editor, whose menu ends in the line
  // awaited here.
  shown = session.answer(
      "n", [](const Screen& s) { return waitsBelow(s, "  <Select a letter, please.>"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();

  // Show the Poem: the eleven handed-over lines behind their labels, right above the pause.
  shown = session.answer("A", [](const Screen& s) { return waitsBelow(s, kPause); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  const std::vector<std::string> labels = {" 1--", " 2--", " 3--", " 4--", " 5--", " 6--",
                                           " 7--", " 8--", " 9--", "10--", "11--"};
  for (int line = 1; line <= 11; ++line) {
    EXPECT_EQ(shown->row(shown->cursorRow - 13 + line),
              labels[static_cast<std::size_t>(line - 1)] + poem[static_cast<std::size_t>(line - 1)])
        << line;
  }
  shown = session.answer(
      "", [](const Screen& s) { return waitsBelow(s, "  <Select a letter, please.>"); });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("Q", [](const Screen& s) {
    return waitsBelow(s, "    ARE YOU SURE YOU WANT TO QUIT (Y/N)");
  });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  shown = session.answer("y", [](const Screen& s) { return s.ended; });
  ASSERT_TRUE(shown) << session.lastSeen().describe();
  EXPECT_EQ(shown->status, 0);
  // The farewell is looked for on all rows, so the test does not depend on where the closing
  // screen puts it.
  bool goodbye = false;
  for (const std::string& row : shown->rows) goodbye = goodbye || row == "GOODBYE FOR NOW!";
  EXPECT_TRUE(goodbye) << shown->describe();
  // The poem was not saved and the program ended in good order, so neither a poem file nor a
  // rescue file may remain in its working directory.
  EXPECT_TRUE(testing::entries(work_.path()).empty());
}

}  // namespace
}  // namespace poem
