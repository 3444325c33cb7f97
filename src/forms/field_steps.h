// A screen's text answers as a table: which record field each edit fills.
#pragma once

#include <span>
#include <string>

#include "console/console.h"
#include "console/field_editor.h"
#include "forms/application.h"

namespace forms {

struct FieldStep {
  std::string Application::*answer;
  console::FieldSpec field;
};

// Edits the fields in table order, storing each answer the moment Enter
// confirms it.
void editFields(console::Console& console, Application& application,
                std::span<const FieldStep> steps);

}  // namespace forms
