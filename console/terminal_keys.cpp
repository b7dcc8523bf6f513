// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/terminal_keys.hpp"

#include "console/visible_text.hpp"

namespace poem {

namespace {

// Decodes terminal input one byte at a time with a state machine whose progress is kept in the
// object, so a key may arrive split over several reads. feed acts on the current state, and ground
// handles a byte that starts something new. A byte that cannot continue what is half read resets
// the state and goes to ground, so it still counts as a key of its own. The small tables turn a
// completed control, Alt or cursor key into its meaning, and csiDone does so for CSI sequences
// with parameters.
KeyPress press(EditKey key) { return {key, 0}; }

// The keys typed as control characters.
EditKey controlKey(unsigned char byte) {
  switch (byte) {
    case 0x01: return EditKey::Home;
    case 0x02: return EditKey::Left;
    case 0x04: return EditKey::DeleteOrEnd;
    case 0x05: return EditKey::End;
    case 0x06: return EditKey::Right;
    case 0x08: return EditKey::Backspace;
    case 0x0a: return EditKey::Enter;
    case 0x0b: return EditKey::KillToEnd;
    case 0x0d: return EditKey::Enter;
    case 0x0e: return EditKey::HistoryDown;
    case 0x10: return EditKey::HistoryUp;
    case 0x14: return EditKey::Transpose;
    case 0x15: return EditKey::KillToStart;
    case 0x17: return EditKey::DeleteWordBack;
    case 0x19: return EditKey::Yank;
    case 0x7f: return EditKey::Backspace;
    default: return EditKey::Nothing;
  }
}

// The keys typed with Alt: ESC, then the key.
EditKey altKey(unsigned char byte) {
  switch (byte) {
    case 'b': case 'B': return EditKey::WordLeft;
    case 'f': case 'F': return EditKey::WordRight;
    case 'd': case 'D': return EditKey::DeleteWordForward;
    case 0x08: case 0x7f: return EditKey::DeleteWordBack;
    default: return EditKey::Nothing;
  }
}

// The final byte of an arrow, Home or End key, in CSI or SS3 form.
EditKey cursorKey(unsigned char final) {
  switch (final) {
    case 'A': return EditKey::HistoryUp;
    case 'B': return EditKey::HistoryDown;
    case 'C': return EditKey::Right;
    case 'D': return EditKey::Left;
    case 'H': return EditKey::Home;
    case 'F': return EditKey::End;
    default: return EditKey::Nothing;
  }
}

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

}  // namespace

// `out` is meaningful only when this returns true; false means that the byte was kept for later or
// dropped.
bool TerminalKeys::feed(unsigned char byte, KeyPress& out) {
  switch (state_) {
    case State::Ground:
      return ground(byte, out);

    case State::Utf8: {
      if (!isContinuation(byte)) {
        state_ = State::Ground;
        return ground(byte, out);
      }
      character_ += static_cast<char>(byte);
      // The lead byte alone fixes the length: after 0xc3 0xa9 the size is 2, so the character is
      // complete and decodes to U+00E9.
      if (character_.size() < utf8Length(static_cast<unsigned char>(character_[0]))) return false;
      state_ = State::Ground;
      const Utf8Character c = firstCharacter(character_);
      // C1 controls are dropped like C0 ones; a character typed with Alt edits nothing.
      if (c.length == 0 || isControlButTab(c.code)) return false;
      out = altText_ ? press(EditKey::Nothing) : KeyPress{EditKey::Insert, c.code};
      return true;
    }

    case State::Escape:
      if (byte == '[') {
        state_ = State::Csi;
        parameters_.clear();
        intermediates_ = false;
        return false;
      }
      if (byte == 'O') {
        state_ = State::Ss3;
        return false;
      }
      state_ = State::Ground;
      // 0x08 is let through to altKey, since Alt with it deletes a word; other control characters
      // drop the ESC and are read afresh.
      if (byte == 0x1b || (byte < 0x20 && byte != 0x08)) return ground(byte, out);
      if (byte >= 0x80) {
        // Alt with a character beyond ASCII: read the character whole, then drop it.
        ground(byte, out);
        // Set after the call because ground clears the flag. It stays false when the byte opened
        // no character, so a stray continuation byte does not mark later text.
        altText_ = state_ == State::Utf8;
        return false;
      }
      out = press(altKey(byte));
      return true;

    case State::Csi:
      if (byte >= 0x30 && byte <= 0x3f && !intermediates_) {
        // Parameters beyond 16 bytes are consumed but not stored, which bounds the memory. The
        // forms csiDone knows have at most three bytes, so a truncated string cannot match one.
        if (parameters_.size() < 16) parameters_ += static_cast<char>(byte);
        return false;
      }
      if (byte >= 0x20 && byte <= 0x2f) {
        intermediates_ = true;
        return false;
      }
      state_ = State::Ground;
      if (byte >= 0x40 && byte <= 0x7e) return csiDone(byte, out);
      return ground(byte, out);

    case State::Ss3:
      state_ = State::Ground;
      if (byte >= 0x40 && byte <= 0x7e) {
        out = press(cursorKey(byte));
        return true;
      }
      return ground(byte, out);
  }
  return false;
}

bool TerminalKeys::ground(unsigned char byte, KeyPress& out) {
  // Cleared for each fresh start, so that an Alt character cut short does not silence the next
  // one.
  altText_ = false;
  if (byte == 0x1b) {
    state_ = State::Escape;
    return false;
  }
  if (byte < 0x20 || byte == 0x7f) {
    out = press(controlKey(byte));
    return true;
  }
  if (byte < 0x80) {
    out = {EditKey::Insert, byte};
    return true;
  }
  // A UTF-8 lead byte opens a character of two to four bytes; any other byte is dropped.
  if (utf8Length(byte) > 1) {
    state_ = State::Utf8;
    character_.assign(1, static_cast<char>(byte));
  }
  return false;
}

bool TerminalKeys::csiDone(unsigned char final, KeyPress& out) const {
  // Every completed sequence yields exactly one press, Nothing unless a case below replaces it.
  out = press(EditKey::Nothing);
  if (intermediates_) return true;
  if (final == '~') {
    if (parameters_ == "1" || parameters_ == "7") out = press(EditKey::Home);
    if (parameters_ == "4" || parameters_ == "8") out = press(EditKey::End);
    if (parameters_ == "3") out = press(EditKey::Delete);
    return true;
  }
  const EditKey key = cursorKey(final);
  // A lone "1" counts as no modifier. With "1;5", D becomes WordLeft, while H stays Nothing
  // because only Left and Right take modifiers.
  if (parameters_.empty() || parameters_ == "1") {
    out = press(key);
  } else if (key == EditKey::Left || key == EditKey::Right) {
    // Ctrl (5) or Alt (3) with Left or Right moves by words.
    if (parameters_ == "1;5" || parameters_ == "1;3") {
      out = press(key == EditKey::Left ? EditKey::WordLeft : EditKey::WordRight);
    }
  }
  return true;
}

}  // namespace poem
