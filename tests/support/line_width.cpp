/*
 * Cuts text at its line feeds, to measure each line or to join the lines of a message.
 */
#include "support/line_width.h"

#include <algorithm>

namespace testing_support {
namespace {

std::size_t columns(std::string_view line) {
  // A UTF-8 continuation byte has the form 10xxxxxx and is not counted, so the two bytes of "é"
  // are one column.
  return static_cast<std::size_t>(std::ranges::count_if(
      line, [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

}  // namespace

std::vector<std::string> linesTooWide(std::string_view text) {
  std::vector<std::string> wide;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (columns(line) > 79) wide.emplace_back(line);
    // A last line without a line feed has end equal to the size; the minimum keeps the removal
    // within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return wide;
}

std::string unbroken(std::string_view text) {
  std::string joined;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || end + 1 == text.size()) {
      joined += text;
      break;
    }
    std::string_view line = text.substr(0, end);
    const std::string_view lineEnd = line.ends_with('\r') ? "\r\n" : "\n";
    if (line.ends_with('\r')) line.remove_suffix(1);
    text.remove_prefix(end + 1);
    // The text already begins at the next line here, and that beginning decides how this one ends.
    joined.append(line).append(text.starts_with("enrolvex: ") ? lineEnd : " ");
  }
  return joined;
}

}  // namespace testing_support
