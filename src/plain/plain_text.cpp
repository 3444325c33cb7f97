#include "plain/plain_text.h"

#include "console/cp437.h"
#include "console/selectors.h"

namespace plain {

std::string plainText(std::string_view cp437, console::Encoding encoding) {
  std::string text;
  for (const char ch : cp437) {
    const auto code = static_cast<unsigned char>(ch);
    if (std::string_view(&ch, 1) == console::kEmptyCell) {
      text += ' ';
    } else if (code < 0x80 || encoding == console::Encoding::Cp437) {
      text += ch;
    } else {
      text += cp437::utf8Glyphs()[code];
    }
  }
  return text;
}

}  // namespace plain
