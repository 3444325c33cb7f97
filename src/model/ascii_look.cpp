#include "model/ascii_look.h"

namespace model {

AsciiGlyph asciiGlyph(unsigned char glyph) {
  if (glyph >= 0x20 && glyph < 0x7F) return {0, static_cast<char>(glyph)};
  switch (glyph) {
    // The logo: solid strokes, shaded strokes as the checkerboard, and half
    // blocks as the marks that sit at the top and the bottom of a cell. The
    // solid block of some line-drawing sets is left alone: GNU screen claims
    // it and shows a "0" where the terminal under it lacks it.
    case 219: return {0, '#'};    // █
    case 176:                     // ░
    case 177:                     // ▒
    case 178: return {'a', '#'};  // ▓
    case 223: return {0, '"'};    // ▀
    case 220:
      return {0, '_'};  // ▄
    // Frames and rules.
    case 196: return {'q', '-'};  // ─
    case 179: return {'x', '|'};  // │
    case 218: return {'l', '+'};  // ┌
    case 191: return {'k', '+'};  // ┐
    case 192: return {'m', '+'};  // └
    case 217: return {'j', '+'};  // ┘
    case 195: return {'t', '+'};  // ├
    case 180: return {'u', '+'};  // ┤
    case 194: return {'w', '+'};  // ┬
    case 193: return {'v', '+'};  // ┴
    case 197:
      return {'n', '+'};  // ┼
    // The fill and the marker: neither can be typed into a field, and they
    // differ from each other.
    case 250: return {'~', '~'};  // ·
    case 251: return {0, '*'};    // √
    default: return {0, '?'};
  }
}

}  // namespace model
