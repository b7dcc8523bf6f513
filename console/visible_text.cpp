// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/visible_text.hpp"

namespace poem {

namespace {

// The length of the valid UTF-8 character at the start of `text` that is no control but TAB,
// or 0 when the first byte cannot stand as it is.
std::size_t plainCharacterLength(std::string_view text) {
  const Utf8Character c = firstCharacter(text);
  return isControlButTab(c.code) ? 0 : c.length;
}

}  // namespace

std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

bool isUnicodeScalar(char32_t code) {
  return code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
}

bool isControlButTab(char32_t code) {
  return (code < 0x20 && code != '\t') || (code >= 0x7f && code < 0xa0);
}

Utf8Character firstCharacter(std::string_view text) {
  if (text.empty()) return {};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t length = utf8Length(byte(0));
  if (length == 0 || text.size() < length) return {};
  if (length == 1) return {byte(0), 1};
  // The lead byte's bits below its length marker, then six bits from each continuation byte.
  char32_t code = byte(0) & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return {};
    code = (code << 6) | (byte(i) & 0x3f);
  }
  // The least code point of each length: anything below has a shorter form.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || !isUnicodeScalar(code)) return {};
  return {code, length};
}

bool needsVisibleForm(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = plainCharacterLength(text.substr(i));
    if (length == 0) return true;
    i += length;
  }
  return false;
}

std::string visibleText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte >= 0x20 && byte < 0x7f) || byte == '\t') {  // printable ASCII, the most of any text
      shown += text[i++];
      continue;
    }
    const std::size_t length = plainCharacterLength(text.substr(i));
    if (length > 0) {
      shown.append(text.substr(i, length));
      i += length;
      continue;
    }
    if (byte < 0x20 || byte == 0x7f) {
      shown += '^';
      shown += static_cast<char>(byte ^ 0x40);
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    }
    ++i;
  }
  return shown;
}

std::string_view visibleForm(std::string_view text, std::string& scratch) {
  if (!needsVisibleForm(text)) return text;
  scratch = visibleText(text);
  return scratch;
}

}  // namespace poem
