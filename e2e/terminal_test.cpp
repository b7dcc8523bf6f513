// SPDX-License-Identifier: GPL-3.0-or-later
// Every built program on a real terminal: each runs in a tmux window of 80 columns and 25 rows, is
// typed into when it waits for an answer, and is judged by what the window shows. The program is
// taken to its editor with a line rewritten and not filed, and ended there: by each ending
// signal, by Ctrl-D, under Ctrl-S, by a closed window; the poem must be rescued and the terminal
// left as it was. Each program's own screens are checked in its folder
// (NAME/terminal_program_test.cpp).

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "e2e/built_programs.hpp"
#include "e2e/terminal_session.hpp"
#include "testing/in_process.hpp"
#include "testing/process_waits.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using e2e::Screen;
using e2e::showsRow;
using e2e::TerminalSession;
using e2e::waitsAfter;
using e2e::waitsBelow;
using e2e::waitsWith;
using testing::TempTree;

struct SignalledProgram {
  std::string path;
  std::string name;
  std::vector<std::string> toEditor;     // the answers from the start to the editor, one a line
  std::vector<std::string> toEditorAsks;  // what stands above the row of each
  std::string menuPrompt;
  std::string newLinePrompt;
  int lineCount;
};

// Every program of the suite, from its description.
const std::vector<SignalledProgram>& signalledPrograms() {
  static const std::vector<SignalledProgram> programs = [] {
    std::vector<SignalledProgram> all;
    for (const testing::SuiteProgram& suite : testing::suitePrograms()) {
      const PoemProgram& described = suite.description;
      const ProgramDrive& drive = described.drive;
      SignalledProgram program{.path = e2e::builtProgram(described.name),
                               .name = std::string(described.name),
                               .toEditor = {},
                               .toEditorAsks = {drive.toEditorAsks.begin(),
                                                drive.toEditorAsks.end()},
                               .menuPrompt = std::string(drive.editorPrompt),
                               .newLinePrompt = std::string(drive.newLinePrompt),
                               .lineCount = described.lineCount};
      std::istringstream answers{std::string(drive.toEditor)};
      for (std::string answer; std::getline(answers, answer);) program.toEditor.push_back(answer);
      all.push_back(program);
    }
    return all;
  }();
  return programs;
}

const SignalledProgram& signalledProgram(int index) {
  return signalledPrograms().at(static_cast<std::size_t>(index));
}

// Each program under each ending signal, one run each, so that they can run side by side.
class EndingSignalTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Takes the program from its start to its editor menu with line 1 rewritten, unsaved.
::testing::AssertionResult editorWithAnUnsavedLine(TerminalSession& session,
                                                   const SignalledProgram& program) {
  if (program.toEditor.empty() || program.toEditorAsks.size() != program.toEditor.size()) {
    return ::testing::AssertionFailure()
           << program.name << ": its description gives no question above each answer to the editor";
  }
  // Each answer on the way to the editor but the last is typed below what asks for it.
  std::optional<Screen> shown = session.waitFor(
      [&](const Screen& s) { return waitsAfter(s, program.toEditorAsks.front()); });
  for (std::size_t n = 1; shown && n < program.toEditor.size(); ++n) {
    const std::string& asks = program.toEditorAsks[n];
    shown = session.answer(program.toEditor[n - 1],
                           [&](const Screen& s) { return waitsAfter(s, asks); });
  }
  if (!shown) return ::testing::AssertionFailure() << session.lastSeen().describe();
  const std::pair<std::string, std::string> steps[] = {
      {program.toEditor.back(), program.menuPrompt},
      {"B", "Which line do you wish to change"},
      {"1", "Change Line No. 1 (Y/N)?"},
      {"Y", program.newLinePrompt},
      {"a line to keep", "a line to keep"},
      {"", program.menuPrompt},
  };
  for (const auto& [answer, after] : steps) {
    const std::string& shownAfter = after;  // a lambda takes no structured binding in clang 14
    shown = session.answer(answer, [&](const Screen& s) { return waitsWith(s, shownAfter); });
    if (!shown) {
      return ::testing::AssertionFailure() << "after " << answer << "\n"
                                           << session.lastSeen().describe();
    }
  }
  if (!waitsBelow(*shown, program.menuPrompt)) {
    return ::testing::AssertionFailure() << shown->describe();
  }
  return ::testing::AssertionSuccess();
}

// The poem file of that rescue.
std::string rescuedLine(const SignalledProgram& program) {
  std::string poem = "a line to keep\r\n";
  for (int n = 2; n <= program.lineCount; ++n) poem += "\r\n";
  return poem;
}

TEST_P(EndingSignalTest, TheUnsavedPoemIsFiledAndTheTerminalLeftAsItWas) {
  const SignalledProgram& program = signalledProgram(std::get<0>(GetParam()));
  const int signal = std::get<1>(GetParam());
  const std::string where = program.name + ", signal " + std::to_string(signal);
  TempTree work("poem-terminal-rescue");
  testing::writeFile(work / "RESCUE.POM", "an earlier rescue\r\n");
  TerminalSession session(program.path, work.path());
  ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << where;

  session.sendSignal(signal);
  const std::string note = program.name + ": the poem was saved as RESCUE2.POM";
  auto shown = session.waitFor([&](const Screen& s) { return s.ended && showsRow(s, note); });
  ASSERT_TRUE(shown) << where << "\n" << session.lastSeen().describe();
  EXPECT_EQ(shown->status, 128 + signal) << where;

  EXPECT_EQ(testing::readFile(work / "RESCUE2.POM"), rescuedLine(program)) << where;
  EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), "an earlier rescue\r\n") << where;
  EXPECT_EQ(testing::entries(work.path()), (std::vector<std::string>{"RESCUE.POM", "RESCUE2.POM"}))
      << where;
  EXPECT_NE(session.modesBefore(), "") << where;
  EXPECT_EQ(session.modesAfter(), session.modesBefore()) << where;
}

// A signal that comes while a line is being typed: the row is in the rescue, in its line.
TEST_P(EndingSignalTest, TheRowBeingTypedIsInTheRescue) {
  const SignalledProgram& program = signalledProgram(std::get<0>(GetParam()));
  const int signal = std::get<1>(GetParam());
  const std::string where = program.name + ", signal " + std::to_string(signal);
  TempTree work("poem-terminal-rescue");
  TerminalSession session(program.path, work.path());
  ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << where;
  const std::pair<std::string, std::string> steps[] = {
      {"B", "Which line do you wish to change"},
      {"2", "Change Line No. 2 (Y/N)?"},
      {"Y", program.newLinePrompt},
  };
  for (const auto& [answer, after] : steps) {
    const std::string& shownAfter = after;  // a lambda takes no structured binding in clang 14
    ASSERT_TRUE(session.answer(answer, [&](const Screen& s) { return waitsWith(s, shownAfter); }))
        << where << ", after " << answer << "\n" << session.lastSeen().describe();
  }
  session.type("half typed, not ended");
  ASSERT_TRUE(session.waitFor([](const Screen& s) {
    return s.cursorLine() == "half typed, not ended";
  })) << where << "\n" << session.lastSeen().describe();

  session.sendSignal(signal);
  const std::string note = program.name + ": the poem was saved as RESCUE.POM";
  auto shown = session.waitFor([&](const Screen& s) { return s.ended && showsRow(s, note); });
  ASSERT_TRUE(shown) << where << "\n" << session.lastSeen().describe();
  EXPECT_EQ(shown->status, 128 + signal) << where;
  std::string poem = "a line to keep\r\nhalf typed, not ended\r\n";
  for (int n = 3; n <= program.lineCount; ++n) poem += "\r\n";
  EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), poem) << where;
}

// Ctrl-D on a terminal, often pressed by mistake, ends the program as before (status 0), but the
// unsaved poem is filed first.
TEST(TerminalEndOfInput, CtrlDFilesTheUnsavedPoem) {
  for (const SignalledProgram& program : signalledPrograms()) {
    TempTree work("poem-terminal-rescue");
    TerminalSession session(program.path, work.path());
    ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << program.name;
    session.press("C-d");
    const std::string note = program.name + ": the poem was saved as RESCUE.POM";
    auto shown = session.waitFor([&](const Screen& s) { return s.ended && showsRow(s, note); });
    ASSERT_TRUE(shown) << program.name << "\n" << session.lastSeen().describe();
    EXPECT_EQ(shown->status, 0) << program.name;
    EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), rescuedLine(program)) << program.name;
    EXPECT_EQ(session.modesAfter(), session.modesBefore()) << program.name;
  }
}

// Output stopped with Ctrl-S holds the program in a write of its echo; a signal still rescues
// the poem and ends the program within a second.
TEST(TerminalStopped, ASignalWhileCtrlSHoldsTheOutputRescuesAtOnce) {
  for (const SignalledProgram& program : signalledPrograms()) {
    // In memory, so that the second is not spent waiting for a busy disk to sync the rescue.
    TempTree work("poem-terminal-rescue", testing::memoryBase());
    TerminalSession session(program.path, work.path());
    ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << program.name;
    session.press("C-s");
    session.type("A");  // its echo waits for the output to move on
    ASSERT_TRUE(testing::waitUntil([&] { return session.programWaitsInWrite(); },
                                   std::chrono::seconds(30)))
        << program.name;
    ASSERT_FALSE(session.screen().ended) << program.name;

    session.sendSignal(SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    testing::waitUntil([&] { return !session.programRunning(); }, std::chrono::seconds(5));
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1)) << program.name;
    EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), rescuedLine(program)) << program.name;
    session.press("C-q");  // the output moves again: the shell notes how the program ended
    auto shown = session.waitFor([](const Screen& s) { return s.ended; });
    ASSERT_TRUE(shown) << program.name << "\n" << session.lastSeen().describe();
    EXPECT_EQ(shown->status, 128 + SIGTERM) << program.name;
  }
}

// A closed window hangs the terminal up: the poem is filed as on SIGHUP.
TEST(TerminalHangUp, ClosingTheWindowFilesTheUnsavedPoem) {
  for (const SignalledProgram& program : signalledPrograms()) {
    TempTree work("poem-terminal-rescue");
    {
      TerminalSession session(program.path, work.path());
      ASSERT_TRUE(editorWithAnUnsavedLine(session, program)) << program.name;
    }
    testing::waitUntil([&] { return testing::exists(work / "RESCUE.POM"); },
                       std::chrono::seconds(10));
    EXPECT_EQ(testing::readFile(work / "RESCUE.POM"), rescuedLine(program)) << program.name;
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramsAndSignals, EndingSignalTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(
                                                testing::suitePrograms().size())),
                                            ::testing::Values(SIGHUP, SIGTERM, SIGINT)));

}  // namespace
}  // namespace poem
