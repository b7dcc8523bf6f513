#include "console/visible_text.hpp"

namespace poem {

namespace {

// The length of the valid UTF-8 character at the start of `text` that is neither a control nor
// a C1 control, or 0 when the first byte cannot stand as it is.
std::size_t plainCharacterLength(std::string_view text) {
  const Utf8Character c = firstCharacter(text);
  const bool control = (c.code < 0x20 && c.code != '\t') || (c.code >= 0x7f && c.code < 0xa0);
  return control ? 0 : c.length;
}

}  // namespace

Utf8Character firstCharacter(std::string_view text) {
  if (text.empty()) return {};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1f, least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0f, least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return {};
    code = (code << 6) | (byte(i) & 0x3f);
  }
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return {};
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
    const std::size_t length = plainCharacterLength(text.substr(i));
    if (length > 0) {
      shown.append(text.substr(i, length));
      i += length;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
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

}  // namespace poem
