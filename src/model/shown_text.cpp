/*
 * Text is taken apart one character at a time: decodeOne reads its front as the given Source,
 * nameOf decides whether the character has to be named, and appendShown writes the others in the
 * locale's character set. showUpTo runs that loop for shownText and shownValue, which differ in
 * the width they allow and in what follows a cut. Input and output encodings are independent, so
 * code page 437 bytes can come out as UTF-8.
 */
#include "model/shown_text.h"

#include <array>
#include <cstdio>
#include <utility>

#include "model/cp437.h"

namespace model::cp437 {
namespace {

// Characters that show nothing, or turn the text around it, and so could
// make a message say something other than it does.
constexpr std::array<std::pair<char32_t, const char*>, 19> kInvisible = {{
    {0x061C, "arabic letter mark"},
    {0x200B, "zero-width space"},
    {0x200C, "zero-width non-joiner"},
    {0x200D, "zero-width joiner"},
    {0x200E, "left-to-right mark"},
    {0x200F, "right-to-left mark"},
    {0x2028, "line separator"},
    {0x2029, "paragraph separator"},
    {0x202A, "left-to-right embedding"},
    {0x202B, "right-to-left embedding"},
    {0x202C, "pop directional formatting"},
    {0x202D, "left-to-right override"},
    {0x202E, "right-to-left override"},
    {0x2060, "word joiner"},
    {0x2066, "left-to-right isolate"},
    {0x2067, "right-to-left isolate"},
    {0x2068, "first strong isolate"},
    {0x2069, "pop directional isolate"},
    {0xFEFF, "byte-order mark"},
}};

std::string hex(const char* format, unsigned value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The text must not be empty, as its first byte is read unchecked.
Decoded decodeOne(std::string_view text, Source source) {
  const auto byte = static_cast<unsigned char>(text[0]);
  if (source == Source::kLocale) {
    switch (localeEncoding()) {
      case Encoding::Utf8: source = Source::kUtf8; break;
      case Encoding::Cp437: source = Source::kCp437; break;
      case Encoding::Ascii: return {byte, 1, byte < 0x80};
    }
  }
  if (source == Source::kCp437) return {byte < 0x80 ? char32_t{byte} : kUnicode[byte], 1, true};
  return decodeUtf8(text);
}

// The character in the locale's character set, or its code where the set
// lacks it.
void appendShown(std::string& out, char32_t code) {
  switch (localeEncoding()) {
    case Encoding::Utf8: appendUtf8(out, code); return;
    case Encoding::Cp437:
      if (const auto byte = fromUnicode(code)) {
        out += static_cast<char>(*byte);
        return;
      }
      break;
    case Encoding::Ascii:
      if (code < 0x80) {
        out += static_cast<char>(code);
        return;
      }
      break;
  }
  // The locale lacks the character: U+00E9 in an ASCII locale becomes <U+00E9>.
  out += '<' + hex("U+%04X", static_cast<unsigned>(code)) + '>';
}

}  // namespace

Decoded decodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true};
  // Leads up to 0xF7 still say how long a sequence is, above U+10FFFF too.
  const std::size_t length = lead < 0xC2   ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF8 ? 4
                                           : 0;
  // A bad or cut-off sequence takes one byte only, so decoding resumes at the very next byte and
  // no good character after it is swallowed.
  if (length == 0 || text.size() < length) return {lead, 1, false};
  // The mask keeps the lead's payload bits, 0x0F for three bytes. E2 80 AE starts as 2, then gives
  // 0x80, then 0x202E.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {lead, 1, false};
    code = (code << 6) | (next & 0x3F);
  }
  // Two-byte sequences need no test here, as the leads 0xC0 and 0xC1 were refused above.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong) return {lead, 1, false};
  // A surrogate or too high a code keeps its full length, which is how nameOf tells it from a
  // stray byte.
  const bool character = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return {code, length, character};
}

std::string nameOf(const Decoded& character) {
  const char32_t code = character.code;
  if (!character.valid && character.length == 1) return hex("byte 0x%02X", code);
  if (code > 0x10FFFF) return hex("U+%04X", code) + " (above U+10FFFF)";
  if (code >= 0xD800 && code <= 0xDFFF) return hex("U+%04X", code) + " (surrogate)";
  if (code == '\t') return "Tab";
  if (code == 0x1B) return "Escape";
  if (code == 0x7F) return "Delete";
  // Code 7 gives Ctrl-G and code 0 Ctrl-@. Tab and Escape are tested earlier, or they would come
  // out as Ctrl-I and Ctrl-[.
  if (code < 0x20) return std::string("Ctrl-") + static_cast<char>(code + 0x40);
  if (code >= 0x80 && code < 0xA0) return hex("U+%04X", code);
  for (const auto& [invisible, name] : kInvisible)
    if (code == invisible) return hex("U+%04X", code) + " (" + name + ")";
  return {};
}

namespace {

// The text as shownText shows it, up to the character that would take it
// past the columns given; true when the whole text is shown.
bool showUpTo(std::string& out, std::string_view text, Source source, std::size_t columns) {
  std::size_t used = 0;
  while (!text.empty()) {
    const Decoded character = decodeOne(text, source);
    std::string shown;
    if (const std::string name = nameOf(character); !name.empty()) {
      shown = '<' + name + '>';
    } else {
      appendShown(shown, character.code);
    }
    // One column for a character shown as itself, whatever its bytes.
    const std::size_t width = shown.size() > 1 && shown.front() == '<' ? shown.size() : 1;
    // Checked before appending, so a name is never cut in half: with 58 of 60 columns used, <Tab>
    // needs 5 and is left out whole.
    if (used + width > columns) return false;
    used += width;
    out += shown;
    text.remove_prefix(character.length);
  }
  return true;
}

}  // namespace

std::string shownText(std::string_view text, Source source) {
  std::string out;
  // No width exceeds npos, so the whole text is shown and the result needs no check.
  showUpTo(out, text, source, std::string::npos);
  return out;
}

std::string shownValue(std::string_view text, Source source) {
  std::string out;
  if (!showUpTo(out, text, source, kLongestShownValue))
    out += localeEncoding() == Encoding::Utf8 ? "\u2026" : "...";
  return out;
}

// A byte that is no character counts as one too, since it also has length 1.
bool oneCharacter(std::string_view text, Source source) {
  return !text.empty() && decodeOne(text, source).length == text.size();
}

// Needs at least one byte. The quotes may hold a code instead of the character where the locale
// lacks it.
std::string characterName(std::string_view character, Source source) {
  const std::string name = nameOf(decodeOne(character, source));
  return name.empty() ? '"' + shownText(character, source) + '"' : name;
}

}  // namespace model::cp437
