// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of the benchmark's tables.

#include <cstddef>
#include <string>

namespace poem::bench {

// `value` with a comma between each group of three digits: "10,000".
std::string grouped(long long value);

// `value` printed by the printf `pattern` ("%.2f").
std::string format(const char* pattern, double value);

// `text` filled with blanks to `width`, on the left (right-aligned) or, with `left`, on the right.
std::string padded(const std::string& text, std::size_t width, bool left = false);

}  // namespace poem::bench
