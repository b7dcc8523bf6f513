// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The poem files that the tests of the built programs' --check judge, and one run of the check.

#include <filesystem>
#include <string>
#include <vector>

#include "testing/program_runs.hpp"

namespace poem::e2e {

// Writes three read-only poem files into `folder`: BIRDS.POM, an eleven-line poem on three key
// words that keeps its form; SPRING.POM, a haiku in capitals; haiku.txt, a haiku with numerals
// and no line end after its last line.
void writeCheckedPoems(const std::filesystem::path& folder);

// The built `program` run in `folder` with --check and `files`, with answers waiting on its
// input that a dialogue would take.
testing::Outcome checkIn(const std::filesystem::path& folder, const std::string& program,
                         std::vector<std::string> files);

// Expects that run to write `out` and nothing on standard error, and to end with `status`.
void expectVerdicts(const std::filesystem::path& folder, const std::string& program,
                    const std::vector<std::string>& files, const std::string& out, int status);

}  // namespace poem::e2e
