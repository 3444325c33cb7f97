// The texts of the screens as lines of the plain mode: in the locale's
// character set, and no glyph that only a screen needs.
#pragma once

#include <string>
#include <string_view>

#include "console/key_decoder.h"

namespace plain {

// A code page 437 text of a screen in the locale's character set; the
// middle dots between the letters of the network's name become blanks.
std::string plainText(std::string_view cp437, console::Encoding encoding);

}  // namespace plain
