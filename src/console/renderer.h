// Turns the screen grid into the bytes a terminal needs to show it: fixed
// ECMA-48 sequences, only for the cells that changed since the last frame,
// with the cheapest cursor moves and colour changes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/screen.h"

namespace console {

class Renderer {
 public:
  explicit Renderer(Encoding encoding = Encoding::Utf8);

  // The bytes that bring the terminal from the last frame to this screen.
  // The first frame, and the first after invalidate(), clears the whole
  // terminal and paints every cell.
  std::string frame(const Screen& screen);
  // The terminal's contents are unknown (resized, resumed): repaint all.
  void invalidate() { fullPaint_ = true; }
  // How many rows of the grid the terminal shows (24 or 25).
  void setVisibleRows(int rows) { visibleRows_ = rows; }

 private:
  // Cells of one row that changed, from a column up to before another.
  struct Span {
    int row, from, to;
    bool eraseToEnd;  // the rest of the row becomes blank
  };
  std::vector<Span> changedSpans(const Screen& screen) const;
  void paintSpan(std::string& out, const Screen& screen, const Span& span);
  void moveTo(std::string& out, int row, int column);
  void setColour(std::string& out, Colour colour);
  void putCell(std::string& out, const Cell& cell);
  // Bytes that rewriting cells row, from to before-to would cost, or -1 when
  // they are not all in the current colour.
  int rewriteCost(int row, int from, int to) const;

  Encoding encoding_;
  int visibleRows_ = kRows;
  bool fullPaint_ = true;
  std::array<std::array<Cell, kColumns>, kRows> shown_{};
  // What the terminal is known to be at; row 0 means unknown.
  int row_ = 0, column_ = 0;
  Colour colour_;
  bool cursorVisible_ = true;
};

}  // namespace console
