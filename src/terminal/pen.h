// What a terminal draws a cell with: the PC colours at the depth the terminal
// has, and the attributes that stand in for colours it cannot show.
#pragma once

#include <cstdint>
#include <string>

#include "model/screen.h"
#include "terminal/terminal_profile.h"

namespace terminal {

struct Pen {
  static constexpr std::int8_t kTerminalDefault = -1;
  static constexpr std::int8_t kUnknown = -2;  // what the terminal is set to is not known
  std::int8_t fg = kTerminalDefault;           // 0 to 15, or 0 to 7 with bold for the bright
  std::int8_t bg = kTerminalDefault;           // 0 to 7
  bool bold = false;
  bool faint = false;
  bool underline = false;
  bool reverse = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

inline constexpr Pen kUnknownPen{Pen::kUnknown, Pen::kUnknown};

// How a PC colour pair shows at the depth: 16 colours as they are; 8
// colours with bright foregrounds as bold and the base colour, but dark grey
// as faint light grey, which bold black would not be where bold is not
// brightened; no colour at
// all with attributes where a colour tells something: typed answers and the
// marker (cyan) underlined, the fill, switched-on toggles and emphasis
// (bright) in bold, failures and screen titles (light red) reversed.
Pen penFor(model::Colour colour, ColourDepth depth);

// The SGR sequence that turns the terminal's pen from one to the other.
void appendPenChange(std::string& out, const Pen& from, const Pen& to);

}  // namespace terminal
