#include "forms/field_steps.h"

namespace forms {

void editFields(console::Console& console, Application& application,
                std::span<const FieldStep> steps) {
  for (const FieldStep& step : steps) application.*step.answer = console::editField(console, step.field);
}

}  // namespace forms
