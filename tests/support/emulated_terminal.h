// A terminal emulated by libvterm, read back as the PC screen: every cell's
// glyph as a Unicode code point and its colours as the PC numbers 0 to 15,
// the cursor and whether it is shown, and the pen the next bytes start from.
// The pty sessions, the differential renderer test and the benchmark all see
// the terminal through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace testing_support {

// Two values no PC colour has.
inline constexpr int kDefaultColour = -1;  // the terminal's own default colour, left by SGR 0
inline constexpr int kOtherColour = -2;    // a direct colour or a palette index above 15

struct Style {
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool otherAttribute = false;  // italic, blink, strike-through or another font
  bool plain() const { return !bold && !underline && !reverse && !otherAttribute; }
  friend bool operator==(const Style&, const Style&) = default;
};

struct Position {
  int row = 1;  // 1-based
  int column = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

struct ScreenCell {
  char32_t glyph = U' ';  // a blank for a cell cleared and never written
  Style style;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// What the terminal shows and the state the next bytes start from.
struct TerminalView {
  int rows = 0;
  int columns = 0;
  std::vector<ScreenCell> cells;  // row by row
  Style pen;
  Position cursor;
  bool cursorVisible = true;
  const ScreenCell& at(Position p) const {
    return cells[static_cast<std::size_t>((p.row - 1) * columns + p.column - 1)];
  }
};

class EmulatedTerminal {
 public:
  // Without UTF-8 the terminal takes bytes as characters of an 8-bit set,
  // and the bytes 0x80 to 0x9F as C1 controls.
  explicit EmulatedTerminal(int rows = 24, int columns = 80, bool utf8 = true);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  void feed(std::string_view bytes);
  // What the terminal answered to queries since the last call.
  std::string takeReplies();
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  ScreenCell cell(int row, int column) const;
  // The cells of a row from a column on, as UTF-8.
  std::string text(int row, int column, int length) const;
  Position cursor() const;
  bool cursorVisible() const { return cursorVisible_; }
  TerminalView view() const;

 private:
  static void collectReply(const char* bytes, std::size_t length, void* self);

  int rows_;
  int columns_;
  VTerm* vterm_;
  VTermScreen* screen_;
  VTermState* state_;
  std::string replies_;
  bool cursorVisible_ = true;
};

// A PC colour as a digit of the golden screen files: "-" for the terminal's
// default colour, "*" for any other that is not one of the 16.
char colourDigit(int colour);

}  // namespace testing_support
