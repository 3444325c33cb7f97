#include "forms/typing.h"

#include <string_view>
#include <unordered_set>

namespace forms {
namespace {

// One character of the text: a UTF-8 sequence when the locale reads them,
// otherwise one byte.
std::size_t characterLength(std::string_view text, InputCharset charset) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // Bytes below 0xC2 are ASCII, stray continuation bytes or leads of overlong forms, and none
  // above 0xF4 starts a sequence; each counts as one character.
  if (charset == InputCharset::kBytes || lead < 0xC2 || lead > 0xF4) return 1;
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (text.size() < length) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

Untypable checkTyping(std::string_view text, int width, std::string_view allowed,
                      InputCharset charset) {
  Untypable result;
  result.width = static_cast<std::size_t>(width);
  // A text of many characters each once takes one look for each.
  std::unordered_set<std::string_view> seen;
  while (!text.empty()) {
    const std::string_view character = text.substr(0, characterLength(text, charset));
    text.remove_prefix(character.size());
    ++result.length;
    const bool inSet =
        character.size() == 1 && allowed.find(character[0]) != std::string_view::npos;
    if (!inSet && seen.insert(character).second) result.outsideSet.push_back(character);
  }
  return result;
}

}  // namespace forms
