// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace poem {

// What one key press asks of the line editor.
enum class EditKey {
  Insert,             // the character `code` joins the line
  Enter,              // RETURN: the line is done
  Backspace,          // erase the character before the cursor
  Delete,             // erase the character under the cursor
  DeleteOrEnd,        // Ctrl-D: end of input on an empty line, else Delete
  Left,
  Right,
  Home,
  End,
  WordLeft,
  WordRight,
  KillToEnd,          // Ctrl-K
  KillToStart,        // Ctrl-U
  DeleteWordBack,     // Ctrl-W, Alt-Backspace
  DeleteWordForward,  // Alt-D
  Yank,               // Ctrl-Y: the text killed last
  Transpose,          // Ctrl-T
  HistoryUp,
  HistoryDown,
  Nothing,            // a key or sequence that edits nothing: function keys, Page Up, Alt-X...
};

struct KeyPress {
  EditKey key = EditKey::Nothing;
  char32_t code = 0;  // the character, for Insert only

  bool operator==(const KeyPress&) const = default;
};

// Turns the bytes a terminal sends for typed keys into key presses. Text is UTF-8; a byte that
// cannot belong to a valid UTF-8 character is dropped, and so is every control character (C0,
// DEL, C1) that no key below is bound to. Escape sequences are read whole, so that one the editor
// knows nothing about leaves no trace:
//   CSI (ESC [ parameters intermediates final) and SS3 (ESC O final) for the arrows, Home, End
//   and Delete in their usual forms; Ctrl- or Alt-Left/Right move by words;
//   ESC and one key for Alt and that key: Alt-B, Alt-F, Alt-D, Alt-Backspace;
//   ESC followed by a control character other than ESC is dropped, and the control character
//   read as typed; a second ESC starts a sequence anew.
class TerminalKeys {
 public:
  // Takes the next byte; returns true when it completes a key press, then stored in `press`.
  bool feed(unsigned char byte, KeyPress& press);
  // True while a sequence or a character is half read.
  bool midway() const { return state_ != State::Ground; }

 private:
  enum class State { Ground, Utf8, Escape, Csi, Ss3 };

  bool ground(unsigned char byte, KeyPress& press);
  bool csiDone(unsigned char final, KeyPress& press) const;

  State state_ = State::Ground;
  std::string character_;  // the bytes of the UTF-8 character so far, decoded by firstCharacter
  bool altText_ = false;    // the character being read follows an ESC: it edits nothing
  std::string parameters_;
  bool intermediates_ = false;
};

}  // namespace poem
