// The single-line entry field: fill glyphs that typed characters replace from
// left to right, only the characters of the field's set, Backspace at the end.
#pragma once

#include <string>
#include <string_view>

#include "model/console.h"

namespace widgets {

struct FieldSpec {
  int row;
  int column;
  int width;
  char fillGlyph;  // code page 437
  int textFg;
  int textBg;
  int fillFg;
  int fillBg;
  std::string_view allowed;
  std::string_view terminator;  // the key text that ends the entry
  // A secret field shows each typed character as "*"; the text keeps it.
  bool secret = false;
};

// The tone of a refused character: 1100 Hz for half a clock tick.
inline constexpr int kRefusalHertz = 1100;
inline constexpr double kRefusalTicks = 0.5;

// Edits the field starting from the given text (at most the field's width,
// of its allowed characters), with the cursor after it, and returns the text
// when the terminator is typed. An empty start is an empty field.
std::string editField(model::Console& console, const FieldSpec& field, std::string_view start = {});

}  // namespace widgets
