#pragma once

#include <string>
#include <string_view>

namespace poem {

// The form in which text from outside the program (a poem file's lines, a file name, an answer
// shown back) is written to a terminal, so that none of its bytes can act on the terminal:
// C0 controls but TAB, and DEL, in caret form as `cat -v` shows them ("^[", "^G", "^?");
// a C1 control and every byte that is not part of valid UTF-8 as \x and two hex digits per byte
// ("\xc2\x9b", "\xff"). Everything else, TAB and valid UTF-8 included, stands as it is.
std::string visibleText(std::string_view text);

// True when visibleText would change `text`.
bool needsVisibleForm(std::string_view text);

}  // namespace poem
