/*
 * Supplies the UTF-8 forms of the code page 437 glyphs and tells from the locale which encoding
 * the terminal takes.
 */
#include "model/cp437.h"

#include <langinfo.h>

namespace model::cp437 {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2500 becomes E2 94 80.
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
  // Filled on the first call and kept, so the reference stays valid.
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (std::size_t code = 0; code < 256; ++code) appendUtf8(table[code], kUnicode[code]);
    return table;
  }();
  return glyphs;
}

Encoding localeEncoding() {
  // Reports the character set of the locale set by setlocale(), which must therefore run earlier;
  // until then the "C" locale applies. Names are compared exactly, and any other name means ASCII.
  const std::string_view codeset = ::nl_langinfo(CODESET);
  if (codeset == "UTF-8") return Encoding::Utf8;
  if (codeset == "CP437" || codeset == "IBM437") return Encoding::Cp437;
  return Encoding::Ascii;
}

}  // namespace model::cp437
