// Screens are drawn from layout tables: each text with its row, its first
// column and its colour; the rows are then written across all 80 columns as
// texts back to back, blanks in light grey on black between them.
#pragma once

#include <span>
#include <string_view>

#include "model/console.h"
#include "model/cp437.h"
#include "widgets/field_editor.h"
#include "widgets/selectors.h"

namespace forms {

using model::Colour;

// The colours of the form screens, by what they are used for.
inline constexpr Colour kPlain{model::kLightGrey, model::kBlack};   // labels and body text
inline constexpr Colour kRule{model::kDarkGrey, model::kBlack};     // heading bars and rules
inline constexpr Colour kHeading{model::kLightRed, model::kBlack};  // screen titles
inline constexpr Colour kBright{model::kWhite, model::kBlack};      // brackets and emphasis
inline constexpr Colour kFill{model::kLightCyan, model::kBlack};    // empty field and option cells
inline constexpr Colour kAnswer{model::kCyan, model::kBlack};       // typed answers and the marker

// The selectors draw in the colours of the form screens: the marker as an
// answer, a left cell as an empty field, a toggle label that is on in the
// fill colour and one that is off as body text.
inline constexpr widgets::SelectorColours kSelectorColours{kAnswer, kFill, kFill, kPlain};

// The fill of empty fields is the glyph of empty option cells.
inline constexpr std::string_view kDot = widgets::kEmptyCell;
using widgets::kMarker;
inline constexpr std::string_view kBar = "─"_cp437;

// Who reads a text: everyone, or the screen alone, where it tells of keys
// that the line mode's prompts put in words of their own.
enum class Audience { kEveryone, kScreen };

struct Text {
  int row;
  int column;
  std::string_view text;  // code page 437
  Colour colour = kPlain;
  int repeat = 1;
  Audience audience = Audience::kEveryone;
};

// A legend of the keys: "Blank = No Password".
constexpr Text keysLegend(Text text) {
  text.audience = Audience::kScreen;
  return text;
}

// Writes rows first to last, each across all 80 columns, from the texts of
// the table that stand on them; the cursor ends past the end of the last row.
void drawRows(model::Console& console, int firstRow, int lastRow, std::span<const Text> texts);

// Clears the screen, draws the logo header, the heading rule of row 7 with
// the title centred in it, and rows 8 to lastRow from the table. Without a
// title the table starts at row 7.
void drawFormScreen(model::Console& console, std::string_view title, int lastRow,
                    std::span<const Text> texts);

// A text field of the form screens: "·" fill in light cyan, answers in cyan,
// ended by Enter.
constexpr widgets::FieldSpec textField(int row, int column, int width, std::string_view allowed) {
  return {row, column, width, kDot[0], kAnswer.fg, kAnswer.bg, kFill.fg, kFill.bg, allowed, "\r"};
}

}  // namespace forms
