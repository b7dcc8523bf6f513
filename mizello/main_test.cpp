// The built program, run through pipes in a fresh working directory.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "mizello/line_banks.hpp"
#include "testing/dialogue.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::blank;
using testing::lines;

TEST(MizelloProgram, RunsFromTheTitleToGoodbyeThroughPipes) {
  const testing::TempTree directory("mizello-run");
  const testing::Outcome run =
      testing::run({POEM_BIN_DIR "/mizello", directory.path(),
                    "Pat\nN\nwinter\n3\nline one\nline two\nn\nq\ny\n", {}, {}, true},
                   std::chrono::seconds(30));
  ASSERT_FALSE(run.timedOut) << run.out;
  ASSERT_EQ(run.status, 0) << run.out;

  // Which line of the bank the program drew is chance; everything around it is fixed.
  bool matched = false;
  for (std::string_view drawn : lineBank(Season::Winter, 3)) {
    const std::string line(drawn);
    const std::string expected =
        "\f" + blank(6) + lines({"                              MIZELLO"}) + blank(1) +
        lines({"          A Creative Writing Game to Develop Skills and Interests"}) + blank(3) +
        lines({"          BY QUILLMERE SOFTWARE"}) + blank(1) +
        lines({"          COPYRIGHT QUILLMERE SOFTWARE. ALL RIGHTS RESERVED."}) + blank(3) +
        "\f" + blank(7) + lines({"Your name, please "}) + blank(1) + lines({"Pat"}) + blank(2) +
        lines({"Thanks, Pat--", "Do you want instructions (Y/N)", "N"}) + "\f" + blank(7) +
        lines({"Pick a season of the year", "winter"}) + "\f" + blank(6) +
        lines({"I'll write a line first. Which line shall I write--1, 2, or 3", "3"}) + blank(2) +
        lines({line}) + blank(1) + lines({"Okay, you write lines 1 and 2"}) + blank(1) +
        lines({"1line one", "2line two"}) + "\f" + lines({"line one", "line two", line}) +
        blank(1) +
        lines({"Want to write a new poem now (Y/N)?", "n", "   <Enter E for EDITOR, Q to QUIT>",
               "q"}) +
        "\f" + lines({"ARE YOU SURE YOU WANT TO QUIT(Y/N)", "y", "GOODBYE FOR NOW!"});
    if (run.out == expected) matched = true;
  }
  EXPECT_TRUE(matched) << run.out;
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

}  // namespace
}  // namespace poem
