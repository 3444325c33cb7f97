// What the program knows of the terminal it draws on: the terminal's own
// description from terminfo for $TERM, and the character set it speaks.
// Nothing is asked of the terminal itself.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/cp437.h"

namespace terminal {

enum class ColourDepth { kNone, kEight, kSixteen };

struct TerminalProfile {
  model::cp437::Encoding encoding = model::cp437::Encoding::Utf8;
  ColourDepth colours = ColourDepth::kSixteen;
  // Erasing fills with the current background colour (bce); without it an
  // erased cell takes the terminal's default colours.
  bool backColourErase = true;
  // The terminal's character for each VT100 line-drawing character ('q' for
  // the horizontal line) that its alternate set has, 0 where it has none.
  std::array<char, 128> lineDrawing{};
  std::string startLineDrawing{};  // enacs: makes the alternate set ready
  std::string enterLineDrawing{};  // smacs
  std::string exitLineDrawing{};   // rmacs
  std::string underlineCursor{};   // Ss with the steady underline
  std::string restoreCursor{};     // Se: the terminal's own cursor shape
  // ECMA-48's REP (CSI n b: the last character written, n times more) and
  // ECH (CSI n X: n cells from the cursor blanked, the cursor kept), where
  // the description declares them as such.
  bool repeats = false;
  bool erasesCharacters = false;

  // What gives the terminal its own character set and cursor shape back.
  std::string ownLook() const {
    return (encoding == model::cp437::Encoding::Ascii ? exitLineDrawing : "") + restoreCursor;
  }
};

// The most bytes of ownLook() the exit keeps ready for a signal handler; a
// description whose sequences are longer goes without them.
inline constexpr std::size_t kLongestOwnLook = 64;

// A terminal on which the screens cannot be drawn; the message names TERM
// and what it lacks.
class UnsuitableTerminal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether a capability's parameters are at most `count` numbers, read as
// ncurses reads them: tiparm takes a parameter that the capability uses as
// a text (%s, %l) for a pointer, so a wrong or hostile description must not
// reach it with numbers.
bool takesNumbers(std::string_view capability, int count);

// The description of the terminal named by TERM (nullptr when TERM is not
// set), to be drawn on in the given character set. Throws
// UnsuitableTerminal for a terminal that cannot address the cursor or clear
// the screen, or whose cursor addressing is not ECMA-48's, the language
// the screens are drawn in.
TerminalProfile readTerminalProfile(const char* term, model::cp437::Encoding encoding);

}  // namespace terminal
