#include "model/screen.h"

#include <algorithm>

namespace model {

void Screen::clearScreen() {
  for (auto& row : cells_) row.fill(Cell{' ', colour_});
  cursor_.row = 1;
  cursor_.column = 1;
}

void Screen::setColour(int fg, int bg) {
  colour_ = Colour{static_cast<std::uint8_t>(fg & 15), static_cast<std::uint8_t>(bg & 7)};
}

void Screen::moveCursor(int row, int column) {
  cursor_.row = std::clamp(row, 1, kRows);
  cursor_.column = std::clamp(column, 1, kColumns);
}

void Screen::setCursorVisible(bool visible) { cursor_.visible = visible; }

void Screen::writeText(std::string_view text) {
  // A text that does not fit in the rest of the row starts on the next one,
  // so that texts of up to 80 characters are never split.
  const auto cellsLeft = static_cast<std::size_t>(kPastEnd - cursor_.column);
  if (cursor_.column != 1 && text.size() > cellsLeft) lineEnd();
  for (const char ch : text) {
    if (cursor_.column == kPastEnd) lineEnd();
    cells_[cursor_.row - 1][cursor_.column - 1] = Cell{static_cast<unsigned char>(ch), colour_};
    ++cursor_.column;
  }
}

void Screen::writeLine(std::string_view text) {
  writeText(text);
  lineEnd();
}

void Screen::lineEnd() {
  cursor_.column = 1;
  if (cursor_.row >= kScrollRows) {
    cursor_.row = kScrollRows;
    scrollUp();
  } else {
    ++cursor_.row;
  }
}

void Screen::scrollUp() {
  std::move(cells_.begin() + 1, cells_.begin() + kScrollRows, cells_.begin());
  cells_[kScrollRows - 1].fill(Cell{' ', colour_});
}

}  // namespace model
