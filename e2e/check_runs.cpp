// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/check_runs.hpp"

#include <gtest/gtest.h>

#include "e2e/built_programs.hpp"

namespace poem::e2e {

// Supplies the sample poems and the one --check run that verdict tests share. The folder has to be
// filled by writeCheckedPoems before a run names any of its files; checkIn then starts the built
// program there and hands back its outcome, which expectVerdicts compares in full. Nothing is kept
// between calls, so one filled folder can serve several programs in turn.
void writeCheckedPoems(const std::filesystem::path& folder) {
  testing::writeFile(folder / "BIRDS.POM",
                     "The hedge wakes early, drenched in sunlight;\r\n"
                     "we watch what these tiny shapes do\r\n"
                     "small quarrels, small songs, the business of birds,\r\n"
                     "a flurry of wings, and the hedge is all birds--\r\n"
                     "they scatter like sparks through the sunlight\r\n"
                     "and settle to whatever it is they do\r\n"
                     "We have our own slow errands to do--\r\n"
                     "letters and kettles, nothing as quick as birds\r\n"
                     "and nothing half as careless of the sunlight\r\n"
                     "Yet, watching birds, we half forget what we must do\r\n"
                     "and warmed by Sunlight, we sing a little too.\r\n",
                     0444);
  testing::writeFile(folder / "SPRING.POM",
                     "DANDELIONS BLOOM\r\nTHE BROOK RUNS QUICK OVER STONES\r\nA BLUEBIRD'S SWEET SONG\r\n",
                     0444);
  // Lines here end in a bare newline, while the two .POM files use CR LF, so both line endings get
  // checked.
  testing::writeFile(folder / "haiku.txt", "snow on the 2nd\nof March, 2026,\nis nearly over", 0444);
}

testing::Outcome checkIn(const std::filesystem::path& folder, const std::string& program,
                         std::vector<std::string> files) {
  // The option has to precede its files. The vector is the function's own copy, so the caller's
  // list stays as it was, and an empty list leaves --check alone.
  files.insert(files.begin(), "--check");
  return testing::run({.program = builtProgram(program),
                       .directory = folder,
                       .input = "ED\nA\nQ\ny\n",
                       .arguments = files});
}

void expectVerdicts(const std::filesystem::path& folder, const std::string& program,
                    const std::vector<std::string>& files, const std::string& out, int status) {
  const testing::Outcome checked = checkIn(folder, program, files);
  EXPECT_EQ(checked.out, out) << program;
  EXPECT_EQ(checked.err, "") << program;
  EXPECT_EQ(checked.status, status) << program;
}

}  // namespace poem::e2e
