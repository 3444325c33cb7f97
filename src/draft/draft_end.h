// The line a draft ends with, so that a draft cut short, damaged or
// edited is told from a whole one: a key left out of the answers is an
// empty answer, and nothing else would tell a draft that lost its tail. It
// gives the number of the save, which orders the copies a run leaves, the
// count of the answers and a checksum of every byte before the checksum.
#pragma once

#include <string>
#include <string_view>

namespace draft {

// The lines, each ended by LF, and their end line after them.
std::string withEndLine(std::string_view lines, unsigned long save);

// What a draft's end line tells: the lines before it and the number of the
// save, or, when there is no whole end line matching them, why not.
struct EndCheck {
  std::string_view lines;
  unsigned long save = 0;
  std::string damage;  // empty for a whole draft
  bool whole() const { return damage.empty(); }
};
EndCheck checkEnd(std::string_view text);

}  // namespace draft
