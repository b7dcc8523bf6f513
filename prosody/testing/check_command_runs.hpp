// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of `--check` run in process share: a run and what it wrote, poems typed out as
// a user types them, the machine formats read back by Python's own readers, and the examples of
// a form's --help run as the check.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "prosody/check_command.hpp"
#include "prosody/testing/patient_speech.hpp"
#include "testing/program_runs.hpp"

namespace poem::testing {

// A haiku and an eleven-line poem on the key words rain, stone and light, its rhyme "alone",
// that keep their forms, written as a user types them out: CR LF, the stanzas apart.
inline constexpr const char* kTypedHaiku =
    "cold wind at the door\r\nthe kettle hums on the stove\r\nsteam curls on the glass\r\n";
inline constexpr const char* kTypedKeyWordPoem =
    "Morning opens slowly in the rain\r\n"
    "the garden wall is grey with stone\r\n"
    "and every leaf holds a little light\r\n\r\n"
    "a kettle sings, a window fills with light;\r\n"
    "we do not hurry, listening to the rain\r\n"
    "that drums upon the path of stone--\r\n\r\n"
    "Nothing is heavier than a stone\r\n"
    "nothing is quicker than the light\r\n"
    "and nothing is as patient as the rain\r\n\r\n"
    "The light has gone from the warm grey stone\r\n"
    "but rain keeps singing, and I'm not alone.\r\n";

struct CheckRun {
  int status;
  std::string out;
  std::string err;
};

// A check in process of `arguments` with `sources`, whose speech library is waited for as long
// as a loaded machine needs (patientSources).
inline CheckRun check(const CheckForm& form, const std::vector<std::string>& arguments,
                      const CheckerSources& sources = {}, const CheckInput& input = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCheck(form, arguments, out, err, patientSources(sources), input);
  return {status, out.str(), err.str()};
}

// Four files in a scratch directory, checked in CSV or JSON and read back by a Python script:
// a haiku under a name that text would escape, a file that is not UTF-8, a short poem under a
// name that is not UTF-8 and the eleven-line poem.
class MachineFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(kOddName, kTypedHaiku);
    writeFile("BAD.POM", "caf\xe9\r\n");
    writeFile("caf\xe9.POM", "wind at the door\r\nthe kettle hums on the stove\r\n"
                             "Saoirse in 2026\r\n");
    writeFile("RAIN.POM", kTypedKeyWordPoem);
  }

  // What `script` prints of what the check wrote in `format`.
  static std::string readBack(const CheckForm& form, const char* format, const char* script) {
    const CheckRun run = check(form, {format, kOddName, "BAD.POM", "caf\xe9.POM", "RAIN.POM"});
    EXPECT_EQ(run.status, 2);
    const Outcome python = runCommand({"python3", "-c", script}, run.out);
    EXPECT_EQ(python.status, 0) << python.err << run.out;
    return python.out;
  }

  static constexpr const char* kOddName = "a,\"b\"\nc.POM";
  // Prints each CSV row as Python's list of its fields.
  static constexpr const char* kCsvRows =
      "import csv, io, sys\n"
      "data = sys.stdin.buffer.read()\n"
      "assert data.endswith(b'\\r\\n')\n"
      "rows = csv.reader(io.StringIO(data.decode('utf-8', 'surrogateescape'), newline=''),\n"
      "                  strict=True)\n"
      "for row in rows: print(ascii(row))\n";
  const ScratchDirectory scratch;
};

// Writes `files` into the current directory and runs each example of `form`'s --help there: its
// command's arguments as the check's, what the check writes as the lines shown below it. The
// help shows four examples.
inline void expectHelpExamplesAreWhatTheCheckWrites(
    const CheckForm& form, const std::vector<std::pair<const char*, std::string>>& files) {
  for (const auto& [name, bytes] : files) writeFile(name, bytes);
  const std::string help = checkHelp(form);
  const std::string prompt = std::string("  $ ") + formProgram(form) + " --check ";
  std::size_t at = help.find(prompt);
  ASSERT_NE(at, std::string::npos) << help;
  int examples = 0;
  while (at != std::string::npos) {
    const std::size_t end = help.find('\n', at);
    std::vector<std::string> arguments;
    std::istringstream words(help.substr(at + prompt.size(), end - at - prompt.size()));
    for (std::string word; words >> word;) arguments.push_back(word);
    at = help.find(prompt, end);
    std::string shown;
    std::istringstream lines(help.substr(end + 1, at == std::string::npos ? at : at - end - 1));
    for (std::string line; std::getline(lines, line);) {
      ASSERT_TRUE(line.starts_with("  ")) << line;
      ASSERT_LE(line.size(), 79u) << line;
      shown += line.substr(2) + "\n";
    }
    std::string out = check(form, arguments).out;
    std::erase(out, '\r');
    EXPECT_EQ(out, shown) << arguments.front();
    ++examples;
  }
  EXPECT_EQ(examples, 4);
}

}  // namespace poem::testing
