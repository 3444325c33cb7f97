/*
 * Writes a screen out as text, one line per row in each block, and compares that text with a
 * stored golden file.
 */
#include "support/screen_dump.h"

#include "model/cp437.h"
#include "support/golden.h"

namespace testing_support {

std::string dumpScreen(const model::Screen& screen) {
  const auto& glyphs = model::cp437::utf8Glyphs();
  std::string out = "glyphs\n";
  for (int row = 1; row <= model::kRows; ++row) {
    // Cells count from 1, and a glyph may take several bytes, so lines can differ in byte length.
    for (int column = 1; column <= model::kColumns; ++column)
      out += glyphs[screen.at(row, column).glyph];
    out += '\n';
  }
  // part picks the foreground or background; its value indexes the digit string, so it must stay
  // within 0 to 15: 10 is written as "a".
  const auto colourBlock = [&](const char* title, auto part) {
    out += title;
    for (int row = 1; row <= model::kRows; ++row) {
      for (int column = 1; column <= model::kColumns; ++column)
        out += "0123456789abcdef"[part(screen.at(row, column).colour)];
      out += '\n';
    }
  };
  colourBlock("foreground\n", [](model::Colour colour) { return colour.fg; });
  colourBlock("background\n", [](model::Colour colour) { return colour.bg; });
  const model::Cursor& cursor = screen.cursor();
  out += "cursor " + std::to_string(cursor.row) + " " + std::to_string(cursor.column) +
         (cursor.visible ? " shown\n" : " hidden\n");
  return out;
}

void expectGoldenScreen(const model::Screen& screen, const std::string& name) {
  expectGolden(dumpScreen(screen), name + ".screen");
}

}  // namespace testing_support
