// A text field asked as one line: what it takes in words, and why an answer
// is not taken, naming what was wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "forms/typing.h"

namespace plain {

// The characters of an allowed set in words: whole classes by their names
// (letters, digits, blanks), the rest as they are, "letters, blanks and _".
std::string setInWords(std::string_view allowed);

// "Your Real Full Name (up to 33 letters, blanks and _):"
std::string fieldPrompt(std::string_view label, int width, std::string_view allowed);

// One character as a message names it: printable ones in quotes, the others
// by the key that types them ("a tab", "Ctrl-A"). Input in a UTF-8 locale
// is named by characters, otherwise by bytes.
using forms::InputCharset;

// Why the answer cannot be the field's text, in whole sentences: the
// characters outside the set, and a length beyond the width. Nothing when it
// can.
std::optional<std::string> fieldRefusal(std::string_view answer, std::string_view label, int width,
                                        std::string_view allowed, InputCharset charset);

}  // namespace plain
