// The console's rules for writing, wrapping, moving and scrolling.
#include "model/screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/console_printers.h"

namespace {

using model::Screen;

// Glyph bytes of one row from column 1 to the last, blanks included, so index n of the result is
// column n + 1. Colours are left out; a test that depends on them compares whole cells instead.
std::string rowText(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= model::kColumns; ++column)
    text += static_cast<char>(screen.at(row, column).glyph);
  return text;
}

TEST(ScreenRules, StartsHiddenInLightGreyOnBlack) {
  Screen screen;
  EXPECT_EQ(screen.cursor(), (model::Cursor{1, 1, false}));
  EXPECT_EQ(screen.colour(), (model::Colour{7, 0}));
  EXPECT_EQ(screen.at(25, 80), (model::Cell{' ', {7, 0}}));
}

TEST(ScreenRules, ClearUsesCurrentColourAndKeepsVisibility) {
  Screen screen;
  screen.setCursorVisible(true);
  screen.moveCursor(10, 10);
  screen.setColour(15, 1);
  screen.clearScreen();
  EXPECT_EQ(screen.at(25, 80), (model::Cell{' ', {15, 1}}));
  EXPECT_EQ(screen.cursor(), (model::Cursor{1, 1, true}));
}

struct WrapCase {
  int column;
  int length;
  int expectRow;  // where the text starts
  int expectColumn;
  model::Cursor after;
};

void PrintTo(const WrapCase& wrap, std::ostream* out) {
  *out << wrap.length << " characters from column " << wrap.column;
}

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

// A text stays on its row while start column plus length is at most 81. From column 71, 71 + 10 =
// 81 just fits. From 75 the sum is 85, so the text moves whole to row 6 and leaves the cursor at
// column 11. At column 1 moving would gain nothing, so 85 characters fill row 5 and put 5 on row
// 6.
TEST_P(TextWrap, TextNeverStraddlesARowEnd) {
  const WrapCase& wrap = GetParam();
  Screen screen;
  screen.moveCursor(5, wrap.column);
  screen.writeText(std::string(static_cast<std::size_t>(wrap.length), 'x'));
  EXPECT_EQ(screen.at(wrap.expectRow, wrap.expectColumn).glyph, 'x');
  // A blank just before the text shows that it starts here and not earlier. At column 1 there is
  // no such cell to read.
  if (wrap.expectColumn > 1) {
    EXPECT_EQ(screen.at(wrap.expectRow, wrap.expectColumn - 1).glyph, ' ');
  }
  EXPECT_EQ(screen.cursor(), wrap.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWrap,
                         ::testing::Values(
                             // 6 cells left: a 10-character text goes to the next row
                             WrapCase{75, 10, 6, 1, {6, 11, false}},
                             // exactly 10 left: fills the row, cursor past the end
                             WrapCase{71, 10, 5, 71, {5, 81, false}},
                             // from column 1 a text longer than a row simply wraps
                             WrapCase{1, 85, 5, 1, {6, 6, false}}));

TEST(ScreenRules, FillingRow24DoesNotScrollUntilTheNextCharacter) {
  Screen screen;
  screen.writeText("top");
  screen.moveCursor(24, 1);
  screen.writeText(std::string(80, 'a'));
  EXPECT_EQ(rowText(screen, 1).substr(0, 3), "top");
  EXPECT_EQ(screen.cursor(), (model::Cursor{24, 81, false}));

  screen.setColour(2, 0);
  screen.writeText("b");
  // The postponed scroll happens before the b is written: rows 1 to 24 move up by one, "top" is
  // lost, and the full row of a's lands on row 23.
  EXPECT_EQ(rowText(screen, 1).substr(0, 3), "   ");
  EXPECT_EQ(rowText(screen, 23), std::string(80, 'a'));
  EXPECT_EQ(screen.at(24, 1), (model::Cell{'b', {2, 0}}));
  EXPECT_EQ(screen.at(24, 2), (model::Cell{' ', {2, 0}}));  // blanked in the current colour
  EXPECT_EQ(rowText(screen, 25), std::string(80, ' '));
}

TEST(ScreenRules, LineEndOnRow25ScrollsRows1To24Only) {
  Screen screen;
  screen.moveCursor(25, 1);
  screen.writeText("z");
  screen.moveCursor(2, 1);
  screen.writeText("second");
  screen.moveCursor(25, 5);
  // Even an empty line ends its row. From row 25 the cursor goes to row 24, and the rows above
  // scroll once, which takes row 2 to row 1 and leaves the z alone.
  screen.writeLine("");
  EXPECT_EQ(screen.cursor(), (model::Cursor{24, 1, false}));
  EXPECT_EQ(rowText(screen, 1).substr(0, 6), "second");
  EXPECT_EQ(screen.at(25, 1).glyph, 'z');
}

TEST(ScreenRules, WriteLineEndsOnTheNextRow) {
  Screen screen;
  screen.moveCursor(20, 25);
  screen.writeLine("v32");
  EXPECT_EQ(screen.cursor(), (model::Cursor{21, 1, false}));
}

}  // namespace
