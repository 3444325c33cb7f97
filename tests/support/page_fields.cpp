/*
 * Walks the pages step by step and picks out their text fields, either the one bound to a given
 * member or the whole list in page order.
 */
#include "support/page_fields.h"

#include <stdexcept>
#include <variant>

#include "forms/form_sequence.h"

namespace testing_support {

// The reference points into the page's own step; the first step bound to the member wins.
const console::FieldSpec& fieldOf(std::string forms::Application::*answer) {
  for (const forms::Page* page : forms::formPages())
    for (const forms::Step& step : page->steps)
      if (const auto* text = std::get_if<forms::FieldStep>(&step); text && text->answer == answer)
        return text->field;
  throw std::logic_error("no page asks for that member");
}

std::vector<console::FieldSpec> allFields() {
  std::vector<console::FieldSpec> fields;
  for (const forms::Page* page : forms::formPages()) {
    for (const forms::Step& step : page->steps) {
      if (const auto* text = std::get_if<forms::FieldStep>(&step)) fields.push_back(text->field);
      if (const auto* table = std::get_if<forms::NetworksStep>(&step)) {
        fields.push_back(table->firstName);
        fields.push_back(table->firstAddress);
      }
    }
  }
  return fields;
}

}  // namespace testing_support
