// The header that all six screens share: the network's block-letter logo on
// rows 1 to 6.
#pragma once

#include "model/console.h"

namespace screens {

// Draws rows 1 to 6 from row 1, column 1; leaves the colour at light grey on
// black with the next character going to row 7, column 1.
void drawLogo(model::Console& console);

}  // namespace screens
