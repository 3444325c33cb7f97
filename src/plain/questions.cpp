/*
 * Each question becomes one prompt, one line of input and one check. askField, askChoice and
 * askToggles build the prompt and hand ask a function that gives the refusal's text, or nothing
 * when the answer will do. Only ask reads lines; its loop ends by returning an accepted line or by
 * throwing, and the callers then turn that line into a text, an index or flags.
 */
#include "plain/questions.h"

#include <optional>

#include "plain/choice_words.h"
#include "plain/echo_off.h"

namespace plain {

AnswersEnded::AnswersEnded(std::string_view question)
    : Unanswered("the answers ended before \"" + std::string(question) + "\" was answered.") {}

AnswerRefused::AnswerRefused(int line, std::string_view sentences)
    : Unanswered("line " + std::to_string(line) + ": " + std::string(sentences)) {}

// Written by its length, since a view need not end in a null. The line may stay buffered until ask
// or remark flushes the output.
void Questions::say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fputc('\n', out_);
}

void Questions::remark(std::string_view text) {
  std::fflush(out_);  // the message follows the prompt where both show
  std::fprintf(err_, "%.*s\n", static_cast<int>(text.size()), text.data());
}

template <class Refusal>
std::string Questions::ask(std::string_view prompt, std::string_view question, bool secret,
                           const Refusal& refusalOf) {
  for (;;) {
    // Off before the prompt shows, so that nothing typed after it is echoed.
    std::optional<EchoOff> quiet;
    if (secret) quiet.emplace(lines_.descriptor());
    std::fwrite(prompt.data(), 1, prompt.size(), out_);
    std::fputc(' ', out_);
    // The prompt ends without a newline, so a line-buffered output would not show it before the
    // read.
    std::fflush(out_);
    std::optional<std::string> answer = lines_.next();
    // Reset here, not at the end of the pass, so that the echo is off for the prompt and the read
    // alone, whichever way the pass goes on.
    quiet.reset();
    if (!answer) {
      std::fputc('\n', out_);
      std::fflush(out_);
      throw AnswersEnded(question);
    }
    const std::optional<std::string> refusal = refusalOf(*answer);
    // From a file nothing is echoed: the answer, once taken, completes the
    // prompt's line as typing would have, a secret excepted.
    if (!lines_.interactive()) {
      if (!refusal && !secret) std::fwrite(answer->data(), 1, answer->size(), out_);
      std::fputc('\n', out_);
    }
    if (!refusal) return *answer;
    std::fflush(out_);
    if (!lines_.interactive()) throw AnswerRefused(lines_.lineNumber(), *refusal);
    remark(*refusal);
  }
}

std::string Questions::askField(std::string_view label, const console::FieldSpec& field,
                                std::string_view current) {
  // The insert below counts one back from the end, so the prompt must end in its colon: "City:"
  // with "Oslo" held becomes "City [Oslo]:".
  std::string prompt = fieldPrompt(label, field.width, field.allowed);
  // An earlier answer stands before the colon; a secret one is not shown.
  if (!current.empty())
    prompt.insert(prompt.size() - 1, " [" + std::string(field.secret ? "kept" : current) + "]");
  const std::string answer = ask(prompt, label, field.secret, [&](std::string_view typed) {
    return fieldRefusal(typed, label, field.width, field.allowed, charset_);
  });
  // An empty line stands for the answer held, so Enter alone cannot clear a text.
  return answer.empty() ? std::string(current) : answer;
}

std::size_t Questions::askChoice(std::string_view label, std::span<const std::string_view> options,
                                 std::size_t current) {
  const std::string question = asQuestion(label);
  const std::string answer = ask(choicePrompt(question, options, current), question, false,
                                 [&](std::string_view typed) -> std::optional<std::string> {
                                   if (chosenOption(typed, options.size(), current))
                                     return std::nullopt;
                                   return choiceRefusal(question, options, current);
                                 });
  // Has a value: ask returns only a line for which the same call, with the same arguments, gave
  // one.
  return *chosenOption(answer, options.size(), current);
}

std::vector<bool> Questions::askToggles(std::string_view label,
                                        std::span<const std::string_view> options,
                                        const std::vector<bool>& current) {
  const std::string question = asQuestion(label);
  const std::string answer = ask(togglePrompt(question, options, current), question, false,
                                 [&](std::string_view typed) -> std::optional<std::string> {
                                   if (chosenToggles(typed, current)) return std::nullopt;
                                   return toggleRefusal(question, current);
                                 });
  // Only the current flags are passed, not the options, so they must hold one flag for each
  // option, those switched off too.
  return *chosenToggles(answer, current);
}

}  // namespace plain
