// How a failing test prints the console's values: a cell as its glyph and
// colours, a colour as "fg on bg", the cursor as its place and visibility.
#pragma once

#include <iosfwd>

#include "model/screen.h"

namespace model {

void PrintTo(const Colour& colour, std::ostream* out);
void PrintTo(const Cell& cell, std::ostream* out);
void PrintTo(const Cursor& cursor, std::ostream* out);

}  // namespace model
