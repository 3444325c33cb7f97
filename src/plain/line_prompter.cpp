#include "plain/line_prompter.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "plain/choice_words.h"
#include "plain/plain_text.h"
#include "process/endings.h"
#include "process/line_breaks.h"

namespace plain {
namespace {

// A prompt waits for its answer on standard output: the line of a signal
// that ends the run meanwhile starts on a line of its own.
volatile sig_atomic_t gPromptOpen = 0;

void endPromptLine(const timespec& deadline) noexcept {
  if (gPromptOpen) process::writeBefore(STDOUT_FILENO, "\n", deadline);
}

void setPromptOpen(bool open) noexcept {
  if (open) process::addOwner({nullptr, nullptr, endPromptLine});
  std::atomic_signal_fence(std::memory_order_release);
  gPromptOpen = open ? 1 : 0;
}

std::string outputProblem(int error) {
  if (error == EBADF) return "standard output is closed";
  return std::string("cannot write the questions to standard output: ") + std::strerror(error);
}

// The words of a question of several lines, as one line for a message.
std::string oneLine(std::string_view question) {
  std::string line(question);
  for (char& ch : line)
    if (ch == '\n') ch = ' ';
  return line;
}

// What Enter alone and kEmptied alone do, as a sentence after what the
// field takes, every key in words; nothing when Enter alone gives the empty
// text it shows.
std::string emptyWords(EmptyAnswer empty, bool kept) {
  const std::string headquarters = ", " + forms::chosenByHeadquartersInWords() + ".";
  if (!kept) {
    switch (empty) {
      case EmptyAnswer::kNoPassword: return " Enter alone for no password" + headquarters;
      case EmptyAnswer::kEndsTable: return " Enter alone to finish.";
      case EmptyAnswer::kTaken:
      case EmptyAnswer::kRefused: return "";
    }
  }
  const std::string keeps = " Enter alone keeps it, " + emptiedInWords();
  switch (empty) {
    case EmptyAnswer::kNoPassword: return keeps + " for no password" + headquarters;
    case EmptyAnswer::kEndsTable: return keeps + " to finish here.";
    case EmptyAnswer::kTaken: return keeps + " empties it.";
    case EmptyAnswer::kRefused: return " Enter alone keeps it.";
  }
  return "";
}

const std::string kTooLong = "The line is longer than " +
                             std::to_string(AnswerLines::kLongestLine) +
                             " characters, far more than any answer.";

}  // namespace

AnswersEnded::AnswersEnded(std::string_view question)
    : Unanswered("the answers ended before \"" + std::string(question) + "\" was answered.") {}

AnswerRefused::AnswerRefused(int line, std::string_view sentences)
    : Unanswered("line " + std::to_string(line) + ": " + std::string(sentences)) {}

OutputFailed::OutputFailed(int error) : std::runtime_error(outputProblem(error)) {}

void LinePrompter::put(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) throw OutputFailed(errno);
}

void LinePrompter::flush() {
  if (std::fflush(out_) != 0) throw OutputFailed(errno);
}

void LinePrompter::say(std::string_view text) {
  put(process::wrapped(text));
  put("\n");
}

void LinePrompter::remark(std::string_view text) {
  flush();  // the message follows the prompt where both show
  const std::string lines = process::wrapped(text) + "\n";
  std::fwrite(lines.data(), 1, lines.size(), err_);
}

void LinePrompter::refuse(std::string_view sentences) {
  if (!lines_.interactive()) throw AnswerRefused(lines_.lineNumber(), sentences);
  remark(sentences);
}

std::string LinePrompter::ask(std::string_view before, std::string_view prompt,
                              std::string_view question, bool secret, const Refusal& refusalOf) {
  lastQuestion_ = question;
  for (;;) {
    // Off before the prompt shows, so that nothing typed after it is shown;
    // what was typed before it was shown, and is not taken for a password.
    if (!secret) quiet_.reset();
    if (secret && !quiet_) {
      quiet_.emplace(lines_.descriptor());
      if (dropTypedAhead(lines_.descriptor()))
        remark(
            "What was typed before the prompt was shown, so it is not taken: type the "
            "password after the prompt.");
    }
    if (!before.empty()) say(before);
    put(process::wrapped(prompt));
    put(" ");
    flush();
    setPromptOpen(true);
    std::string answer;
    const AnswerLines::Read read = lines_.next(answer);
    setPromptOpen(false);
    if (read == AnswerLines::Read::kStopped) continue;  // after fg, the question again
    if (read == AnswerLines::Read::kEnd) {
      say("");
      throw AnswersEnded(question);
    }
    const std::optional<std::string> refusal =
        read == AnswerLines::Read::kTooLong ? kTooLong : refusalOf(answer);
    // From a file nothing is echoed: the answer, once taken, completes the
    // prompt's line as typing would have, a secret excepted.
    if (!lines_.interactive()) say(refusal || secret ? "" : answer);
    if (!refusal) return answer;
    refuse(*refusal);
  }
}

std::string LinePrompter::askField(std::string_view label, const widgets::FieldSpec& field,
                                   std::string_view current, EmptyAnswer empty) {
  const bool kept = !current.empty();
  // The prompt's line stays whole, so that a shell knows a password's.
  std::string prompt(label);
  if (kept)
    prompt += ", now " +
              (field.secret ? forms::secretInWords(current) : '"' + std::string(current) + "\"");
  prompt += ":";
  const std::string takes =
      forms::fieldTakes(field.width, field.allowed, empty == EmptyAnswer::kRefused) +
      emptyWords(empty, kept);
  const std::string answer = ask(takes, prompt, label, field.secret, [&](std::string_view typed) {
    if (kept && typed == kEmptied) return std::optional<std::string>();
    return forms::fieldRefusal(typed, label, field.width, field.allowed, charset_,
                               field.secret ? forms::Secrecy::kSecret : forms::Secrecy::kShown);
  });
  if (kept && answer == kEmptied) return {};
  return answer.empty() ? std::string(current) : answer;
}

std::size_t LinePrompter::askChoice(std::string_view question,
                                    std::span<const std::string_view> options,
                                    std::size_t current) {
  const std::string answer = ask(question, choicePrompt(options, current), oneLine(question), false,
                                 [&](std::string_view typed) -> std::optional<std::string> {
                                   if (chosenOption(typed, options, current)) return std::nullopt;
                                   return choiceRefusal(typed, oneLine(question), options, current);
                                 });
  return *chosenOption(answer, options, current);
}

std::vector<bool> LinePrompter::askToggles(std::string_view question,
                                           std::span<const std::string_view> options,
                                           const std::vector<bool>& current) {
  const std::string answer = ask(question, togglePrompt(options, current), oneLine(question), false,
                                 [&](std::string_view typed) -> std::optional<std::string> {
                                   if (chosenToggles(typed, options, current)) return std::nullopt;
                                   return toggleRefusal(typed, oneLine(question), options, current);
                                 });
  return *chosenToggles(answer, options, current);
}

std::string LinePrompter::askLine(std::string_view before, std::string_view prompt,
                                  std::string_view question, const Refusal& refusalOf) {
  return ask(before, prompt, question, false, refusalOf);
}

void LinePrompter::expectNoMoreAnswers() {
  quiet_.reset();
  if (lines_.interactive()) return;
  const int last = lines_.lineNumber();
  std::string line;
  if (lines_.next(line) == AnswerLines::Read::kEnd) return;
  throw AnswerRefused(lines_.lineNumber(), "more answers than questions (the last, \"" +
                                               lastQuestion_ + "\", took line " +
                                               std::to_string(last) +
                                               "); one is out of place or one too many.");
}

}  // namespace plain
