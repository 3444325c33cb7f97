// A screen's text answers as a table: which record field each edit fills,
// and how the screen shows the field empty before it is edited.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/field_editor.h"
#include "forms/application.h"
#include "forms/layout.h"

namespace forms {

// Bracketed by "<" and ">", or set in punctuation the screen draws itself
// (the telephone numbers, the date parts).
enum class Frame { kAngles, kNone };

struct FieldStep {
  std::string Application::*answer = nullptr;
  console::FieldSpec field;
  Frame frame = Frame::kAngles;
};

// Adds the empty fields to a screen's layout: the fill glyphs in the fill
// colours, and "<" and ">" in bright white around the bracketed ones.
void addEmptyFields(std::vector<Text>& layout, std::span<const FieldStep> steps);

// Edits the fields in table order, storing each answer the moment Enter
// confirms it.
void editFields(console::Console& console, Application& application,
                std::span<const FieldStep> steps);

}  // namespace forms
