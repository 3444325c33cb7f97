// A form screen is drawn from its layout table: the rows are written across
// all 80 columns as texts back to back, blanks in light grey on black
// between them.
#pragma once

#include <span>
#include <string_view>

#include "forms/layout.h"
#include "model/console.h"

namespace screens {

// Writes rows first to last, each across all 80 columns, from the texts of
// the table that stand on them; the cursor ends past the end of the last row.
void drawRows(model::Console& console, int firstRow, int lastRow,
              std::span<const forms::Text> texts);

// Clears the screen, draws the logo header, the heading rule of row 7 with
// the title centred in it, and rows 8 to lastRow from the table. Without a
// title the table starts at row 7.
void drawFormScreen(model::Console& console, std::string_view title, int lastRow,
                    std::span<const forms::Text> texts);

}  // namespace screens
