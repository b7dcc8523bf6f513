// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace poem {

// The one UTF-8 decoder of the console, for the visible form, the reader's wide text and the
// keys typed on a terminal.

// The valid UTF-8 character at the start of `text`: its code point and its length in bytes.
// The length is 0 when `text` is empty or does not start with a whole, valid character
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};
Utf8Character firstCharacter(std::string_view text);

// The length in bytes of a UTF-8 character that starts with `lead`: 1 for ASCII, 2 to 4 for a
// lead byte, 0 for a byte no valid character starts with.
std::size_t utf8Length(unsigned char lead);

// True for a code point that UTF-8 may carry: at most U+10FFFF and no surrogate.
bool isUnicodeScalar(char32_t code);

// True for the control characters that never stand as they are in outside text or an answer:
// the C0 controls but TAB, DEL and the C1 controls.
bool isControlButTab(char32_t code);

// The form in which text from outside the program (a poem file's lines, a file name, an answer
// shown back) is written to a terminal, so that none of its bytes can act on the terminal:
// C0 controls but TAB, and DEL, in caret form as `cat -v` shows them ("^[", "^G", "^?");
// a C1 control and every byte that is not part of valid UTF-8 as \x and two hex digits per byte
// ("\xc2\x9b", "\xff"). Everything else, TAB and valid UTF-8 included, stands as it is.
std::string visibleText(std::string_view text);

// True when visibleText would change `text`.
bool needsVisibleForm(std::string_view text);

// `text` as visibleText shows it, without a copy where it needs no change: `text` itself, or its
// visible form written into `scratch`.
std::string_view visibleForm(std::string_view text, std::string& scratch);

}  // namespace poem
