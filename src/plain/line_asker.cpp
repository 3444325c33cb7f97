/*
 * Turns the questions of a form page into prompts on plain lines and returns the answers to the
 * caller. showPage says the texts that come first and keeps the others in onRequest_ and
 * afterQuestions_, which waitForKey reads out and empties, so a page has to be shown before its
 * wait. The ask methods build the words and leave prompting, checking and asking again to
 * prompter_. askText also remembers what the page's fields have said, to keep later prompts short.
 */
#include "plain/line_asker.h"

#include <cctype>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plain/choice_words.h"
#include "plain/plain_text.h"

namespace plain {
namespace {

// The answer that reads a page's texts kept for whoever asks, in either case.
constexpr std::string_view kRead = "i";

bool isRead(std::string_view typed) {
  return typed.size() == 1 && std::tolower(static_cast<unsigned char>(typed[0])) == kRead[0];
}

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
  // std::get throws when the step is of another kind, so secrets and table rows have to be settled
  // before this line.
  const auto& step = std::get<forms::FieldStep>(*question.step);
  return step.required ? EmptyAnswer::kRefused : EmptyAnswer::kTaken;
}

}  // namespace

std::string LineAsker::line(std::string_view cp437) const { return plainLine(cp437, encoding_); }

std::string LineAsker::question(const forms::Label& label) const {
  std::string words;
  std::string_view rest = label.text;
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    // Each piece is trimmed by plainLine, so the blank between two lines has to be added here:
    // "How much\nhelp" is joined as "How much help".
    words += line(rest.substr(0, end)) + " ";
    rest.remove_prefix(end + 1);
  }
  return asQuestion(words + line(rest));
}

void LineAsker::showPage(const forms::Page& page, const forms::Application&) {
  prompter_.say("");
  if (!page.heading.empty()) prompter_.say(line(page.heading));
  PageLines lines = pageLines(page, encoding_);
  for (const std::string& text : lines.first) prompter_.say(text);
  // The kept texts belong to one page: both lists are replaced here, so a page left without its
  // wait hands nothing on to the next.
  onRequest_.clear();
  // From a file nobody can ask: everything is read.
  for (std::string& text : lines.onRequest)
    if (prompter_.interactive())
      onRequest_.push_back(std::move(text));
    else
      prompter_.say(text);
  afterQuestions_ = std::move(lines.afterQuestions);
}

std::string LineAsker::nameOf(const forms::Question& question) const {
  if (question.kind != forms::QuestionKind::kText) return asQuestion(line(question.name));
  const auto* step = std::get_if<forms::FieldStep>(question.step);
  std::string name = line(step && !step->asked.empty() ? step->asked : question.name);
  // A row of the table says how many there can be.
  if (question.networkRow >= 0) name += " of " + std::to_string(forms::kNetworkRows);
  return name;
}

std::string LineAsker::listedName(const forms::Question& question) const {
  if (const auto* choice = std::get_if<forms::ChoiceStep>(question.step);
      choice && !choice->listed.empty())
    return std::string(choice->listed);
  return question.kind == forms::QuestionKind::kText ? nameOf(question) : line(question.name);
}

std::string LineAsker::askText(const forms::Question& question, std::string_view current) {
  const EmptyAnswer empty = emptyAnswer(question);
  const std::string takes = whatItTakes(*question.field, empty, !current.empty());
  if (question.page != saidPage_) {
    saidOnPage_.clear();
    saidPage_ = question.page;
  }
  // insert reports false for wording already in the set. The wording includes what Enter does, so
  // two fields with the same characters still differ when only one of them holds an answer.
  const Takes said = saidOnPage_.insert(takes).second ? Takes::kSaid : Takes::kAsBefore;
  const std::string name = nameOf(question);
  std::string asked = name;
  // The prompter's last question is compared as well, since a choice or a line asked in between
  // leaves lastText_ pointing at a question that is no longer the one just asked.
  if (lastText_ != nullptr && forms::onOneRow(*lastText_, question) &&
      prompter_.lastQuestion() == nameOf(*lastText_)) {
    asked = forms::capitalised(std::string(forms::afterShared(name, prompter_.lastQuestion())));
  }
  lastText_ = &question;
  // The full name goes along as the label, so messages and the next comparison use it even when
  // the prompt is shortened.
  return prompter_.askField(name, *question.field, current, empty, said, asked);
}

std::size_t LineAsker::askChoice(const forms::Question&, const forms::ChoiceStep& step,
                                 std::size_t current) {
  return prompter_.askChoice(question(step.label), optionLabels(step.selector->options), current);
}

std::vector<bool> LineAsker::askToggles(const forms::Question&, const forms::ToggleStep& step,
                                        std::vector<bool> current) {
  return prompter_.askToggles(question(step.label), optionLabels(step.selector->options), current);
}

// Line by line there is nothing to wait for: the rest of the page is read.
void LineAsker::waitForKey(const forms::AnyKeyStep& step) {
  for (const std::string& text : afterQuestions_) prompter_.say(text);
  afterQuestions_.clear();
  if (onRequest_.empty()) return;
  // Only the title's introduction is on request, before any question: the
  // asking is no question of its own.
  const std::string words(step.onRequest);
  // The empty question makes the message for input ending here say that it ended before the first
  // question.
  const std::string answer =
      prompter_.askLine(std::string(kRead) + " reads " + words + "; Enter alone goes on:", "",
                        [](std::string_view typed) -> std::optional<Refusal> {
                          if (typed.empty() || isRead(typed)) return std::nullopt;
                          return Refusal{sentenceStart(typed) + " is neither " +
                                         std::string(kRead) + " nor Enter alone."};
                        });
  if (isRead(answer))
    for (const std::string& text : onRequest_) prompter_.say(text);
  onRequest_.clear();
}

void LineAsker::refuseEmpty(const forms::Question& question) {
  // On a terminal this returns and the caller can ask again; from a file the prompter throws
  // AnswerRefused with the line's number.
  prompter_.refuse({nameOf(question) + " cannot be empty."});
}

}  // namespace plain
