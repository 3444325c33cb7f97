#include "plain/line_asker.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plain/choice_words.h"
#include "plain/plain_text.h"

namespace plain {
namespace {

std::vector<std::string_view> optionLabels(std::span<const widgets::SelectorOption> options) {
  std::vector<std::string_view> labels;
  for (const widgets::SelectorOption& option : options) labels.push_back(option.label);
  return labels;
}

// What Enter alone means at the question: no password, the end of the
// networks table, a refusal at the tag, the empty text elsewhere.
EmptyAnswer emptyAnswer(const forms::Question& question) {
  if (question.field->secret) return EmptyAnswer::kNoPassword;
  if (question.networkRow >= 0)
    return question.address ? EmptyAnswer::kTaken : EmptyAnswer::kEndsTable;
  const auto& step = std::get<forms::FieldStep>(*question.step);
  return step.required ? EmptyAnswer::kRefused : EmptyAnswer::kTaken;
}

}  // namespace

std::string LineAsker::line(std::string_view cp437) const { return plainLine(cp437, encoding_); }

std::string LineAsker::question(const forms::Label& label) const {
  std::string lines;
  std::string_view rest = label.text;
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    lines += line(rest.substr(0, end)) + "\n";
    rest.remove_prefix(end + 1);
  }
  return asQuestion(lines + line(rest));
}

void LineAsker::showPage(const forms::Page& page, const forms::Application&) {
  prompter_.say("");
  if (!page.heading.empty()) prompter_.say(line(page.heading));
  for (const std::string& text : pageLines(page, encoding_)) prompter_.say(text);
}

std::string LineAsker::nameOf(const forms::Question& question) const {
  if (question.kind != forms::QuestionKind::kText) return asQuestion(line(question.name));
  const auto* step = std::get_if<forms::FieldStep>(question.step);
  std::string name = line(step && !step->asked.empty() ? step->asked : question.name);
  // A row of the table says how many there can be.
  if (question.networkRow >= 0) name += " of " + std::to_string(forms::kNetworkRows);
  return name;
}

std::string LineAsker::askText(const forms::Question& question, std::string_view current) {
  return prompter_.askField(nameOf(question), *question.field, current, emptyAnswer(question));
}

std::size_t LineAsker::askChoice(const forms::Question&, const forms::ChoiceStep& step,
                                 std::size_t current) {
  return prompter_.askChoice(question(step.label), optionLabels(step.selector->options), current);
}

std::vector<bool> LineAsker::askToggles(const forms::Question&, const forms::ToggleStep& step,
                                        std::vector<bool> current) {
  return prompter_.askToggles(question(step.label), optionLabels(step.selector->options), current);
}

// Line by line there is nothing to wait for: the texts are printed.
void LineAsker::waitForKey(const forms::AnyKeyStep&) {}

void LineAsker::refuseEmpty(const forms::Question& question) {
  prompter_.refuse(nameOf(question) + " cannot be empty.");
}

}  // namespace plain
