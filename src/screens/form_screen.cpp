#include "screens/form_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "screens/logo.h"

namespace screens {
namespace {

using forms::kPlain;
using forms::Text;

void writeBlanks(model::Console& console, int count) {
  if (count <= 0) return;
  console.setColour(kPlain.fg, kPlain.bg);
  console.writeText(std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace

void drawRows(model::Console& console, int firstRow, int lastRow, std::span<const Text> texts) {
  std::vector<Text> sorted(texts.begin(), texts.end());
  std::sort(sorted.begin(), sorted.end(), [](const Text& a, const Text& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  auto next = std::find_if(sorted.begin(), sorted.end(),
                           [firstRow](const Text& text) { return text.row >= firstRow; });
  for (int row = firstRow; row <= lastRow; ++row) {
    int column = 1;
    for (; next != sorted.end() && next->row == row; ++next) {
      writeBlanks(console, next->column - column);
      console.setColour(next->colour.fg, next->colour.bg);
      std::string run;
      for (int i = 0; i < next->repeat; ++i) run += next->text;
      console.writeText(run);
      column = next->column + static_cast<int>(run.size());
    }
    writeBlanks(console, model::kPastEnd - column);
  }
}

void drawFormScreen(model::Console& console, std::string_view title, int lastRow,
                    std::span<const Text> texts) {
  console.clearScreen();
  drawLogo(console);
  if (title.empty()) {
    drawRows(console, 7, lastRow, texts);
    return;
  }
  const int before = (model::kColumns - static_cast<int>(title.size())) / 2;
  const int after = model::kColumns - before - static_cast<int>(title.size());
  const Text heading[] = {
      {7, 1, forms::kBar, forms::kRule, before},
      {7, before + 1, title, forms::kHeading},
      {7, before + 1 + static_cast<int>(title.size()), forms::kBar, forms::kRule, after},
  };
  drawRows(console, 7, 7, heading);
  drawRows(console, 8, lastRow, texts);
}

}  // namespace screens
