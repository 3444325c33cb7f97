// What a burst of terminal output is made of, and how to show it to a reader.
#pragma once

#include <string>
#include <string_view>

namespace bench {

struct OutputMix {
  int glyphBytes = 0;                      // printable text other than blanks, UTF-8
  int blankBytes = 0;                      // blanks written
  int colourChanges = 0, colourBytes = 0;  // SGR
  int moves = 0, moveBytes = 0;            // CR, LF, BS, CUP, CUF, CUB, CUU, CUD, CHA, VPA
  int otherControls = 0, otherBytes = 0;   // modes, erasing, bell, anything else
};

OutputMix classify(std::string_view bytes);

// The bytes with ESC as \e and other controls as \r, \n, \b, \a or \xNN.
std::string visible(std::string_view bytes);

}  // namespace bench
