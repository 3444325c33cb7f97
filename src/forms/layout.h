// The pages are laid out in tables: each text with its row, its first
// column and its colour, in the colours of the form screens.
#pragma once

#include <string_view>

#include "model/cp437.h"
#include "model/screen.h"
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

// The fill of empty fields is the glyph of empty option cells.
inline constexpr std::string_view kDot = widgets::kEmptyCell;
using widgets::kMarker;
inline constexpr std::string_view kBar = "─"_cp437;

// Who reads a text: everyone; the screen alone, where it tells of keys
// that the line mode's prompts put in words of their own; or everyone, but
// line by line on a terminal only when asked for, as a long text that asks
// nothing (the title's introduction) would be heard again at every run.
enum class Audience { kEveryone, kScreen, kOnRequest };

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

// A text the line mode reads on a terminal only when asked for.
constexpr Text onRequest(Text text) {
  text.audience = Audience::kOnRequest;
  return text;
}

// A text field of the form screens: "·" fill in light cyan, answers in cyan,
// ended by Enter.
constexpr widgets::FieldSpec textField(int row, int column, int width, std::string_view allowed) {
  return {row, column, width, kDot[0], kAnswer.fg, kAnswer.bg, kFill.fg, kFill.bg, allowed, "\r"};
}

}  // namespace forms
