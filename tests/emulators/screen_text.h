// What an emulator shows, in the layout of the golden screen files as the
// pty tests read them on a terminal of 24 rows: the glyph rows, then a
// foreground and a background digit per cell (the PC colours, "-" for the
// terminal's default colour, "*" for any other), then the cursor.
//
// Emulators tell their screens as text with SGR sequences (tmux's
// capture-pane -e, xterm's print with attributes); both leave out the blanks
// at a row's end that were erased and never written, and with them their
// colours: those cells read as blanks whose colours are not known ("?").
#pragma once

#include <string>
#include <vector>

namespace emulator_testing {

inline constexpr int kRows = 24;
inline constexpr int kColumns = 80;

// The screen from text with SGR sequences, a line per row. The cursor line,
// "cursor R C shown" or "cursor hidden", is given apart ("" when the
// emulator does not tell it).
std::string screenFromSgrText(const std::string& text, const std::string& cursorLine);

// What differs between the screen a golden file expects and the screen shown,
// cell by cell: a blank's foreground is not seen, and a colour not known
// differs from none.
struct ScreenDifference {
  int cells = 0;
  std::vector<int> rows;  // 1-based, each once
  bool cursor = false;
  std::string report;  // the rows that differ, expected above shown
  bool none() const { return cells == 0 && !cursor; }
};
ScreenDifference compareScreens(const std::string& expected, const std::string& shown);

// "2-9, 12" for the rows 2 to 9 and 12.
std::string rowRanges(const std::vector<int>& rows);

}  // namespace emulator_testing
