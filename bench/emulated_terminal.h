// The terminal the benchmarked program draws on, emulated by libvterm, so
// that what each burst of output put on the screen can be read back.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace bench {

inline constexpr int kRows = 24;
inline constexpr int kColumns = 80;

// A palette index 0 to 255, or kDefaultColour for the terminal's own.
inline constexpr int kDefaultColour = -1;

struct Style {
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  friend bool operator==(const Style&, const Style&) = default;
};

struct Position {
  int row = 1;  // 1-based
  int column = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

struct ScreenCell {
  char32_t glyph = U' ';
  Style style;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

using ScreenCells = std::array<std::array<ScreenCell, kColumns>, kRows>;

// What the terminal shows and the state the next bytes start from.
struct TerminalView {
  ScreenCells cells;
  Style pen;
  Position cursor;
  bool cursorVisible = true;
  const ScreenCell& at(Position p) const { return cells[p.row - 1][p.column - 1]; }
};

class EmulatedTerminal {
 public:
  EmulatedTerminal();
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  void feed(std::string_view bytes);
  // What the terminal answered to queries since the last call.
  std::string takeReplies();
  TerminalView view() const;

 private:
  static void collectReply(const char* bytes, std::size_t length, void* self);

  VTerm* vterm_;
  VTermScreen* screen_;
  VTermState* state_;
  std::string replies_;
  bool cursorVisible_ = true;
};

}  // namespace bench
