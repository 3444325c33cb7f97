// The code page 437 glyphs on a terminal that takes ASCII only: the VT100
// line-drawing character where one matches, else a chosen ASCII stand-in.
#pragma once

namespace model {

struct AsciiGlyph {
  char lineDrawing;  // in the VT100 alternate set, 0 where none matches
  char standIn;      // printable ASCII
};

AsciiGlyph asciiGlyph(unsigned char glyph);

}  // namespace model
