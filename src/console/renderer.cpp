/*
 * Produces the bytes that turn the terminal's present picture into a given screen. frame compares
 * each visible cell with shown_, the record of what was sent, and for a changed one calls moveTo,
 * setColour and putCell. These leave out whatever row_, column_ and colour_ say is already in
 * force. The record is updated as the text is built, so every returned string must reach the
 * terminal, whole and in order.
 */
#include "console/renderer.h"

#include <algorithm>

#include "console/cp437.h"

namespace console {
namespace {

// The PC numbers blue and red the other way round from ECMA-48.
constexpr int kEcmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Must match what the clearing sequence in frame leaves behind, since shown_ is filled with it.
constexpr Cell kBlank{' ', Colour{kLightGrey, kBlack}};

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

}  // namespace

Renderer::Renderer(Encoding encoding) : encoding_(encoding) {}

std::string Renderer::frame(const Screen& screen) {
  std::string out;
  int cursorShown = cursorVisible_ ? 1 : 0;
  if (fullPaint_) {
    // Autowrap off, so that writing column 80 never scrolls; then clear the
    // whole terminal in light grey on black.
    out += "\x1b[?7l\x1b[0;37;40m\x1b[H\x1b[2J";
    colour_ = kBlank.colour;
    row_ = 1, column_ = 1;
    for (auto& row : shown_) row.fill(kBlank);
    // Neither 0 nor 1, so that the cursor's visibility is sent whatever it is.
    cursorShown = -1;
    fullPaint_ = false;
  }
  for (int row = 1; row <= std::min(visibleRows_, kRows); ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      Cell& shown = shown_[row - 1][column - 1];
      if (cell == shown) continue;
      // The move comes before the colour, because moveTo may rewrite old cells, which must still
      // be in the colour in force.
      moveTo(out, row, column);
      setColour(out, cell.colour);
      putCell(out, cell);
      shown = cell;
    }
  }
  const Cursor& cursor = screen.cursor();
  if (cursor.visible && cursor.row <= visibleRows_)
    moveTo(out, cursor.row, std::min(cursor.column, kColumns));
  if (cursorShown != (cursor.visible ? 1 : 0)) out += cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
  cursorVisible_ = cursor.visible;
  return out;
}

// Picks the shortest way to the cell. From column 10 to 12 in row 5, the absolute move takes 7
// bytes, the forward move 4, and rewriting two ASCII cells of the current colour 2.
void Renderer::moveTo(std::string& out, int row, int column) {
  if (row_ == row && column_ == column) return;
  std::string best = "\x1b[";
  if (row != 1 || column != 1) appendNumber(best, row);
  if (column != 1) best += ';', appendNumber(best, column);
  best += 'H';
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  // Row 0 means that the position is unknown; only the absolute move is right then.
  if (row_ != 0) {
    const int down = row - row_;
    if (down >= 0 && down <= 4) {
      // Carriage return and line feeds: the output is not post-processed.
      std::string lines(static_cast<std::size_t>(down), '\n');
      if (column == column_) consider(lines);
      if (column == 1) consider("\r" + lines);
    }
    if (down == 0 && column > column_) {
      std::string forward = "\x1b[";
      if (column - column_ > 1) appendNumber(forward, column - column_);
      consider(forward + 'C');
      // Rewriting the cells in between can be cheaper than any move.
      const int cost = rewriteCost(row, column_, column);
      if (cost >= 0 && static_cast<std::size_t>(cost) < best.size()) {
        // putCell advances column_ itself, so the position is correct on return.
        for (int at = column_; at < column; ++at) putCell(out, shown_[row - 1][at - 1]);
        return;
      }
    }
    if (down == 0 && column < column_) {
      std::string back = "\x1b[";
      if (column_ - column > 1) appendNumber(back, column_ - column);
      consider(back + 'D');
    }
  }
  out += best;
  row_ = row, column_ = column;
}

// The bytes needed to send the cells again, or -1 if one has another colour than the current one.
int Renderer::rewriteCost(int row, int from, int to) const {
  const auto& glyphs = cp437::utf8Glyphs();
  int cost = 0;
  for (int at = from; at < to; ++at) {
    const Cell& cell = shown_[row - 1][at - 1];
    if (cell.colour != colour_) return -1;
    cost += encoding_ == Encoding::Utf8 ? static_cast<int>(glyphs[cell.glyph].size()) : 1;
  }
  return cost;
}

void Renderer::setColour(std::string& out, Colour colour) {
  if (colour == colour_) return;
  out += "\x1b[";
  if (colour.fg != colour_.fg) {
    // Colours from 8 up use the bright range: 9 gives 90 + 4, that is 94.
    appendNumber(out, (colour.fg < 8 ? 30 : 90) + kEcmaColour[colour.fg & 7]);
    if (colour.bg != colour_.bg) out += ';';
  }
  if (colour.bg != colour_.bg) appendNumber(out, 40 + kEcmaColour[colour.bg & 7]);
  out += 'm';
  colour_ = colour;
}

void Renderer::putCell(std::string& out, const Cell& cell) {
  if (encoding_ == Encoding::Utf8) {
    out += cp437::utf8Glyphs()[cell.glyph];
  } else {
    out += static_cast<char>(cell.glyph);
  }
  // With autowrap off the cursor stays in column 80; call that unknown.
  if (++column_ > kColumns) row_ = 0;
}

}  // namespace console
