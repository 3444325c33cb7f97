#include "plain/review.h"

#include <charconv>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "forms/field_words.h"
#include "plain/plain_text.h"

namespace plain {
namespace {

constexpr std::string_view kLeave = "q";

// The questions the answers stand for, as the run asked them.
std::vector<forms::Position> answered(const forms::Application& application) {
  std::vector<forms::Position> positions;
  for (forms::Position at = 0; at < forms::endPosition(); ++at)
    if (forms::questions()[at].kind != forms::QuestionKind::kAnyKey &&
        forms::isAsked(application, at))
      positions.push_back(at);
  return positions;
}

std::optional<std::size_t> numberIn(std::string_view answer, std::size_t count) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), number);
  if (error != std::errc() || end != answer.data() + answer.size() || number < 1 || number > count)
    return std::nullopt;
  return number - 1;
}

}  // namespace

std::string answerInWords(const forms::Question& question, const forms::Application& application) {
  if (question.kind == forms::QuestionKind::kText) {
    const std::string& text = forms::textOf(application, question);
    if (question.field->secret) return forms::secretInWords(text);
    return text.empty() ? "(empty)" : text;
  }
  return forms::chosenNames(application, question);
}

Reviewed review(LinePrompter& prompter, LineAsker& asker, forms::Application& application,
                const forms::Confirmed& confirmed) {
  for (;;) {
    const std::vector<forms::Position> positions = answered(application);
    std::string list = "\nYour answers:\n";
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const forms::Question& question = forms::questions()[positions[i]];
      list += std::to_string(i + 1) + ") " + asker.nameOf(question) + ": " +
              answerInWords(question, application) + "\n";
    }
    const std::string count = std::to_string(positions.size());
    list.pop_back();
    const std::string answer = prompter.askLine(
        list,
        "A number from 1 to " + count +
            " changes that answer; Enter alone writes the file; q leaves, the answers kept:",
        "Your answers", [&](std::string_view typed) -> std::optional<std::string> {
          if (typed.empty() || typed == kLeave || numberIn(typed, positions.size()))
            return std::nullopt;
          return "The answer is a number from 1 to " + count +
                 ", Enter alone to write the file, or q to leave.";
        });
    if (answer.empty()) return Reviewed::kWrite;
    if (answer == kLeave) return Reviewed::kLeave;
    forms::revisit(asker, application, positions[*numberIn(answer, positions.size())], confirmed);
  }
}

}  // namespace plain
