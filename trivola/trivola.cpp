// SPDX-License-Identifier: GPL-3.0-or-later
#include "trivola/trivola.hpp"

#include "trivola/trivola_workbench.hpp"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <span>

namespace poem {

namespace {

// The three texts are not interchangeable: they are indented by 7, 8 and 10 blanks, and
// kSamplePause has no period. The terminal test tells screens apart by them.
const char* const kPause = "       <Press RETURN to continue.>";
const char* const kSamplePause = "        <Press RETURN to continue>";
const char* const kWidePause = "          <Press RETURN to continue.>";

// Prints the eleven `lines`, line 1 first, in the stanzas of the form, 3, 3, 3 and 2 rows, with
// an empty line after each of the first three stanzas and, when `closeEnvoi`, after the envoi
// too. The lines may hold the user's words and lines, so they are written as outside text.
template <typename Lines>
void printStanzas(Console& console, const Lines& lines, bool closeEnvoi) {
  // The rows are views, so `lines` must outlive the call. Eleven lines and four empty views make
  // fifteen rows, the last being the empty one after the envoi.
  const std::array<std::string_view, kTrivolaLines + 4> rows = {
      lines[0], lines[1], lines[2], {}, lines[3], lines[4],  lines[5], {},
      lines[6], lines[7], lines[8], {}, lines[9], lines[10], {}};
  console.printOutsideLines(std::span(rows).first(closeEnvoi ? rows.size() : rows.size() - 1));
}

// Counts lines from 1, as the form does. The index is not checked, so n has to be from 1 to 11.
std::string_view endWordRow(int n) { return endWordRows[static_cast<std::size_t>(n - 1)]; }

}  // namespace

// showFormInstructions prints an empty line after each of these, so the text appears double-spaced
// and each entry must fit one row.
const std::array<std::string_view, 4> originLines = {
    "   The trivola was devised by a high-school English teacher for her students",
    "in a summer writing workshop. Its name joins \"tri,\" for the three key words,",
    "to \"vola,\" from volta, the Italian word for a turn: the words turn as you go.",
    "It is based on the sestina, a Proven\u00e7al form of six stanzas and six end words.",
};

const std::array<std::string_view, kTrivolaLines> sampleLines = {
    "The hedge wakes early, drenched in sunlight;",
    "we watch what these tiny shapes do",
    "small quarrels, small songs, the business of birds,",
    "a flurry of wings, and the hedge is all birds--",
    "they scatter like sparks through the sunlight",
    "and settle to whatever it is they do",
    "We have our own slow errands to do--",
    "letters and kettles, nothing as quick as birds",
    "and nothing half as careless of the sunlight",
    "Yet, watching birds, we half forget what we must do",
    "and warmed by Sunlight, we sing a little too.",
};

namespace {

// The last word of `line`, without the punctuation after it.
std::string_view lastWord(std::string_view line) {
  // With no blank in the line, rfind returns npos, and npos + 1 wraps to 0, so the whole line
  // counts as its last word.
  line = line.substr(line.rfind(' ') + 1);
  // The loop takes off as many marks as there are: "birds--" loses two and "sunlight;" one. The
  // cast is needed because std::ispunct is undefined for negative char values.
  while (!line.empty() && std::ispunct(static_cast<unsigned char>(line.back()))) {
    line.remove_suffix(1);
  }
  return line;
}

// The rows of the sample's end words as the form places them: a key word a line holds before its
// last word from column 12, the key word it ends with from column 32, and X there for a last word
// that only rhymes with one.
std::array<std::string, kTrivolaLines> placedEndWords() {
  constexpr std::size_t kHeldColumn = 12;
  constexpr std::size_t kEndColumn = 32;
  // Key word n is the last word of sample line n, which gives "sunlight", "do" and "birds" for 1,
  // 2 and 3.
  const auto keyWord = [](int n) { return lastWord(sampleLines[static_cast<std::size_t>(n - 1)]); };
  std::array<std::string, kTrivolaLines> rows;
  for (std::size_t line = 0; line < rows.size(); ++line) {
    std::string& row = rows[line];
    // The form's tables hold key word numbers from 1, and 0 stands for none. A row without a held
    // word stays empty here and is filled with blanks by the resize below.
    if (const int held = trivola::form.holdsBeforeLast[line]; held != 0) {
      row.assign(kHeldColumn, ' ').append(keyWord(held));
    }
    // Pads up to the end column: 12 blanks and "birds" are 17 characters, so 15 blanks follow. A
    // held word of more than 20 letters would be cut here.
    row.resize(kEndColumn, ' ');
    if (const int end = trivola::form.endsWith[line]; end != 0) {
      row.append(keyWord(end));
    } else if (trivola::form.rhymesWith[line] != 0) {
      row.append("X");
    }
  }
  return rows;
}

}  // namespace

// Built once, before main runs, from the sample and the form. Global objects in other source files
// must not read it while they are being initialised, as the order between files is not fixed.
const std::array<std::string, kTrivolaLines> endWordRows = placedEndWords();

// Takes n from 1 to 11; any other value makes at() throw std::out_of_range, including 0, which
// turns into a huge index.
std::string_view demonstrationLine(int n) {
  std::string_view line = sampleLines.at(static_cast<std::size_t>(n - 1));
  if (n == 3 && !line.empty() && line.back() == ',') line.remove_suffix(1);
  return line;
}

namespace {

// Writes `blanks` blanks, then each of `parts`, over `row`.
void writeIndented(std::string& row, std::size_t blanks,
                   std::initializer_list<std::string_view> parts) {
  // The full length is added up first, so the row is resized once and the copies below cannot run
  // past its end. No part may point into `row`, whose characters are overwritten and may move.
  std::size_t size = blanks;
  for (std::string_view part : parts) size += part.size();
  row.resize(size);
  char* next = std::fill_n(row.data(), blanks, ' ');
  for (std::string_view part : parts) next = std::copy(part.begin(), part.end(), next);
}

}  // namespace

// Replaces the whole content of `row`, so a caller can reuse one string for many lines. Words are
// placed by the blanks before them and never cut, so a long word just makes a longer row.
void TrivolaRun::writePatternLine(int n, std::string& row) const {
  constexpr std::string_view gap = "          ";
  switch (n) {
    case 1: case 5: case 9: return writeIndented(row, 25, {word1});
    case 2: case 6: case 7: return writeIndented(row, 25, {word2});
    case 3: case 4: case 8: return writeIndented(row, 25, {word3});
    // With "light" and "stone" as words 3 and 2, the row is 10 blanks, "light", 10 blanks and
    // "stone". The second word moves right as the first grows.
    case 10: return writeIndented(row, gap.size(), {word3, gap, word2});
    case 11: return writeIndented(row, gap.size(), {word1, gap, " X "});
    // A number outside 1 to 11 gives an empty row instead of leaving the text of an earlier call.
    default: row.clear();
  }
}

// Starts a new poem in the same objects. The lines are emptied in place because the workbench was
// built with this very poemLines.
void TrivolaRun::clear() {
  for (std::string* text : {&instructionsAnswer, &word1, &word2, &word3, &line10FirstHalf,
                            &line10SecondHalf, &line11FirstHalf, &line11SecondHalf}) {
    text->clear();
  }
  poemLines.clear();
}

// Gives the row as a new string for callers that have no buffer to reuse, as showPattern has.
std::string TrivolaRun::patternLine(int n) const {
  std::string row;
  writePatternLine(n, row);
  return row;
}

// Anything that is neither "ED" nor a listed yes leads to the sample, so an empty answer skips the
// instructions just as "N" does.
InstructionsRoute instructionsRoute(std::string_view answer) {
  if (answer == "ED") return InstructionsRoute::Editor;
  if (answerIn(answer, {"Y", "y", "YES", "yes"})) return InstructionsRoute::Instructions;
  return InstructionsRoute::Sample;
}

// Only a capital "R" repeats; a lowercase "r" goes on like an empty answer.
bool repeatsInstructions(std::string_view answer) { return answer == "R"; }

// The accepted spellings differ between the questions: "Yes" is listed here but not for the
// others. A single blank repeats the question, while an empty answer counts as a wrong entry.
WordsRoute wordsRoute(std::string_view answer) {
  if (answerIn(answer, {"Y", "y", "YES", "yes", "Yes"})) return WordsRoute::Accept;
  if (answer == " ") return WordsRoute::AskAgain;
  if (answerIn(answer, {"N", "n", "NO", "no"})) return WordsRoute::Change;
  return WordsRoute::ReEnter;
}

// The lowercase words "yes" and "no" are not in these lists, although the other questions take
// them.
LineRoute lineRoute(std::string_view answer) {
  if (answerIn(answer, {"Y", "YES", "y"})) return LineRoute::Confirm;
  if (answerIn(answer, {"N", "NO", "n"})) return LineRoute::Rewrite;
  return LineRoute::ReEnter;
}

AnotherRoute anotherRoute(std::string_view answer) {
  if (answerIn(answer, {"Y", "y", "YES", "yes"})) return AnotherRoute::WriteAnother;
  if (answerIn(answer, {"N", "n", "NO", "no"})) return AnotherRoute::HandOver;
  return AnotherRoute::AskAgain;
}

// The workbench gets the same poemLines that writePoemLines fills, so the menu and the rescue file
// work on the current poem with no hand-over step in between.
Trivola::Trivola(WorkbenchServices services, std::ostream& err)
    : services_(services),
      console_(services.console),
      err_(err),
      workbench_(trivolaWorkbench(), services, run_.poemLines) {}

// Each step returns the one to run next, so the order of screens lies in the return values. The
// usual path goes from the title through the sample, the key words and the lines to the editor,
// which can lead back to the first question. The result is the program's exit status.
int Trivola::run() {
  Step step = Step::ProgramStart;
  try {
    while (step != Step::Ended) {
      switch (step) {
        case Step::ProgramStart: step = programStart(); break;
        case Step::AskForInstructions: step = askForInstructions(); break;
        case Step::ChooseKeyWords: step = chooseKeyWords(); break;
        case Step::WritePoemLines: step = writePoemLines(); break;
        case Step::FinishPoem: step = finishPoem(); break;
        case Step::EditorMenu: step = editorMenu(); break;
        case Step::ErrorExit: return errorExit();
        case Step::Ended: break;
      }
    }
  } catch (Interrupted& interrupted) {
    // The exception is caught by reference and passed on with a bare throw, so the caller receives
    // the same object with the rescue note in it.
    interrupted.note = workbench_.rescue("trivola");
    throw;
  } catch (EndOfInput& end) {
    // When input that is not a terminal runs out, the exception passes on without a rescue and
    // without a note.
    if (end.fromTerminal) end.note = workbench_.rescue("trivola");
    throw;
  }
  return 0;
}

int Trivola::errorExit() {
  // The poem goes to a rescue file first; whatever comes of that, MENU.EXE is started.
  const std::string note = workbench_.rescue("trivola");
  // An empty note means there is nothing to report. The flush puts the message out before MENU.EXE
  // can write anything.
  if (!note.empty()) {
    err_ << note << '\n';
    err_.flush();
  }
  try {
    services_.starter.startProgram("MENU.EXE");
  } catch (const PlatformError& error) {
    err_ << "trivola: cannot start MENU.EXE: " << error.what() << '\n';
    err_.flush();
    // 127 is the status shells give for a command they cannot find. A started menu gives 0, even
    // though an error led here.
    return 127;
  }
  return 0;
}

// No step returns ProgramStart, so the title appears once per run; coming back from the editor
// leads to the question without it.
Trivola::Step Trivola::programStart() {
  console_.clearScreen();
  console_.emptyLines(10);
  console_.printLine("                                TRIVOLA");
  console_.emptyLines(2);
  console_.printLine("                  A Quillmere Software Verse Program");
  console_.emptyLines(3);
  return Step::AskForInstructions;
}

// The screen is not cleared before the question, because the title has to stay above it. "ED" goes
// to the editor at once, skipping the sample and the key words.
Trivola::Step Trivola::askForInstructions() {
  console_.printLine("    Do you want instructions (Y/N)?");
  run_.instructionsAnswer = console_.ask("");
  const InstructionsRoute route = instructionsRoute(run_.instructionsAnswer);
  if (route == InstructionsRoute::Editor) return Step::EditorMenu;
  // The instructions are an extra in front of the common path: after them the sample and the
  // build-up follow just as they do for a "no".
  if (route == InstructionsRoute::Instructions) showFormInstructions();

  console_.clearScreen();
  console_.emptyLines(1);
  console_.printLine("The following poem (entitled 'Birds in Sunlight') will be your sample.");
  console_.emptyLines(4);
  console_.pause(kPause);

  showSamplePoem();

  console_.clearScreen();
  console_.printLine("   As you move through the next few screens, you will see how the sample poem");
  console_.printLine("was built--step by step.");
  console_.emptyLines(1);
  console_.pause(kPause);

  runDemonstration();
  return Step::ChooseKeyWords;
}

// Four screens form the part that "R" repeats from its beginning; the fifth, on choosing the
// words, comes once after the loop.
void Trivola::showFormInstructions() {
  do {
    console_.clearScreen();
    console_.emptyLines(6);
    for (std::string_view line : originLines) {
      console_.printLine(line);
      console_.emptyLines(1);
    }
    console_.emptyLines(1);
    console_.pause(kPause);

    console_.clearScreen();
    console_.emptyLines(6);
    console_.printLine("   The trivola has eleven lines: three stanzas of three lines, then an envoi--");
    console_.emptyLines(1);
    console_.printLine("a final pair of lines.");
    console_.emptyLines(2);
    console_.printLine("   You select three vivid words, which are repeated as the final words of your");
    console_.emptyLines(1);
    console_.printLine("first nine lines--in this pattern:  123; 312; 231; ");
    console_.emptyLines(3);
    console_.pause(kPause);

    console_.clearScreen();
    console_.emptyLines(6);
    console_.printLine("  The envoi is especially tricky:  its two lines repeat your words at the end ");
    console_.emptyLines(1);
    console_.printLine("of Line 10 and AT THE MIDDLES of both!");
    console_.emptyLines(1);
    console_.printLine("Line 11 ends with a word which rhymes with your Word 2 (which is also the last");
    console_.emptyLines(1);
    console_.printLine("word of Line 10).");
    console_.emptyLines(2);
    console_.printLine("Thus, the envoi looks like this: ");
    console_.emptyLines(1);
    console_.printLine("........Word 3........Word 2");
    console_.printLine("........Word 1........Word X");
    console_.emptyLines(2);
    console_.pause(kPause);

    console_.clearScreen();
    console_.emptyLines(1);
    console_.printLine("And the whole poem looks like this: ");
    console_.emptyLines(1);
    console_.printLine("..............................Word 1");
    console_.printLine("..............................Word 2");
    console_.printLine("..............................Word 3");
    console_.emptyLines(1);
    console_.printLine("..............................Word 3");
    console_.printLine("..............................Word 1");
    console_.printLine("..............................Word 2");
    console_.emptyLines(1);
    console_.printLine("..............................Word 2");
    console_.printLine("..............................Word 3");
    console_.printLine("..............................Word 1");
    console_.emptyLines(1);
    console_.printLine("............Word 3............Word 2");
    console_.printLine("............Word 1............Word X");
    console_.emptyLines(2);
    console_.printLine("Enter 'R' to repeat instructions so far.");
    // The closing request is printed as plain text and read with ask instead of pause, because the
    // loop condition needs the answer.
    console_.printLine("OR <Press RETURN to continue.>");
  } while (repeatsInstructions(console_.ask("")));

  console_.clearScreen();
  console_.emptyLines(1);
  console_.printLine("You can see that it is very important to choose three good, vivid words! ");
  console_.emptyLines(1);
  console_.printLine("NOTE also that a trivola takes time: you will need about 30 minutes to write");
  console_.emptyLines(1);
  console_.printLine("one.");
  console_.emptyLines(2);
  console_.printLine("          READY TO START?");
  console_.emptyLines(2);
  console_.pause(kPause);
}

// Shown twice, before the build-up and again as its end, so the reader can compare the steps with
// the whole.
void Trivola::showSamplePoem() {
  console_.clearScreen();
  console_.emptyLines(1);
  console_.printLine("              BIRDS IN SUNLIGHT");
  console_.emptyLines(1);
  printStanzas(console_, sampleLines, false);
  console_.emptyLines(2);
  console_.pause(kSamplePause);
}

// Starts from the end words alone and then replaces them from the top, one line per screen, until
// the full poem stands there.
void Trivola::runDemonstration() {
  console_.clearScreen();
  console_.emptyLines(1);
  printStanzas(console_, endWordRows, false);
  console_.emptyLines(2);
  console_.pause(kWidePause);

  for (int k = 1; k <= kTrivolaLines; ++k) {
    console_.clearScreen();
    console_.emptyLines(1);
    // The array holds views into the sample and endWordRows, both of which last for the whole
    // program, so no text is copied for a screen.
    std::array<std::string_view, kTrivolaLines> rows;
    for (int n = 1; n <= kTrivolaLines; ++n) {
      rows[static_cast<std::size_t>(n - 1)] = n <= k ? demonstrationLine(n) : endWordRow(n);
    }
    printStanzas(console_, rows, true);
    // The answer is dropped: whatever is typed, the next screen follows.
    console_.ask("<RETURN>");
  }

  showSamplePoem();
}

// Besides drawing the pattern, this fills patternRows_, which writePoemLines takes as the first
// state of the poem. It must therefore run again after each change of a key word, as the outer
// loop of chooseKeyWords does.
void Trivola::showPattern() {
  console_.clearScreen();
  console_.emptyLines(1);
  for (int n = 1; n <= kTrivolaLines; ++n) {
    run_.writePatternLine(n, patternRows_[static_cast<std::size_t>(n - 1)]);
  }
  printStanzas(console_, patternRows_, false);
}

Trivola::Step Trivola::chooseKeyWords() {
  console_.clearScreen();
  console_.emptyLines(1);
  console_.printLine("Now it's time for you to select your three words.");
  console_.emptyLines(1);
  // The prompts are padded to 26 characters each, so the three answers begin in one column. The
  // words are stored without a check here.
  run_.word1 = console_.ask("What's your first word?   ");
  run_.word2 = console_.ask("What's your second word?  ");
  run_.word3 = console_.ask("What's your third word?   ");
  console_.emptyLines(3);
  console_.pause(kWidePause);

  // The outer loop redraws the pattern after a word was replaced; the inner one repeats the
  // question below the pattern already shown.
  for (;;) {
    showPattern();

    for (;;) {
      console_.emptyLines(2);
      console_.printLine("   Are these words okay (Y/N)?");
      console_.emptyLines(2);
      console_.printText("(The 'X' will be a word that rhymes with '");
      // The word was typed by the user, so it goes through the call for outside text, while the
      // fixed text around it does not. The three calls make one row.
      console_.printOutsideText(run_.word2);
      console_.printLine("'--you'll choose it later.)");
      console_.emptyLines(3);
      const WordsRoute route = wordsRoute(console_.ask(""));
      if (route == WordsRoute::Accept) return Step::WritePoemLines;
      if (route == WordsRoute::AskAgain) continue;
      console_.emptyLines(1);
      // Leaves the inner loop only and goes on to the choice of a word. Other answers that are not
      // a yes repeat the question, with "RE-ENTER" unless the answer was a single blank.
      if (route == WordsRoute::Change) break;
      console_.emptyLines(1);
      console_.printLine("RE-ENTER");
    }

    std::string* chosen = nullptr;
    for (;;) {
      console_.printText("    1--");
      console_.printOutsideLine(run_.word1);
      console_.printText("    2--");
      console_.printOutsideLine(run_.word2);
      console_.printText("   3--");
      console_.printOutsideText(run_.word3);
      console_.printLine(" : ?");
      // The number may have a fraction. 2.5 passes the range test below but names no word, so
      // `chosen` stays null, and the replacement is still read and then dropped.
      const double number = console_.askNumber("Change which one (1/2/3)?   ");
      chosen = keyWord(number);
      if (chosen != nullptr) {
        console_.printOutsideLine(*chosen);
        console_.emptyLines(1);
      }
      // A number outside 1 to 3, such as 4, brings the list and the question again.
      if (number >= 1 && number <= 3) break;
      console_.printLine("RE-ENTER");
    }
    console_.printLine("Write your replacement word.");
    std::string replacement = console_.ask("");
    if (chosen != nullptr) *chosen = std::move(replacement);
  }
}

// Compares exactly, so just 1, 2 and 3 give a word. The pointer leads into run_, which lets the
// caller replace the word in place.
std::string* Trivola::keyWord(double number) {
  if (number == 1) return &run_.word1;
  if (number == 2) return &run_.word2;
  if (number == 3) return &run_.word3;
  return nullptr;
}

// Builds the line without indent in joined_, a buffer kept between calls, so no part may be a view
// of joined_ itself.
void Trivola::setJoinedLine(int n, std::initializer_list<std::string_view> parts) {
  writeIndented(joined_, 0, parts);
  run_.setPoemLine(n, joined_);
}

// The period goes inside the quotation marks, as in 'rain.', and the terminal test compares the
// row in that form.
void Trivola::reminder(const std::string& word) {
  console_.printText("Be sure to end it with '");
  console_.printOutsideText(word);
  console_.printLine(".'");
}

Trivola::Step Trivola::writePoemLines() {
  struct LineStep {
    const char* heading;
    const std::string* endWord;
  };
  const LineStep steps[12] = {
      {"Write your first line. ", &run_.word1},
      {"Write your second line. ", &run_.word2},
      {"Write your third line.", &run_.word3},
      {"Write your fourth line.", &run_.word3},
      {"Write your fifth line.", &run_.word1},
      {"Write your sixth line.", &run_.word2},
      {"Write your seventh line.", &run_.word2},
      {"Write your eighth line.", &run_.word3},
      {"Write your ninth line.", &run_.word1},
      {"NOW--write the first HALF of line ten!", &run_.word3},
      {"Now write the SECOND half of line ten.", &run_.word2},
      {"Now write JUST THE FIRST HALF of eleven!", &run_.word1},
  };
  constexpr std::string_view gap = "          ";

  for (int n = 1; n <= kTrivolaLines; ++n) {
    run_.setPoemLine(n, patternRows_[static_cast<std::size_t>(n - 1)]);
  }

  int k = 1;
  // k moves on only when a line is confirmed. A rewrite runs the same step again, with its heading
  // and reminder, and the new text replaces the old.
  while (k <= 12) {
    const LineStep& step = steps[k - 1];
    if (k == 1) console_.clearScreen();
    if (k == 2) console_.emptyLines(1);
    console_.printLine(step.heading);
    if (k == 11) {
      console_.printText("(Just the part AFTER '");
      console_.printOutsideText(run_.word3);
      console_.printLine(".')");
    }
    reminder(*step.endWord);
    if (k == 1) console_.emptyLines(2);
    // The answer is stored before it is confirmed, so that showPoemSoFar can show it in its place
    // among the other lines.
    askPoemLine(console_, "", answer_, [&](const std::string& answer) {
      if (k <= 9) {
        run_.setPoemLine(k, answer);
      } else if (k == 10) {
        run_.line10FirstHalf = answer;
        setJoinedLine(10, {run_.line10FirstHalf, gap, run_.word2});
      } else if (k == 11) {
        run_.line10SecondHalf = answer;
        // Joins from the stored first half, not from the current line, so rewriting the second
        // half does not add it twice. The placeholder goes, and the half typed must bring word 2
        // itself.
        setJoinedLine(10, {run_.line10FirstHalf, " ", run_.line10SecondHalf});
      } else {
        run_.line11FirstHalf = answer;
        setJoinedLine(11, {run_.line11FirstHalf, gap, " X "});
      }
    });
    showPoemSoFar();

    // An unclear answer repeats only this question; the poem is not printed again.
    for (;;) {
      const LineRoute route = lineRoute(console_.ask("Is that okay? (Y/N)"));
      if (route == LineRoute::Confirm) {
        ++k;
        break;
      }
      if (route == LineRoute::Rewrite) {
        console_.printLine("Rewrite it--");
        // The next answer read is the rewrite: Up there brings back the line, not this "N".
        console_.offerHistory(answer_);
        break;
      }
      console_.printLine(k == 1 ? "     RE-ENTER--a 'Y' or an 'N'" : "RE-ENTER");
    }
  }

  console_.printLine("AT THIS POINT  you need to know what 'X' is!");
  console_.printLine("Write the SECOND HALF of line eleven");
  console_.printText("(everything AFTER '");
  console_.printOutsideText(run_.word1);
  console_.printLine("'!)");
  console_.printText("Be sure to end it with '");
  console_.printLine("a word that ");
  console_.printText("rhymes with'");
  console_.printOutsideText(run_.word2);
  console_.printLine("'!");
  askPoemLine(console_, "", answer_, [&](const std::string& answer) {
    run_.line11SecondHalf = answer;
    setJoinedLine(11, {run_.line11FirstHalf, " ", run_.line11SecondHalf});
  });
  console_.emptyLines(2);
  return Step::FinishPoem;
}

// Also used for the finished poem. It does not clear the screen, so while writing, each new
// version appears below the previous one.
void Trivola::showPoemSoFar() {
  console_.emptyLines(3);
  printStanzas(console_, run_.poemLines.lines(), true);
}

Trivola::Step Trivola::finishPoem() {
  console_.pause(kWidePause);
  console_.clearScreen();
  showPoemSoFar();
  console_.pause(kWidePause);
  for (;;) {
    console_.emptyLines(1);
    console_.printLine("Would you like to write another (Y/N)");
    const AnotherRoute route = anotherRoute(console_.ask(""));
    if (route == AnotherRoute::WriteAnother) {
      // The run is emptied before the new words are asked for, and the way back skips the
      // instructions and the sample. Handing over keeps the run, since the editor needs its lines.
      run_.clear();
      return Step::ChooseKeyWords;
    }
    if (route == AnotherRoute::HandOver) return Step::EditorMenu;
  }
}

Trivola::Step Trivola::editorMenu() { return afterEditor(workbench_.editorMenu()); }

// A failure leads to the rescue and MENU.EXE, and a normal end stops the loop in run. Any other
// exit starts afresh with an empty poem at the question about instructions.
Trivola::Step Trivola::afterEditor(EditorExit exit) {
  if (exit == EditorExit::Failed) return Step::ErrorExit;
  if (exit == EditorExit::Ended) return Step::Ended;
  run_.clear();
  return Step::AskForInstructions;
}

// The Trivola object lives for this one call, so its poem is gone on return. Interrupted and
// EndOfInput pass through to the caller with the notes run has put in them.
int runTrivola(WorkbenchServices services, std::ostream& err) {
  Trivola trivola(services, err);
  return trivola.run();
}

}  // namespace poem
