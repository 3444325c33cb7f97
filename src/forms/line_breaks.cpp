/*
 * Fills each line with as many words as fit; lineStart marks where the current line begins in the
 * output.
 */
#include "forms/line_breaks.h"

namespace forms {

std::string wrapped(std::string_view text, std::size_t width) {
  std::string lines;
  std::size_t lineStart = 0;
  for (;;) {
    const std::size_t end = text.find_first_of(" \n");
    const std::string_view word = text.substr(0, end);
    // An empty line takes its word whatever the width, so an overlong word causes no blank line.
    if (lines.size() > lineStart && lines.size() - lineStart + 1 + word.size() > width) {
      lines += '\n';
      lineStart = lines.size();
    } else if (lines.size() > lineStart) {
      lines += ' ';
    }
    lines += word;
    if (end == std::string_view::npos) return lines;
    if (text[end] == '\n') {
      lines += '\n';
      lineStart = lines.size();
    }
    text.remove_prefix(end + 1);
  }
}

}  // namespace forms
