// The 80x25 colour text screen as the program sees it: cells, current colour
// and cursor, with the PC console's rules for writing, wrapping and scrolling.
// This grid is the one truth about what is on the screen; a terminal only
// shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace model {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
// Rows 1 to 24 scroll; row 25 never moves.
inline constexpr int kScrollRows = 24;
// The cursor column just past the end of a filled row.
inline constexpr int kPastEnd = kColumns + 1;

// A colour pair of the PC text screen: foreground 0 to 15, background 0 to 7.
struct Colour {
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  friend bool operator==(Colour, Colour) = default;
};

// The colour numbers of the PC text screen.
enum PcColour : std::uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

struct Cell {
  unsigned char glyph = ' ';  // code page 437
  Colour colour;
  friend bool operator==(Cell, Cell) = default;
};

struct Cursor {
  int row = 1;
  int column = 1;  // 1 to 81; 81 means past the end of the row
  bool visible = false;
  friend bool operator==(Cursor, Cursor) = default;
};

class Screen {
 public:
  void clearScreen();
  void setColour(int fg, int bg);
  void moveCursor(int row, int column);
  void setCursorVisible(bool visible);
  // Writes code page 437 bytes at the cursor in the current colour.
  void writeText(std::string_view text);
  void writeLine(std::string_view text);

  const Cell& at(int row, int column) const { return cells_[row - 1][column - 1]; }
  // Every cell, row by row.
  const std::array<std::array<Cell, kColumns>, kRows>& cells() const { return cells_; }
  const Cursor& cursor() const { return cursor_; }
  Colour colour() const { return colour_; }

 private:
  void lineEnd();
  void scrollUp();

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  Colour colour_;
  Cursor cursor_;
};

}  // namespace model
