/*
 * Connects the walk of the questions to the console: the walk decides what is asked and stores the
 * answers, and the asker here draws, runs the editor or selector, and returns what was entered.
 * runPage() limits that walk to the questions of one page.
 */
#include "forms/screen_asker.h"

#include "forms/layout.h"
#include "widgets/field_editor.h"

namespace forms {

void ScreenAsker::showPage(const Page& page, const Application& application) {
  drawPage(console_, page, application);
}

std::string ScreenAsker::askText(const Question& question, std::string_view current) {
  // Only a text question may come here, as the others have no field to dereference.
  return widgets::editField(console_, *question.field, current);
}

std::size_t ScreenAsker::askChoice(const Question&, const ChoiceStep& step, std::size_t current) {
  return step.selector->run(console_, kSelectorColours, current);
}

std::vector<bool> ScreenAsker::askToggles(const Question&, const ToggleStep& step,
                                          std::vector<bool> current) {
  return step.selector->run(console_, kSelectorColours, std::move(current));
}

void ScreenAsker::waitForKey(const AnyKeyStep& step) {
  // The prompt is written at the cursor, so the cursor is placed first.
  console_.moveCursor(step.prompt.row, step.prompt.column);
  console_.setCursorVisible(false);
  console_.setColour(step.prompt.colour.fg, step.prompt.colour.bg);
  console_.writeText(step.prompt.text);
  // Which key it was does not matter, so its code is dropped.
  console_.readKey();
}

void runPage(model::Console& console, const Page& page, Application& application,
             const Confirmed& confirmed) {
  ScreenAsker asker(console);
  const PageQuestions range = questionsOf(page);
  walk(asker, application, confirmed, range.first, range.end);
}

}  // namespace forms
