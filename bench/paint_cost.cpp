/*
 * Prices a screen update in bytes without producing any output. diffCost walks the rows from top
 * to bottom and left to right, carrying a Pen that records the style and cursor the terminal would
 * have by then; the painting helpers return or add up costs and move that Pen on. Prices depend on
 * it, so cells must be visited in painting order. Where the rest of a row turns blank, both ways
 * of painting it are tried on copies of the Pen and the cheaper is kept.
 */
#include "paint_cost.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {
namespace {

int digits(int value) { return static_cast<int>(std::to_string(value).size()); }

// Black and the default background count as one here. Reverse would show the foreground instead,
// and an underline is visible even without a glyph.
bool isBlankBackground(const Style& style) {
  return (style.bg == 0 || style.bg == kDefaultColour) && !style.reverse && !style.underline;
}

int foregroundParameter(int colour) {
  if (colour < 16) return 2;                      // 39 (the default, -1), 30-37, 90-97
  // Colour 196 takes 8 bytes, as in 38;5;196. A direct colour is charged 16, the length with
  // three-digit components.
  return colour < 256 ? 5 + digits(colour) : 16;  // 38;5;n or 38;2;r;g;b
}

int backgroundParameter(int colour) {
  if (colour < 8) return 2;   // 49 (the default, -1), 40-47
  if (colour < 16) return 3;  // 100-107
  return colour < 256 ? 5 + digits(colour) : 16;
}

// The parameters that take the pen to the style; a blank ignores foreground and bold.
std::vector<int> parameters(const Style& pen, const Style& wanted, bool blankGlyph) {
  // Under reverse the foreground fills the cell, so it matters even for a blank.
  const bool foregroundShows = !blankGlyph || wanted.reverse;
  std::vector<int> lengths;
  if (foregroundShows && pen.fg != wanted.fg) lengths.push_back(foregroundParameter(wanted.fg));
  if (pen.bg != wanted.bg) lengths.push_back(backgroundParameter(wanted.bg));
  if (foregroundShows && pen.bold != wanted.bold) lengths.push_back(wanted.bold ? 1 : 2);
  if (pen.underline != wanted.underline) lengths.push_back(wanted.underline ? 1 : 2);
  if (pen.reverse != wanted.reverse) lengths.push_back(wanted.reverse ? 1 : 2);
  return lengths;
}

// Needs at least one parameter. Lengths 2 and 1, as in ESC [94;1m, give 3 + 1 + 3 = 7.
int sgrLength(const std::vector<int>& lengths) {
  int total = 3 + static_cast<int>(lengths.size()) - 1;  // ESC [ ... m and the semicolons
  for (const int length : lengths) total += length;
  return total;
}

// The pen after drawing the cell with the shortest change.
Style penAfter(const Style& pen, const ScreenCell& cell) {
  if (colourChangeCost(pen, cell) == 0) return pen;
  Style next = cell.style;
  // Foreground and bold were not sent for a blank, so the terminal still has the old ones.
  if (cell.glyph == U' ' && !cell.style.reverse) next.fg = pen.fg, next.bold = pen.bold;
  return next;
}

// Bytes of rewriting the cells from one column up to another, or -1 when
// one of them cannot be drawn with the pen as it is.
int rewriteCost(const TerminalView& view, int row, int from, int to, const Style& pen) {
  int cost = 0;
  for (int column = from; column < to; ++column) {
    const ScreenCell& cell = view.at({row, column});
    if (colourChangeCost(pen, cell) != 0) return -1;
    cost += utf8Length(cell.glyph);
  }
  return cost;
}

}  // namespace

bool isBlank(const ScreenCell& cell) { return cell.glyph == U' ' && isBlankBackground(cell.style); }

bool looksSame(const ScreenCell& a, const ScreenCell& b) {
  // Blanks are settled first, as parameters would tell black from the default background.
  if (isBlank(a) || isBlank(b)) return isBlank(a) && isBlank(b);
  if (a.glyph != b.glyph) return false;
  return parameters(a.style, b.style, a.glyph == U' ').empty();
}

int utf8Length(char32_t glyph) {
  if (glyph < 0x80) return 1;
  if (glyph < 0x800) return 2;
  return glyph < 0x10000 ? 3 : 4;
}

int colourChangeCost(const Style& pen, const ScreenCell& cell) {
  // A pen that fails isBlankBackground has another background, underline or reverse to undo, so
  // the list is never empty here. From background 4 without bold the change is ESC [40m, 5 bytes.
  if (isBlank(cell))
    return isBlankBackground(pen) ? 0 : sgrLength(parameters(pen, Style{pen.fg, 0}, true));
  const auto lengths = parameters(pen, cell.style, cell.glyph == U' ');
  return lengths.empty() ? 0 : sgrLength(lengths);
}

int cursorMoveCost(Position from, Position to) {
  // From row 3, column 40 to row 5, column 1, CUP costs 4 as ESC [5H, but two LFs and a CR cost 3,
  // so the result is 3.
  if (from == to) return 0;
  const auto relative = [](int distance) { return 3 + (distance > 1 ? digits(distance) : 0); };
  // CUP, with the parameters it can leave out.
  const int address = 3 + (to.row == 1 && to.column == 1 ? 0 : digits(to.row)) +
                      (to.column == 1 ? 0 : 1 + digits(to.column));
  // Or the row first (LF, CUD, CUU, VPA), then the column (CR, BS, CUF, CUB, CHA).
  const int down = to.row - from.row;
  int vertical = 0;
  if (down > 0) vertical = std::min(down, relative(down));
  // Going up has no one-byte control to match LF.
  if (down < 0) vertical = relative(-down);
  if (down != 0) vertical = std::min(vertical, 3 + digits(to.row));
  const int right = to.column - from.column;
  int horizontal = 0;
  if (right > 0) horizontal = relative(right);
  if (right < 0) horizontal = std::min(-right, relative(-right));
  if (right != 0) {
    horizontal = std::min({horizontal, 3 + (to.column > 1 ? digits(to.column) : 0),
                           1 + (to.column > 1 ? relative(to.column - 1) : 0)});
  }
  return std::min(address, vertical + horizontal);
}

namespace {

struct Pen {
  Style style;
  Position cursor;
};

void add(PaintCost& total, const PaintCost& part) {
  total.cells += part.cells;
  total.glyphBytes += part.glyphBytes;
  total.colourChanges += part.colourChanges;
  total.colourBytes += part.colourBytes;
  total.moves += part.moves;
  total.moveBytes += part.moveBytes;
}

void moveTo(const TerminalView& view, Position here, Pen& pen, PaintCost& cost) {
  if (pen.cursor == here) return;
  int move = cursorMoveCost(pen.cursor, here);
  // Cells to the left in this row already look as they should, since painting runs left to right,
  // so writing them again changes nothing on the screen. One ASCII character costs 1 byte where
  // CUF costs 3.
  if (pen.cursor.row == here.row && pen.cursor.column < here.column) {
    const int rewrite = rewriteCost(view, here.row, pen.cursor.column, here.column, pen.style);
    if (rewrite >= 0) move = std::min(move, rewrite);
  }
  ++cost.moves;
  cost.moveBytes += move;
  pen.cursor = here;
}

void paintCell(const TerminalView& after, Position here, Pen& pen, PaintCost& cost) {
  // The move comes before the colour change because it may rewrite cells with the old pen.
  moveTo(after, here, pen, cost);
  const ScreenCell& cell = after.at(here);
  if (const int change = colourChangeCost(pen.style, cell); change > 0) {
    ++cost.colourChanges;
    cost.colourBytes += change;
    pen.style = penAfter(pen.style, cell);
  }
  ++cost.cells;
  cost.glyphBytes += utf8Length(cell.glyph);
  pen.cursor = Position{here.row, std::min(here.column + 1, kColumns)};  // autowrap off
}

// The changed cells of the row from the column on, one by one.
PaintCost paintRest(const TerminalView& before, const TerminalView& after, Position from,
                    Pen& pen) {
  PaintCost cost;
  for (Position here = from; here.column <= kColumns; ++here.column)
    if (!looksSame(before.at(here), after.at(here))) paintCell(after, here, pen, cost);
  return cost;
}

bool blankToRowEnd(const TerminalView& view, Position from) {
  for (Position here = from; here.column <= kColumns; ++here.column)
    if (!isBlank(view.at(here))) return false;
  return true;
}

// EL from the cell on: the cursor stays, the rest of the row takes the pen's background.
PaintCost eraseRest(const TerminalView& after, Position from, Pen& pen) {
  PaintCost cost;
  moveTo(after, from, pen, cost);
  // EL fills with the pen's background, so the pen must first pass as blank.
  const ScreenCell blank{U' ', Style{pen.style.fg, 0}};
  if (const int change = colourChangeCost(pen.style, blank); change > 0) {
    ++cost.colourChanges;
    cost.colourBytes += change;
    pen.style = penAfter(pen.style, blank);
  }
  ++cost.moves;  // counted with the moves: a control, not a glyph
  cost.moveBytes += 3;
  return cost;
}

}  // namespace

PaintCost diffCost(const TerminalView& before, const TerminalView& after, bool placeCursor) {
  PaintCost cost;
  Pen pen{before.pen, before.cursor};
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Position here{row, column};
      if (looksSame(before.at(here), after.at(here))) continue;
      if (blankToRowEnd(after, here)) {
        // Each way needs its own copy, because the style and cursor it leaves behind set the price
        // of the rows below.
        Pen painted = pen;
        Pen erased = pen;
        const PaintCost byCells = paintRest(before, after, here, painted);
        const PaintCost byErasing = eraseRest(after, here, erased);
        // A tie goes to painting. With cursor and colour in place, three changed blanks in a row
        // cost 3 either way, and a fourth makes erasing cheaper.
        const bool erase = byErasing.total() < byCells.total();
        add(cost, erase ? byErasing : byCells);
        pen = erase ? erased : painted;
        break;
      }
      paintCell(after, here, pen, cost);
    }
  }
  if (placeCursor && after.cursorVisible && pen.cursor != after.cursor) {
    ++cost.moves;
    cost.moveBytes += cursorMoveCost(pen.cursor, after.cursor);
  }
  return cost;
}

PaintCost paintOntoCleared(const TerminalView& screen) {
  TerminalView cleared;
  cleared.rows = kRows;
  cleared.columns = kColumns;
  cleared.cells.assign(static_cast<std::size_t>(kRows * kColumns), ScreenCell{U' ', Style{7, 0}});
  cleared.pen = Style{7, 0};
  cleared.cursor = Position{1, 1};
  // A cell that differs from the cleared screen isn't blank, so erasing is never considered; false
  // leaves out the final cursor move.
  return diffCost(cleared, screen, false);
}

}  // namespace bench
