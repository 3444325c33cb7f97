// Text broken into lines between words, for what is read as lines of text:
// the line mode's output and the comments of an answers file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace process {

// As wide as an 80-column terminal shows without wrapping.
inline constexpr std::size_t kLineWidth = 79;

// The lines of the text broken between words so that none is wider than
// the width; a word wider than that stands alone. The text's own line ends
// stay. An option ("--resume") stays on the line of the word before it,
// so that a command reads whole.
std::string wrapped(std::string_view text, std::size_t width = kLineWidth);

}  // namespace process
