#include "support/console_printers.h"

#include <ostream>

#include "model/cp437.h"

namespace model {

void PrintTo(const Colour& colour, std::ostream* out) {
  *out << static_cast<int>(colour.fg) << " on " << static_cast<int>(colour.bg);
}

void PrintTo(const Cell& cell, std::ostream* out) {
  *out << '"' << model::cp437::utf8Glyphs()[cell.glyph] << "\" in ";
  PrintTo(cell.colour, out);
}

void PrintTo(const Cursor& cursor, std::ostream* out) {
  *out << "cursor at " << cursor.row << "," << cursor.column
       << (cursor.visible ? " shown" : " hidden");
}

}  // namespace model
