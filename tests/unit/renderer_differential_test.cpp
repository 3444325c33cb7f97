// The renderer against a terminal: random edits of the grid, and after every
// frame the renderer's bytes go through libvterm, whose every cell and
// cursor must then be the grid's. A failure names the seed, the frame, the
// edits that led to it and the first cell that differs.
//
// ENROLVEX_RENDERER_SEEDS=N runs N seeds instead of the fixed few.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/cp437.h"
#include "model/screen.h"
#include "support/emulated_terminal.h"
#include "terminal/renderer.h"

namespace {

using model::Screen;

constexpr int kFramesPerSeed = 300;
constexpr unsigned kFixedSeeds = 12;

class RandomEdits {
 public:
  explicit RandomEdits(unsigned seed) : random_(seed) {}

  // Applies one to three edits and says what they were.
  std::string apply(Screen& screen) {
    std::string done;
    const int count = pick(1, 3);
    for (int i = 0; i < count; ++i) done += (i > 0 ? "; " : "") + one(screen);
    return done;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Mostly letters and blanks, sometimes frame and shade glyphs.
  char glyph() {
    const int kind = pick(0, 9);
    if (kind < 3) return ' ';
    if (kind < 8) return static_cast<char>(pick('A', 'z'));
    return static_cast<char>(pick(128, 255));
  }

  std::string text(int length) {
    std::string out;
    for (int i = 0; i < length; ++i) out += glyph();
    return out;
  }

  std::string colour(Screen& screen) {
    const int fg = pick(0, 15);
    const int bg = pick(0, 7);
    screen.setColour(fg, bg);
    return "colour " + std::to_string(fg) + " on " + std::to_string(bg);
  }

  std::string at(int row, int column) {
    return " at " + std::to_string(row) + "," + std::to_string(column);
  }

  std::string one(Screen& screen) {
    switch (pick(0, 10)) {
      case 0: return colour(screen);
      case 1: {
        const int row = pick(1, model::kRows), column = pick(1, model::kColumns);
        screen.moveCursor(row, column);
        return "cursor" + at(row, column);
      }
      case 2: {
        const bool visible = pick(0, 1) == 1;
        screen.setCursorVisible(visible);
        return visible ? "cursor shown" : "cursor hidden";
      }
      case 3: {
        const std::string what = colour(screen);
        screen.clearScreen();
        return what + ", clear";
      }
      case 4: {
        // A write that ends in column 80.
        const int row = pick(1, model::kRows), length = pick(1, 12);
        const std::string what = colour(screen);
        screen.moveCursor(row, model::kColumns - length + 1);
        screen.writeText(text(length));
        return what + ", " + std::to_string(length) + " cells to column 80 on row " +
               std::to_string(row);
      }
      case 5: {
        // A row's tail turned to blanks of one colour.
        const int row = pick(1, model::kRows), column = pick(1, model::kColumns);
        const std::string what = colour(screen);
        screen.moveCursor(row, column);
        screen.writeText(std::string(static_cast<std::size_t>(model::kPastEnd - column), ' '));
        return what + ", blanks to the row's end" + at(row, column);
      }
      case 10: {
        // A run of one glyph, as a rule or a field's fill.
        const int row = pick(1, model::kRows), column = pick(1, model::kColumns);
        const int length = std::min(pick(2, 40), model::kPastEnd - column);
        const std::string what = colour(screen);
        screen.moveCursor(row, column);
        screen.writeText(std::string(static_cast<std::size_t>(length), glyph()));
        return what + ", " + std::to_string(length) + " cells of one glyph" + at(row, column);
      }
      case 6: {
        // A whole screen, rows of texts and blanks in several colours.
        for (int row = 1; row <= model::kRows; ++row) {
          screen.moveCursor(row, 1);
          int column = 1;
          while (column <= model::kColumns) {
            colour(screen);
            const int length = std::min(pick(1, 30), model::kPastEnd - column);
            screen.writeText(text(length));
            column += length;
          }
        }
        return "whole screen";
      }
      default: {
        const int row = pick(1, model::kRows), column = pick(1, model::kColumns);
        const int length = pick(1, 20);
        const std::string what = colour(screen);
        screen.moveCursor(row, column);
        screen.writeText(text(length));
        return what + ", " + std::to_string(length) + " cells" + at(row, column);
      }
    }
  }

  std::mt19937 random_;
};

std::string describe(char32_t glyph, int fg, int bg) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(glyph));
  return std::string(code) + " in " + std::to_string(fg) + " on " + std::to_string(bg);
}

// The first difference between the grid and the terminal, on the rows the
// terminal has, or none.
std::optional<std::string> difference(const Screen& screen,
                                      const testing_support::EmulatedTerminal& terminal) {
  for (int row = 1; row <= terminal.rows(); ++row) {
    for (int column = 1; column <= model::kColumns; ++column) {
      const model::Cell& cell = screen.at(row, column);
      const testing_support::ScreenCell shown = terminal.cell(row, column);
      const char32_t glyph = cell.glyph == ' ' ? U' ' : model::cp437::kUnicode[cell.glyph];
      if (shown.glyph != glyph || shown.style.fg != cell.colour.fg ||
          shown.style.bg != cell.colour.bg)
        return "row " + std::to_string(row) + " column " + std::to_string(column) + " shows " +
               describe(shown.glyph, shown.style.fg, shown.style.bg) + ", the grid has " +
               describe(glyph, cell.colour.fg, cell.colour.bg);
    }
  }
  const model::Cursor& cursor = screen.cursor();
  if (terminal.cursorVisible() != cursor.visible)
    return std::string("the cursor is ") + (terminal.cursorVisible() ? "shown" : "hidden") +
           ", the grid has it " + (cursor.visible ? "shown" : "hidden");
  const testing_support::Position where{cursor.row, std::min(cursor.column, model::kColumns)};
  if (cursor.visible && cursor.row <= terminal.rows() && terminal.cursor() != where)
    return "the cursor is at " + std::to_string(terminal.cursor().row) + "," +
           std::to_string(terminal.cursor().column) + ", the grid has it at " +
           std::to_string(where.row) + "," + std::to_string(where.column);
  return std::nullopt;
}

// The terminals a seed runs on, in turn: all 25 rows, the 24 rows of most
// terminals, one whose erase does not take the background colour, and ones
// that declare ECMA-48's REP and ECH (xterm), or ECH alone (linux).
struct Setting {
  const char* name;
  int rows;
  bool backColourErase;
  bool repeats = false;
  bool erasesCharacters = false;
};
constexpr Setting kSettings[] = {
    {"25 rows", model::kRows, true},
    {"24 rows", model::kScrollRows, true},
    {"25 rows without back colour erase", model::kRows, false},
    {"24 rows with REP and ECH", model::kScrollRows, true, true, true},
    {"25 rows with ECH", model::kRows, true, false, true},
    {"25 rows with REP and ECH, without back colour erase", model::kRows, false, true, true},
};

// Runs one seed; the first frame after which the terminal differs from the
// grid, or the empty text.
std::string runSeed(unsigned seed) {
  const Setting& setting = kSettings[seed % std::size(kSettings)];
  Screen screen;
  terminal::TerminalProfile profile;
  profile.backColourErase = setting.backColourErase;
  profile.repeats = setting.repeats;
  profile.erasesCharacters = setting.erasesCharacters;
  terminal::Renderer renderer(profile);
  renderer.setVisibleRows(setting.rows);
  testing_support::EmulatedTerminal terminal(setting.rows, model::kColumns);
  RandomEdits edits(seed);
  std::string previous = "the first frame";
  for (int frame = 0; frame < kFramesPerSeed; ++frame) {
    const std::string edit = frame == 0 ? previous : edits.apply(screen);
    terminal.feed(renderer.frame(screen));
    if (const auto found = difference(screen, terminal))
      return std::string(setting.name) + ", seed " + std::to_string(seed) + ", frame " +
             std::to_string(frame) + " after [" + edit + "] (before it: [" + previous +
             "]): " + *found;
    previous = edit;
  }
  return {};
}

// After a resize or a return from a stop the terminal may show anything: the
// frame after invalidate() brings the grid back whole.
TEST(RendererAgainstATerminal, InvalidateBringsBackTheWholeGrid) {
  Screen screen;
  RandomEdits edits(7);
  for (int i = 0; i < 5; ++i) edits.apply(screen);
  terminal::Renderer renderer;
  renderer.frame(screen);
  testing_support::EmulatedTerminal terminal(model::kRows, model::kColumns);
  terminal.feed("\x1b[45;33mgarbage\x1b[12;40Hmore\x1b[?25h");
  renderer.invalidate();
  terminal.feed(renderer.frame(screen));
  EXPECT_EQ(difference(screen, terminal), std::nullopt);
}

TEST(RendererAgainstATerminal, EveryFrameShowsTheGridCellForCell) {
  unsigned seeds = kFixedSeeds;
  if (const char* count = std::getenv("ENROLVEX_RENDERER_SEEDS"))
    seeds = static_cast<unsigned>(std::strtoul(count, nullptr, 10));
  for (unsigned seed = 1; seed <= seeds; ++seed) ASSERT_EQ(runSeed(seed), "");
}

}  // namespace
