#include "process/line_breaks.h"

#include <vector>

namespace process {
namespace {

// The words of one line of the text, an option ("--plain") kept with the
// word before it, so that a command is never broken.
std::vector<std::string> unitsOf(std::string_view line) {
  std::vector<std::string> units;
  for (;;) {
    const std::size_t end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    if (!units.empty() && word.starts_with("--")) {
      units.back().append(" ").append(word);
    } else {
      units.emplace_back(word);
    }
    if (end == std::string_view::npos) return units;
    line.remove_prefix(end + 1);
  }
}

}  // namespace

std::string wrapped(std::string_view text, std::size_t width) {
  std::string lines;
  for (;;) {
    const std::size_t end = text.find('\n');
    std::size_t lineStart = lines.size();
    bool first = true;
    for (const std::string& unit : unitsOf(text.substr(0, end))) {
      if (!first && lines.size() - lineStart + 1 + unit.size() > width) {
        // A line ends on its last word, and the next starts on its first.
        while (lines.size() > lineStart && lines.back() == ' ') lines.pop_back();
        lines += '\n';
        lineStart = lines.size();
        first = true;
      }
      if (unit.empty() && first && lines.size() == lineStart && lineStart > 0) continue;
      if (!first) lines += ' ';
      lines += unit;
      first = false;
    }
    if (end == std::string_view::npos) return lines;
    lines += '\n';
    text.remove_prefix(end + 1);
  }
}

}  // namespace process
