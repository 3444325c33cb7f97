#include "plain/choice_words.h"

#include <charconv>

namespace plain {
namespace {

std::string numbered(std::string_view question, std::span<const std::string_view> labels) {
  std::string prompt(question);
  for (std::size_t i = 0; i < labels.size(); ++i)
    prompt += "  " + std::to_string(i + 1) + ") " + std::string(labels[i]);
  return prompt;
}

constexpr std::string_view kSeparators = " ,\t";

std::optional<std::size_t> optionNumber(std::string_view word, std::size_t count) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || end != word.data() + word.size() || number < 1 || number > count)
    return std::nullopt;
  return number - 1;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSeparators);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSeparators) - first + 1);
}

std::string range(std::size_t count) { return "from 1 to " + std::to_string(count); }

// "none", or the numbers of the options on: "1 3".
std::string numbersOn(const std::vector<bool>& flags) {
  std::string numbers;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) numbers.append(numbers.empty() ? "" : " ").append(std::to_string(i + 1));
  return numbers.empty() ? "none" : numbers;
}

}  // namespace

std::string asQuestion(std::string_view label) {
  if (label.ends_with(':')) label.remove_suffix(1);
  return label.ends_with('?') ? std::string(label) : std::string(label) + "?";
}

std::string choicePrompt(std::string_view question, std::span<const std::string_view> labels,
                         std::size_t current) {
  return numbered(question, labels) + "  [" + std::to_string(current + 1) + "]:";
}

std::optional<std::size_t> chosenOption(std::string_view answer, std::size_t count,
                                        std::size_t current) {
  const std::string_view word = trimmed(answer);
  if (word.empty()) return current;
  return optionNumber(word, count);
}

std::string choiceRefusal(std::string_view question, std::span<const std::string_view> labels,
                          std::size_t current) {
  return "The answer to \"" + std::string(question) + "\" is one number " + range(labels.size()) +
         ", or Enter for " + std::string(labels[current]) + ".";
}

std::string togglePrompt(std::string_view question, std::span<const std::string_view> labels,
                         const std::vector<bool>& current) {
  return numbered(question, labels) + "  [" + numbersOn(current) + "]:";
}

std::optional<std::vector<bool>> chosenToggles(std::string_view answer,
                                               const std::vector<bool>& current) {
  if (trimmed(answer).empty()) return current;
  const std::size_t count = current.size();
  std::vector<bool> flags(count, false);
  while (!(answer = trimmed(answer)).empty()) {
    const std::size_t end = answer.find_first_of(kSeparators);
    const auto index = optionNumber(answer.substr(0, end), count);
    if (!index) return std::nullopt;
    flags[*index] = true;
    answer.remove_prefix(end == std::string_view::npos ? answer.size() : end);
  }
  return flags;
}

std::string toggleRefusal(std::string_view question, const std::vector<bool>& current) {
  return "The answer to \"" + std::string(question) + "\" is numbers " + range(current.size()) +
         " separated by blanks, or Enter for " + numbersOn(current) + ".";
}

}  // namespace plain
