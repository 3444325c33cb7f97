/*
 * Writes code points as UTF-8 and holds the UTF-8 form of all 256 codes of code page 437, built
 * with appendUtf8 on the first call of utf8Glyphs and shared by later ones.
 */
#include "console/cp437.h"

namespace cp437 {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2502 becomes E2 94 82.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

const std::array<std::string, 256>& utf8Glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (std::size_t code = 0; code < 256; ++code) appendUtf8(table[code], kUnicode[code]);
    return table;
  }();
  return glyphs;
}

}  // namespace cp437
