/*
 * Turns a table of field steps into layout entries for the empty fields and runs their edits in
 * table order, writing each result into the record through the step's member pointer.
 */
#include "forms/field_steps.h"

namespace forms {

void addEmptyFields(std::vector<Text>& layout, std::span<const FieldStep> steps) {
  for (const FieldStep& step : steps) {
    const console::FieldSpec& field = step.field;
    const Colour fill{static_cast<std::uint8_t>(field.fillFg),
                      static_cast<std::uint8_t>(field.fillBg)};
    // The text is a view of the glyph inside the step itself, so the table must outlive the
    // layout.
    layout.push_back({field.row, field.column, {&field.fillGlyph, 1}, fill, field.width});
    if (step.frame == Frame::kNone) continue;
    layout.push_back({field.row, field.column - 1, "<", kBright});
    layout.push_back({field.row, field.column + field.width, ">", kBright});
  }
}

void editFields(console::Console& console, Application& application,
                std::span<const FieldStep> steps) {
  for (const FieldStep& step : steps)
    application.*step.answer = console::editField(console, step.field);
}

}  // namespace forms
