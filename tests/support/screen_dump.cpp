#include "support/screen_dump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/cp437.h"

namespace testing_support {

std::string dumpScreen(const console::Screen& screen) {
  const auto& glyphs = cp437::utf8Glyphs();
  std::string out = "glyphs\n";
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column)
      out += glyphs[screen.at(row, column).glyph];
    out += '\n';
  }
  const auto colourBlock = [&](const char* title, auto part) {
    out += title;
    for (int row = 1; row <= console::kRows; ++row) {
      for (int column = 1; column <= console::kColumns; ++column)
        out += "0123456789abcdef"[part(screen.at(row, column).colour)];
      out += '\n';
    }
  };
  colourBlock("foreground\n", [](console::Colour colour) { return colour.fg; });
  colourBlock("background\n", [](console::Colour colour) { return colour.bg; });
  const console::Cursor& cursor = screen.cursor();
  out += "cursor " + std::to_string(cursor.row) + " " + std::to_string(cursor.column) +
         (cursor.visible ? " shown\n" : " hidden\n");
  return out;
}

void expectGoldenScreen(const console::Screen& screen, const std::string& name) {
  const std::string path = std::string(ENROLVEX_GOLDEN_DIR) + "/" + name + ".screen";
  const std::string actual = dumpScreen(screen);
  const char* update = std::getenv("ENROLVEX_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no golden screen " << path << " (run with ENROLVEX_UPDATE_GOLDEN=1)";
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(expected.str(), actual) << "screen differs from " << path;
}

}  // namespace testing_support
