/*
 * Puts a form page's questions through questions_, after turning headings, texts, names and
 * question labels from code page 437 into plain lines. showPage says the heading and texts, the
 * ask methods pass on the answer held so far and return the new one, and waitForKey does nothing.
 */
#include "plain/page_questions.h"

#include <string>
#include <string_view>
#include <vector>

#include "plain/plain_text.h"

namespace plain {
namespace {

std::vector<std::string_view> optionLabels(std::span<const console::SelectorOption> options) {
  std::vector<std::string_view> labels;
  for (const console::SelectorOption& option : options) labels.push_back(option.label);
  return labels;
}

}  // namespace

std::string LineAsker::line(std::string_view cp437) const { return plainLine(cp437, encoding_); }

// The lines before the last are said at once, and the last is returned as the prompt: "A\nB"
// prints A and returns B. As an argument of the ask call it runs first, so the printed lines come
// above the prompt.
std::string LineAsker::question(const forms::Label& label) {
  std::string_view rest = label.text;
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    questions_.say(line(rest.substr(0, end)));
    rest.remove_prefix(end + 1);
  }
  return line(rest);
}

void LineAsker::showPage(const forms::Page& page, const forms::Application&) {
  questions_.say("");
  if (!page.heading.empty()) questions_.say(line(page.heading));
  for (const std::string& text : pageLines(page, encoding_)) questions_.say(text);
}

std::string LineAsker::askText(const forms::Question& question, std::string_view current) {
  return questions_.askField(line(question.name), *question.field, current);
}

std::size_t LineAsker::askChoice(const forms::Question&, const forms::ChoiceStep& step,
                                 std::size_t current) {
  return questions_.askChoice(question(step.label), optionLabels(step.selector->options), current);
}

std::vector<bool> LineAsker::askToggles(const forms::Question&, const forms::ToggleStep& step,
                                        std::vector<bool> current) {
  return questions_.askToggles(question(step.label), optionLabels(step.selector->options), current);
}

// Line by line there is nothing to wait for: the texts are printed.
void LineAsker::waitForKey(const forms::AnyKeyStep&) {}

void LineAsker::refuseEmpty(const forms::Question& question) {
  // The name goes through line as in askText, so the message and the prompt call the field the
  // same.
  questions_.remark(line(question.name) + " cannot be empty.");
}

}  // namespace plain
