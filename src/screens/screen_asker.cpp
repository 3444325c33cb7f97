#include "screens/screen_asker.h"

#include "screens/page_drawing.h"
#include "widgets/field_editor.h"

namespace screens {

void ScreenAsker::showPage(const forms::Page& page, const forms::Application& application) {
  drawPage(console_, page, application);
}

std::string ScreenAsker::askText(const forms::Question& question, std::string_view current) {
  return widgets::editField(console_, *question.field, current);
}

std::size_t ScreenAsker::askChoice(const forms::Question&, const forms::ChoiceStep& step,
                                   std::size_t current) {
  return step.selector->run(console_, kSelectorColours, current);
}

std::vector<bool> ScreenAsker::askToggles(const forms::Question&, const forms::ToggleStep& step,
                                          std::vector<bool> current) {
  return step.selector->run(console_, kSelectorColours, std::move(current));
}

void ScreenAsker::waitForKey(const forms::AnyKeyStep& step) {
  console_.moveCursor(step.prompt.row, step.prompt.column);
  console_.setCursorVisible(false);
  console_.setColour(step.prompt.colour.fg, step.prompt.colour.bg);
  console_.writeText(step.prompt.text);
  console_.readKey();
}

void runPage(model::Console& console, const forms::Page& page, forms::Application& application,
             const forms::Confirmed& confirmed) {
  ScreenAsker asker(console);
  const forms::PageQuestions range = forms::questionsOf(page);
  forms::walk(asker, application, confirmed, range.first, range.end);
}

}  // namespace screens
