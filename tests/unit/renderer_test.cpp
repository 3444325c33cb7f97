// The renderer's bytes, each test pinning a deliberate choice of what to
// send and what it costs. That the terminal then shows the grid is the
// differential test's (renderer_differential_test.cpp).
#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "model/cp437.h"

namespace {

using model::Screen;
using terminal::Renderer;

// Writes a text at a cell in a foreground on black, as the widgets do.
void put(Screen& screen, int row, int column, int fg, std::string_view text) {
  screen.setColour(fg, 0);
  screen.moveCursor(row, column);
  screen.writeText(text);
}

// Choice: one set-up, the cursor hidden first so that it is not seen running
// over the screen, autowrap off so that column 80 never scrolls and one
// clear in light grey on black; then nothing at all while nothing changes.
TEST(Renderer, FirstFrameHidesTheCursorAndClearsTheTerminalWithAutowrapOff) {
  Renderer renderer;
  Screen screen;
  EXPECT_EQ(renderer.frame(screen), "\x1b[?25l\x1b[?7l\x1b[0;37;40m\x1b[H\x1b[2J");
  EXPECT_EQ(renderer.frame(screen), "");  // nothing changed, nothing sent
  // A shown cursor is shown once it is in place.
  screen.moveCursor(9, 28);
  screen.setCursorVisible(true);
  renderer.invalidate();
  EXPECT_EQ(renderer.frame(screen),
            "\x1b[?25l\x1b[?7l\x1b[0;37;40m\x1b[H\x1b[2J\x1b[9;28H\x1b[?25h");
}

// Choice: bright foregrounds as 90-97, not as bold, and one SGR for both.
TEST(Renderer, PcColoursMapToEcmaColoursAndBrightForegrounds) {
  Renderer renderer;
  Screen screen;
  renderer.frame(screen);
  screen.setColour(1, 4);  // blue on red: the PC numbers the two the other way round
  screen.writeText("a");
  screen.setColour(12, 1);  // light red on blue, bright without bold
  screen.writeText("b");
  EXPECT_EQ(renderer.frame(screen), "\x1b[34;41ma\x1b[91;44mb");
}

// Choice: a code page 437 terminal gets one byte a glyph.
TEST(Renderer, GlyphsGoOutAsUtf8OrAsCodePageBytes) {
  Screen screen;
  screen.writeText("─√"_cp437);
  Renderer utf8;
  Renderer native({.encoding = model::cp437::Encoding::Cp437});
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
  screen.setColour(3, 0);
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

// Choice: where the terminal declares ECMA-48's REP, a run of one glyph in
// one colour is the glyph and REP when that is shorter; where it declares
// ECH alone (linux), blanks in a colour are erased, the cursor stepping
// over them after.
TEST(RendererWithRepAndEch, RunsOfOneCellAreRepeatedOrErased) {
  Screen screen;
  put(screen, 2, 1, 8, std::string(20, '\xc4'));  // a rule of 20 cells
  put(screen, 2, 21, 7, "ab");
  screen.setColour(7, 1);
  screen.moveCursor(3, 1);
  screen.writeText(std::string(12, ' ') + "x");  // 12 blanks on blue
  std::string rule;
  for (int i = 0; i < 20; ++i) rule += "\u2500";
  struct Case {
    bool repeats, erasesCharacters;
    std::string expected;
  };
  const Case cases[] = {
      {true, true, "\n\x1b[90m\u2500\x1b[19b\x1b[37mab\r\n\x1b[44m \x1b[11bx"},
      {false, true, "\n\x1b[90m" + rule + "\x1b[37mab\r\n\x1b[44m\x1b[12X\x1b[12Cx"},
      {false, false, "\n\x1b[90m" + rule + "\x1b[37mab\r\n\x1b[44m" + std::string(12, ' ') + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.repeats ? "REP" : "no REP") + (c.erasesCharacters ? ", ECH" : ""));
    Renderer renderer({.repeats = c.repeats, .erasesCharacters = c.erasesCharacters});
    renderer.frame(Screen{});
    EXPECT_EQ(renderer.frame(screen), c.expected);
  }
}

// Terminals that lack something the PC screen has.
terminal::TerminalProfile profileWith(terminal::ColourDepth colours, bool backColourErase) {
  terminal::TerminalProfile profile;
  profile.colours = colours;
  profile.backColourErase = backColourErase;
  return profile;
}

// Choice: dark grey as bold black would vanish where bold is not
// brightened (VTE, xterm with boldColors false): it is faint light grey,
// grey where faint is drawn and light grey where it is not.
TEST(RendererOnEightColours, BrightForegroundIsBoldAndTheBaseColourDarkGreyFaintLightGrey) {
  Renderer renderer(profileWith(terminal::ColourDepth::kEight, true));
  Screen screen;
  renderer.frame(screen);
  put(screen, 1, 1, 11, "a");  // light cyan
  put(screen, 1, 2, 3, "b");   // cyan: bold is only taken back by a reset
  put(screen, 1, 3, 8, "c");   // dark grey
  put(screen, 1, 4, 7, "d");   // light grey: faint is only taken back by a reset
  EXPECT_EQ(renderer.frame(screen), "\x1b[1;36ma\x1b[0;36;40mb\x1b[2;37mc\x1b[0;37;40md");
}

TEST(RendererWithoutColour, AttributesStandInAndNoColourIsSent) {
  Renderer renderer(profileWith(terminal::ColourDepth::kNone, false));
  Screen screen;
  EXPECT_EQ(renderer.frame(screen), "\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J");
  put(screen, 1, 1, 3, "a");   // a typed answer: underlined
  put(screen, 1, 2, 11, "b");  // its fill: bold
  put(screen, 1, 3, 12, "c");  // a failure: reversed
  put(screen, 1, 4, 7, "d");   // plain text
  put(screen, 1, 5, 8, "e");   // a rule, plain too: no bytes for the pen
  EXPECT_EQ(renderer.frame(screen), "\x1b[4ma\x1b[0;1mb\x1b[0;7mc\x1b[0mde");
}

// Choice: underline shows a blank that the PC does not, so a blank in the
// answers' colour is underlined only within an answer.
TEST(RendererWithoutColour, BlanksAreUnderlinedOnlyWithinAnAnswer) {
  Renderer renderer(profileWith(terminal::ColourDepth::kNone, false));
  renderer.frame(Screen{});
  Screen screen;
  put(screen, 25, 1, 3, std::string(80, ' '));  // a row cleared in the answers' colour
  EXPECT_EQ(renderer.frame(screen), "");
  put(screen, 9, 28, 3, "Ann Ny");
  EXPECT_EQ(renderer.frame(screen), "\x1b[9;28H\x1b[4mAnn Ny");
}

TEST(RendererWithoutBackColourErase, BlanksInColourAreWrittenNotErased) {
  Renderer renderer(profileWith(terminal::ColourDepth::kSixteen, false));
  const std::string first = renderer.frame(Screen{});
  // Cleared in the terminal's own colours, then every cell in light grey on black.
  EXPECT_TRUE(first.starts_with("\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J\x1b[37;40m")) << first;
  EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 80 * 25);
  Screen screen;
  put(screen, 2, 1, 7, "abcdefghij");
  renderer.frame(screen);
  put(screen, 2, 1, 7, std::string(10, ' '));
  EXPECT_EQ(renderer.frame(screen).find("\x1b[K"), std::string::npos);
}

TEST(RendererInAscii, FramesInLineDrawingTheRestAsStandIns) {
  terminal::TerminalProfile vt220;
  vt220.encoding = model::cp437::Encoding::Ascii;
  for (const char c : std::string_view("qxlkmjtuvwna~")) vt220.lineDrawing[c] = c;
  vt220.startLineDrawing = "\x1b)0";
  vt220.enterLineDrawing = "\x1b(0";
  vt220.exitLineDrawing = "\x1b(B";
  Renderer renderer(vt220);
  EXPECT_TRUE(renderer.frame(Screen{}).starts_with("\x1b[?25l\x1b[?7l\x1b)0\x1b(B"));
  Screen screen;
  put(screen, 1, 1, 7, "┌─┐a√·█▒▀▄"_cp437);
  // Nothing is left in the line-drawing set at the end of a frame.
  EXPECT_EQ(renderer.frame(screen), "\x1b(0lqk\x1b(Ba*\x1b(0~\x1b(B#\x1b(0a\x1b(B\"_");
}

}  // namespace
