// The fewest bytes that bring a terminal from one picture to the next: the
// UTF-8 bytes of every cell that must change, one colour change (the
// shortest SGR) per run of equal colour, and one cursor move per gap: the
// shortest of CUP, of a row step (LF, CUD, CUU, VPA) followed by a column
// step (CR, BS, CUF, CUB, CHA), or of rewriting the cells in between when
// they already look right; autowrap off, as the renderer paints. A row end
// that must become blank may be erased with EL.
#pragma once

#include "support/emulated_terminal.h"

namespace bench {

using testing_support::kDefaultColour;
using testing_support::Position;
using testing_support::ScreenCell;
using testing_support::Style;
using testing_support::TerminalView;

inline constexpr int kRows = 24;
inline constexpr int kColumns = 80;

struct PaintCost {
  int cells = 0;
  int glyphBytes = 0;
  int colourChanges = 0;
  int colourBytes = 0;
  int moves = 0;
  int moveBytes = 0;
  int total() const { return glyphBytes + colourBytes + moveBytes; }
};

// A blank looks the same whatever its foreground.
bool isBlank(const ScreenCell& cell);
bool looksSame(const ScreenCell& a, const ScreenCell& b);
int utf8Length(char32_t glyph);

// Bytes of the shortest SGR that lets the pen draw the cell; 0 when it can.
int colourChangeCost(const Style& pen, const ScreenCell& cell);
int cursorMoveCost(Position from, Position to);

// Painting the cells of `after` that look different from `before`, starting
// from the pen and cursor of `before`; with placeCursor, the shown cursor is
// then put where `after` has it.
PaintCost diffCost(const TerminalView& before, const TerminalView& after, bool placeCursor);

// A screen painted onto a cleared terminal (light grey on black, cursor
// home): its non-blank cells only. Not a bound on what the program sends: it
// paints each screen over the one before.
PaintCost paintOntoCleared(const TerminalView& screen);

}  // namespace bench
