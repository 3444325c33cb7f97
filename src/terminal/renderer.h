// Turns the screen grid into the bytes a terminal needs to show it: fixed
// ECMA-48 sequences, only for the cells that changed since the last frame,
// with the cheapest cursor moves and colour changes, in the colours and the
// character set the terminal has.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/screen.h"
#include "terminal/pen.h"
#include "terminal/probe.h"
#include "terminal/terminal_profile.h"

namespace terminal {

class Renderer {
 public:
  explicit Renderer(TerminalProfile profile = {});

  // The bytes that bring the terminal from the last frame to this screen.
  // The first frame, and the first after invalidate(), clears the whole
  // terminal and paints every cell.
  std::string frame(const model::Screen& screen);
  // The terminal's contents are unknown (resized, resumed): repaint all.
  void invalidate() {
    fullPaint_ = true;
    row_ = 0;
    probePending_ = false;
  }
  // The probe has been sent: the cursor is hidden, somewhere on its row.
  void probeSent() {
    row_ = 0;
    probePending_ = true;
  }
  // What the probe proved is drawn with from now on. Before the first frame
  // the cursor stands where the answer says; after it, a screen erased in
  // colours the terminal turned out not to keep is painted again.
  void probeAnswered(const TerminalProfile& proven, const ProbeAnswer& answer);
  // How many rows of the grid the terminal shows (24 or 25).
  void setVisibleRows(int rows) { visibleRows_ = rows; }

 private:
  // Every cell as the terminal is to show it.
  using Grid = std::array<std::array<model::Cell, model::kColumns>, model::kRows>;
  static const model::Cell& at(const Grid& grid, int row, int column) {
    return grid[row - 1][column - 1];
  }
  // The screen's cells, except that a blank whose pen underlines stands for
  // nothing unless it is within the text of its colour (a blank of an
  // answer): elsewhere it shows plain, as blank as on the PC.
  Grid lookOf(const model::Screen& screen) const;
  bool underlines_ = false;  // some colour pair is drawn underlined

  // Cells of one row that changed, from a column up to before another.
  struct Span {
    int row, from, to;
    bool eraseToEnd;  // the rest of the row becomes blank
  };
  std::vector<Span> changedSpans(const Grid& grid) const;
  void paintSpan(std::string& out, const Grid& grid, const Span& span);
  void moveTo(std::string& out, int row, int column);
  void setPen(std::string& out, const Pen& pen);
  void setLineDrawing(std::string& out, bool on);
  void putCell(std::string& out, unsigned char glyph);
  // A run of cells of one glyph in the current pen, in the fewest bytes:
  // as text, the glyph then REP, or blanks erased with ECH.
  void putCells(std::string& out, unsigned char glyph, int count);
  int glyphBytes(unsigned char glyph) const;
  bool repeats(unsigned char glyph) const;
  // Bytes that rewriting cells row, from to before-to would cost, or -1 when
  // they are not all in the current pen and character set.
  int rewriteCost(int row, int from, int to) const;
  // A run of blanks in this pen can be drawn by erasing.
  bool erases(const Pen& pen) const;

  // The pen of a colour pair, or the terminal's own colours for
  // kTerminalColours.
  const Pen& penOf(model::Colour colour) const {
    return colour == kTerminalColours ? kTerminalPen
                                      : pens_[(colour.fg & 15u) | (colour.bg & 7u) << 4];
  }
  // Cells erased in the terminal's own colours, which no colour pair of the
  // grid has.
  static constexpr model::Colour kTerminalColours{16, 8};
  static constexpr Pen kTerminalPen{};
  // The ASCII byte of each glyph, and whether it is in the line-drawing set.
  struct AsciiByte {
    char byte;
    bool lineDrawing;
  };

  TerminalProfile profile_;
  std::array<AsciiByte, 256> ascii_{};
  std::array<Pen, 128> pens_{};  // of each colour pair, by foreground + 16 x background
  int visibleRows_ = model::kRows;
  bool fullPaint_ = true;
  Grid shown_{};
  // What the terminal is known to be at; row 0 means unknown.
  int row_ = 0, column_ = 0;
  Pen pen_;
  bool lineDrawing_ = false;
  bool cursorVisible_ = true;
  bool probePending_ = false;  // the probe was sent and nothing drawn since
};

}  // namespace terminal
