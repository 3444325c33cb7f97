// A text from outside the program (the application file's bytes, a path, an
// argument, TERM) as a message shows it: printable characters as they are,
// in the locale's character set, and every character that could act on the
// terminal or hide what the text says (controls, right-to-left overrides,
// a byte-order mark, bytes that are no character) by its name instead.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace model::cp437 {

// How the text's bytes are read: in the locale's character set, as code
// page 437 (the application file), or as UTF-8 (an editor's copy of it).
enum class Source { kLocale, kCp437, kUtf8 };

// The text with each character it must not show as its name between angle
// brackets: "Ann<Escape>]0;x<Ctrl-G>", "KE-<U+202E (right-to-left
// override)>ppa.APP".
std::string shownText(std::string_view text, Source source = Source::kLocale);

// A value a message quotes (an answer, a key, an argument), shown as
// shownText shows it, and cut with an ellipsis before the character that
// would take it past kLongestShownValue columns, so that a long one never
// floods the terminal nor hides the rest of the message.
inline constexpr std::size_t kLongestShownValue = 60;
std::string shownValue(std::string_view text, Source source = Source::kLocale);

// One character of the text as a message names it: a printable one in
// quotes ("\"c\""), any other by its name ("Escape", "Ctrl-@", "Tab",
// "byte 0xFF", "U+202E (right-to-left override)").
std::string characterName(std::string_view character, Source source = Source::kLocale);

// Whether the text is one character, its bytes read as the source says.
bool oneCharacter(std::string_view text, Source source = Source::kLocale);

// One UTF-8 sequence at the start of the text, or why there is none.
struct Decoded {
  char32_t code = 0;
  std::size_t length = 1;  // bytes taken: 1 for a byte that starts no character
  bool valid = false;      // a character; a surrogate or a code above U+10FFFF is none
};
Decoded decodeUtf8(std::string_view text);

// The name of a character a message never shows as itself, for example
// "Escape" or "U+FEFF (byte-order mark)"; empty for one it may show.
std::string nameOf(const Decoded& character);

}  // namespace model::cp437
