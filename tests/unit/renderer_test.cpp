// The renderer's bytes, each test pinning a deliberate choice of what to
// send and what it costs. That the terminal then shows the grid is the
// differential test's (renderer_differential_test.cpp).
#include "console/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.h"

namespace {

using console::Renderer;
using console::Screen;

// Writes a text at a cell in a foreground on black, as the widgets do.
void put(Screen& screen, int row, int column, int fg, std::string_view text) {
  screen.setColor(fg, 0);
  screen.moveCursor(row, column);
  screen.writeText(text);
}

// Choice: one set-up, autowrap off so that column 80 never scrolls and one
// clear in light grey on black; then nothing at all while nothing changes.
TEST(Renderer, FirstFrameClearsTheTerminalWithAutowrapOff) {
  Renderer renderer;
  Screen screen;
  EXPECT_EQ(renderer.frame(screen), "\x1b[?7l\x1b[0;37;40m\x1b[H\x1b[2J\x1b[?25l");
  EXPECT_EQ(renderer.frame(screen), "");  // nothing changed, nothing sent
}

// Choice: bright foregrounds as 90-97, not as bold, and one SGR for both.
TEST(Renderer, PcColoursMapToEcmaColoursAndBrightForegrounds) {
  Renderer renderer;
  Screen screen;
  renderer.frame(screen);
  screen.setColor(1, 4);  // blue on red: the PC numbers the two the other way round
  screen.writeText("a");
  screen.setColor(12, 1);  // light red on blue, bright without bold
  screen.writeText("b");
  EXPECT_EQ(renderer.frame(screen), "\x1b[34;41ma\x1b[91;44mb");
}

// Choice: a code page 437 terminal gets one byte a glyph.
TEST(Renderer, GlyphsGoOutAsUtf8OrAsCodePageBytes) {
  Screen screen;
  screen.writeText("─√"_cp437);
  Renderer utf8;
  Renderer native(console::Encoding::Cp437);
  utf8.frame(Screen{});
  native.frame(Screen{});
  EXPECT_EQ(utf8.frame(screen), "\u2500\u221a");
  EXPECT_EQ(native.frame(screen), "\xc4\xfb");
}

// Choice: a typed character is its own byte when the pen and the cursor are
// already right.
TEST(Renderer, TypedCharacterCostsOneByteWhenColourAndCursorAreRight) {
  Renderer renderer;
  Screen screen;
  screen.setCursorVisible(true);
  screen.setColor(3, 0);
  screen.moveCursor(9, 28);
  renderer.frame(screen);
  screen.writeText("J");
  EXPECT_EQ(renderer.frame(screen), "\x1b[36mJ");
  screen.writeText("o");
  EXPECT_EQ(renderer.frame(screen), "o");
}

// Choice: the shortest of CUP, the relative moves and rewriting the cells
// in between.
TEST(Renderer, MovesTheCursorTheCheapestWay) {
  Renderer renderer;
  Screen screen;
  renderer.frame(screen);
  screen.moveCursor(5, 10);
  screen.writeText("a");
  screen.moveCursor(5, 12);
  screen.writeText("b");  // one unchanged blank between: rewritten, not skipped
  screen.moveCursor(6, 1);
  screen.writeText("c");  // next row, first column: CR LF
  screen.moveCursor(6, 40);
  screen.writeText("d");  // far along the row: cursor forward
  EXPECT_EQ(renderer.frame(screen), "\x1b[5;10Ha b\r\nc\x1b[38Cd");
}

// Choice: a 24-row terminal is sent nothing of row 25.
TEST(Renderer, RowsBeyondTheTerminalAreNotSent) {
  Renderer renderer;
  renderer.setVisibleRows(24);
  Screen screen;
  renderer.frame(screen);
  screen.moveCursor(25, 1);
  screen.writeText("x");
  EXPECT_EQ(renderer.frame(screen), "");
}

// Choice: a few changed runs are painted in the cheapest of their orders.
TEST(Renderer, MarkerMoveTakesTheShortestPathBetweenItsCells) {
  // The help question's marker going from the first option to the third.
  Renderer renderer;
  Screen screen;
  renderer.frame(screen);
  put(screen, 11, 21, 3, "√"_cp437);
  renderer.frame(screen);
  put(screen, 11, 21, 11, "·"_cp437);
  put(screen, 13, 21, 3, "√"_cp437);
  // Both orders of painting the two cells are tried: the marker first is
  // cheapest here, the colour being cyan already.
  EXPECT_EQ(renderer.frame(screen), "\n\n\b\u221a\x1b[2A\b\x1b[96m\u00b7");
}

// Choice: a step back of a few columns is BS.
TEST(Renderer, BackspaceStepsBackWithBs) {
  Renderer renderer;
  Screen screen;
  screen.setCursorVisible(true);
  put(screen, 9, 28, 3, "ab");
  renderer.frame(screen);
  put(screen, 9, 29, 11, "·"_cp437);
  screen.moveCursor(9, 29);
  EXPECT_EQ(renderer.frame(screen), "\b\x1b[96m\u00b7\b");
}

}  // namespace
