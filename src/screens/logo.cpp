#include "screens/logo.h"

#include <string_view>
#include <vector>

#include "forms/layout.h"
#include "model/cp437.h"
#include "screens/form_screen.h"

namespace screens {
namespace {

using forms::kPlain;
using forms::Text;
using model::Colour;

constexpr int kLogoColumn = 29;

// "Kelto" in block letters. Vertical strokes are shaded from top to bottom;
// the half blocks draw the horizontal and slanting strokes.
struct LogoRow {
  std::string_view glyphs;
  Colour stroke;     // full and shaded blocks
  Colour halfBlock;  // ▀ and ▄
};

constexpr Colour kBlue{model::kBlue, model::kBlack};
constexpr Colour kShade{model::kLightBlue, model::kBlue};
constexpr Colour kLightBlue{model::kLightBlue, model::kBlack};

// clang-format off
constexpr LogoRow kLogo[] = {
    {"█   █       █  █       "_cp437, kBlue, kBlue},
    {"░ ▄▀        ░  ░       "_cp437, kShade, kBlue},
    {"▒▀▄   ▄▀▀▀▄ ▒ ▀▒▀ ▄▀▀▀▄"_cp437, kShade, kBlue},
    {"▓  ▀▄ ▓▀▀▀▀ ▓  ▓  ▓   ▓"_cp437, kShade, kLightBlue},
    {"█   █ ▀▄▄▄▀ █  █  ▀▄▄▄▀"_cp437, kLightBlue, kLightBlue},
};
// clang-format on

bool isHalfBlock(char glyph) { return glyph == "▀"_cp437[0] || glyph == "▄"_cp437[0]; }

}  // namespace

void drawLogo(model::Console& console) {
  std::vector<Text> texts;
  int row = 2;
  for (const LogoRow& logo : kLogo) {
    for (std::size_t i = 0; i < logo.glyphs.size(); ++i) {
      if (logo.glyphs[i] == ' ') continue;
      const Colour colour = isHalfBlock(logo.glyphs[i]) ? logo.halfBlock : logo.stroke;
      texts.push_back({row, kLogoColumn + static_cast<int>(i), logo.glyphs.substr(i, 1), colour});
    }
    ++row;
  }
  console.setColour(kPlain.fg, kPlain.bg);
  drawRows(console, 1, 6, texts);
}

}  // namespace screens
