/*
 * Turns an emulator's SGR text into the golden files' layout and compares two screens in that
 * layout. screenFromSgrText runs one Pen through the rows: rowFrom lets applySgr change it at each
 * sequence and writes the pen's colours beside each glyph. compareScreens reads both texts back
 * through gridOf into cells of equal number and counts those that differ. The two halves share the
 * marks in the text: rowFrom's "?" for a colour not known is what sameColour lets pass.
 */
#include "emulators/screen_text.h"

#include <array>
#include <charconv>
#include <sstream>

namespace emulator_testing {
namespace {

constexpr int kDefault = -1;  // the terminal's own colour, left by SGR 39 or 49
constexpr int kOther = -2;    // a palette index above 15 or a direct colour

// ECMA-48's colour order (red before blue) in the PC's (blue before red).
constexpr std::array<int, 8> kEcmaToPc = {0, 4, 2, 6, 1, 5, 3, 7};

struct Pen {
  int fg = kDefault;  // ECMA-48 numbers 0 to 15
  int bg = kDefault;
  bool bold = false;
  bool faint = false;
  bool otherAttribute = false;  // underlined, reversed, blinking, italic...
};

char digit(int pc) { return "0123456789abcdef"[pc]; }

// At 8 colours bold makes a base colour bright, and faint light grey is dark grey.
char foregroundOf(const Pen& pen) {
  if (pen.otherAttribute || pen.fg == kOther) return '*';
  if (pen.fg == kDefault) return '-';
  // SGR 34 sets fg to 4, which the table turns into PC colour 1: "1", or "9" with bold. The
  // negative marks must have returned before this, as they would index before the table.
  const int base = kEcmaToPc[pen.fg % 8];
  if (pen.fg >= 8) return pen.faint ? '*' : digit(base + 8);
  if (pen.faint) return base == 7 && !pen.bold ? '8' : '*';
  return digit(pen.bold ? base + 8 : base);
}

// Bold, faint and the other attributes leave the background as it is. SGR 104 stores 12; 12 % 8 is
// 4, PC colour 1, and the 8 for bright makes it "9".
char backgroundOf(const Pen& pen) {
  if (pen.bg == kOther) return '*';
  if (pen.bg == kDefault) return '-';
  return digit(kEcmaToPc[pen.bg % 8] + (pen.bg >= 8 ? 8 : 0));
}

// Empty text gives a single 0, so that "ESC [ m" resets the pen as "ESC [ 0 m" does.
std::vector<int> parametersOf(std::string_view text) {
  std::vector<int> numbers;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = std::min(text.find_first_of(";:", at), text.size());
    int number = 0;
    // from_chars leaves the 0 in place for an empty field or a number too large for int: "1;;34"
    // reads as 1, 0, 34.
    std::from_chars(text.data() + at, text.data() + end, number);
    numbers.push_back(number);
    if (end == text.size()) return numbers;
    at = end + 1;
  }
}

// The colour of SGR 38 or 48 and what follows it; i is left on its last number.
int extendedColour(const std::vector<int>& numbers, std::size_t& i) {
  // For 38;5;4, i moves from the 38 to the 4 and the caller's ++i goes on behind it; otherwise the
  // 5 and the 4 would be read as attributes of their own.
  if (i + 2 < numbers.size() && numbers[i + 1] == 5) {
    i += 2;
    return numbers[i] < 16 ? numbers[i] : kOther;
  }
  // A direct colour cut short stops at the last number, so i stays within the list.
  if (i + 1 < numbers.size() && numbers[i + 1] == 2) i = std::min(i + 4, numbers.size() - 1);
  return kOther;
}

void applySgr(Pen& pen, std::string_view parameters) {
  const std::vector<int> numbers = parametersOf(parameters);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n == 0)
      pen = Pen{};
    else if (n == 1)
      pen.bold = true;
    else if (n == 2)
      pen.faint = true;
    else if (n == 22)
      pen.bold = pen.faint = false;
    else if ((n >= 3 && n <= 9))
      pen.otherAttribute = true;
    else if (n >= 23 && n <= 29)
      pen.otherAttribute = false;
    else if (n >= 30 && n <= 37)
      pen.fg = n - 30;
    else if (n == 38)
      pen.fg = extendedColour(numbers, i);
    else if (n == 39)
      pen.fg = kDefault;
    else if (n >= 40 && n <= 47)
      pen.bg = n - 40;
    else if (n == 48)
      pen.bg = extendedColour(numbers, i);
    else if (n == 49)
      pen.bg = kDefault;
    else if (n >= 90 && n <= 97)
      pen.fg = n - 90 + 8;
    else if (n >= 100 && n <= 107)
      pen.bg = n - 100 + 8;
  }
}

// Judged by the lead byte alone. A stray continuation byte counts as 1, and the result is never 0,
// so the loops that step by it move on.
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

// One index is one column in all three: glyphs holds strings since a UTF-8 character may take
// several bytes, the colours one char per cell.
struct Row {
  std::vector<std::string> glyphs;
  std::string foreground, background;
};

// One row of the text; the pen goes on from row to row.
Row rowFrom(std::string_view line, Pen& pen) {
  Row row;
  for (std::size_t at = 0; at < line.size();) {
    const char c = line[at];
    if (c == '\x1b' && at + 1 < line.size() && line[at + 1] == '[') {
      std::size_t end = at + 2;
      while (end < line.size() && line[end] >= 0x20 && line[end] <= 0x3f) ++end;
      // Other control sequences are passed over without a cell. One that the line cuts off leaves
      // end at the line's size, and the step beyond it ends the loop.
      if (end < line.size() && line[end] == 'm') applySgr(pen, line.substr(at + 2, end - at - 2));
      at = end + 1;
    } else if (c == '\x1b') {  // ESC, intermediates and a final: "ESC # 5", "ESC ( B"
      std::size_t end = at + 1;
      while (end < line.size() && line[end] >= 0x20 && line[end] <= 0x2f) ++end;
      at = end + 1;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      ++at;
    } else {
      const std::size_t length = utf8Length(static_cast<unsigned char>(c));
      row.glyphs.emplace_back(line.substr(at, length));
      row.foreground += foregroundOf(pen);
      row.background += backgroundOf(pen);
      at += length;
    }
  }
  while (row.glyphs.size() < kColumns) {
    row.glyphs.emplace_back(" ");
    row.foreground += '?';
    row.background += '?';
  }
  // A longer line is cut at 80 cells, yet its sequences beyond them have already changed the pen
  // for the next row.
  row.glyphs.resize(kColumns);
  row.foreground.resize(kColumns);
  row.background.resize(kColumns);
  return row;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> cellsOf(std::string_view glyphRow) {
  std::vector<std::string> cells;
  for (std::size_t at = 0; at < glyphRow.size();) {
    const std::size_t length = utf8Length(static_cast<unsigned char>(glyphRow[at]));
    cells.emplace_back(glyphRow.substr(at, length));
    at += length;
  }
  cells.resize(kColumns, " ");
  return cells;
}

// A screen's rows, cell by cell, a blank's foreground as "." since no one sees it.
struct Grid {
  std::vector<std::vector<std::string>> glyphs;
  std::vector<std::string> foreground, background;
  std::string cursor;
};

Grid gridOf(const std::string& screen) {
  const std::vector<std::string> lines = linesOf(screen);
  // A heading and 24 rows make 25 lines, so the headings stand at 0, 25 and 50, row 1 of the
  // background at 51 and the cursor at 75.
  constexpr std::size_t kBlock = kRows + 1;
  Grid grid;
  for (std::size_t row = 1; row <= kRows; ++row) {
    const auto line = [&](std::size_t block) {
      const std::size_t at = block * kBlock + row;
      return at < lines.size() ? lines[at] : std::string();
    };
    grid.glyphs.push_back(cellsOf(line(0)));
    std::string foreground = line(1), background = line(2);
    foreground.resize(kColumns, ' ');
    background.resize(kColumns, ' ');
    // This also overwrites the "?" of cells rowFrom padded, so for them only the background is
    // left as not known.
    for (int column = 0; column < kColumns; ++column)
      if (grid.glyphs.back()[column] == " ") foreground[column] = '.';
    grid.foreground.push_back(foreground);
    grid.background.push_back(background);
  }
  if (lines.size() > 3 * kBlock) grid.cursor = lines[3 * kBlock];
  return grid;
}

bool sameColour(char expected, char shown) { return shown == '?' || expected == shown; }

std::string joined(const std::vector<std::string>& cells) {
  std::string text;
  for (const std::string& cell : cells) text += cell;
  return text;
}

}  // namespace

std::string screenFromSgrText(const std::string& text, const std::string& cursorLine) {
  const std::vector<std::string> lines = linesOf(text);
  Pen pen;
  std::vector<Row> rows;
  for (int row = 0; row < kRows; ++row)
    rows.push_back(rowFrom(row < static_cast<int>(lines.size()) ? lines[row] : "", pen));
  std::string out = "glyphs\n";
  for (const Row& row : rows) out += joined(row.glyphs) + "\n";
  out += "foreground\n";
  for (const Row& row : rows) out += row.foreground + "\n";
  out += "background\n";
  for (const Row& row : rows) out += row.background + "\n";
  if (!cursorLine.empty()) out += cursorLine + "\n";
  return out;
}

ScreenDifference compareScreens(const std::string& expected, const std::string& shown) {
  const Grid want = gridOf(expected);
  const Grid got = gridOf(shown);
  ScreenDifference difference;
  std::ostringstream report;
  for (int row = 0; row < kRows; ++row) {
    int cells = 0;
    bool colours[2] = {false, false};
    for (int column = 0; column < kColumns; ++column) {
      const bool glyph = want.glyphs[row][column] != got.glyphs[row][column];
      colours[0] |= !sameColour(want.foreground[row][column], got.foreground[row][column]);
      colours[1] |= !sameColour(want.background[row][column], got.background[row][column]);
      // A bool adds 0 or 1, so a cell wrong in its glyph and both colours still counts once.
      cells += glyph || !sameColour(want.foreground[row][column], got.foreground[row][column]) ||
               !sameColour(want.background[row][column], got.background[row][column]);
    }
    if (cells == 0) continue;
    difference.cells += cells;
    difference.rows.push_back(row + 1);
    report << "row " << row + 1 << ": " << cells << " cells\n";
    report << "  glyphs     expected |" << joined(want.glyphs[row]) << "|\n"
           << "             shown    |" << joined(got.glyphs[row]) << "|\n";
    if (colours[0])
      report << "  foreground expected |" << want.foreground[row] << "|\n"
             << "             shown    |" << got.foreground[row] << "|\n";
    if (colours[1])
      report << "  background expected |" << want.background[row] << "|\n"
             << "             shown    |" << got.background[row] << "|\n";
  }
  // Without a cursor line in the shown screen, the cursor is left out of the comparison.
  if (!got.cursor.empty() && got.cursor != want.cursor) {
    difference.cursor = true;
    report << want.cursor << " expected, " << got.cursor << " shown\n";
  }
  difference.report = report.str();
  return difference;
}

// Rows must ascend, each once, as compareScreens gives them. For 2, 3, 4, 12 the inner loop stops
// at the 4, which writes "2-4", and the 12 follows alone: "2-4, 12".
std::string rowRanges(const std::vector<int>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t last = i;
    while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(rows[i]);
    if (last > i) text += "-" + std::to_string(rows[last]);
    i = last + 1;
  }
  return text;
}

}  // namespace emulator_testing
