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

// What Enter alone and kEmptied alone do, every key in words; nothing when
// Enter alone gives the empty text it shows.
std::string emptyWords(EmptyAnswer empty, bool kept) {
  const std::string headquarters = ", " + forms::chosenByHeadquartersInWords();
  if (!kept) {
    switch (empty) {
      case EmptyAnswer::kNoPassword: return "Enter alone for no password" + headquarters;
      case EmptyAnswer::kEndsTable: return "Enter alone to finish";
      case EmptyAnswer::kTaken:
      case EmptyAnswer::kRefused: return "";
    }
  }
  const std::string keeps = "Enter alone keeps it, " + emptiedInWords();
  switch (empty) {
    case EmptyAnswer::kNoPassword: return keeps + " for no password" + headquarters;
    case EmptyAnswer::kEndsTable: return keeps + " to finish here";
    case EmptyAnswer::kTaken: return keeps + " empties it";
    case EmptyAnswer::kRefused: return "Enter alone keeps it";
  }
  return "";
}

// The prompt broken into lines, the last with room for the blank after it
// and an answer as long as the room.
std::string laidOut(std::string_view prompt, std::size_t room) {
  // Held to the prompt's last word, so that a line too short for both
  // breaks before that word.
  const std::string blankAndAnswer(room + 1, 'x');
  std::string lines = process::wrapped(std::string(prompt) + blankAndAnswer);
  lines.resize(lines.size() - blankAndAnswer.size());
  return lines + " ";
}

// The length of the last line of a text.
std::size_t lastLineLength(std::string_view text) {
  const std::size_t lineEnd = text.rfind('\n');
  return lineEnd == std::string_view::npos ? text.size() : text.size() - lineEnd - 1;
}

const std::string kTooLong = "The line is longer than " +
                             std::to_string(AnswerLines::kLongestLine) +
                             " characters, far more than any answer.";

}  // namespace

AnswersEnded::AnswersEnded(std::string_view question)
    : Unanswered(question.empty()
                     ? "the answers ended before the first question."
                     : "the answers ended before \"" + std::string(question) + "\" was answered.") {
}

AnswerRefused::AnswerRefused(int line, std::string_view sentences)
    : Unanswered("line " + std::to_string(line) + ": " + std::string(sentences)) {}

std::string whatItTakes(const widgets::FieldSpec& field, EmptyAnswer empty, bool kept) {
  const std::string enter = emptyWords(empty, kept);
  return forms::setInWords(field.allowed) + (enter.empty() ? "" : "; " + enter);
}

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

void LinePrompter::refuse(const Refusal& refusal) {
  if (!lines_.interactive())
    throw AnswerRefused(lines_.lineNumber(),
                        refusal.takes.empty() ? refusal.why : refusal.why + " " + refusal.takes);
  remark(refusal.why);
}

std::string LinePrompter::ask(const Prompt& prompt, std::string_view question, bool secret,
                              const RefusalOf& refusalOf) {
  lastQuestion_ = question;
  bool refused = false;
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
    if (!prompt.before.empty() && !refused) say(prompt.before);
    // Typed on a terminal, an answer as long as the room shows on the
    // prompt's line; from a file the answer known is put where it fits.
    const std::string shown =
        laidOut(refused ? prompt.again : prompt.prompt, lines_.interactive() ? prompt.room : 0);
    put(shown);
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
    const std::optional<Refusal> refusal =
        read == AnswerLines::Read::kTooLong ? Refusal{kTooLong} : refusalOf(answer);
    // From a file nothing is echoed: the answer, once taken, completes the
    // prompt's line as typing would have, a secret excepted, on a line of
    // its own where the prompt's has no room left for it.
    if (!lines_.interactive()) {
      const bool room = lastLineLength(shown) + answer.size() <= process::kLineWidth;
      put(refusal || secret || answer.empty() ? "" : room ? answer : "\n" + answer);
      put("\n");
    }
    if (!refusal) return answer;
    refuse(*refusal);
    refused = true;
  }
}

std::string LinePrompter::askField(std::string_view label, const widgets::FieldSpec& field,
                                   std::string_view current, EmptyAnswer empty, Takes takes,
                                   std::string_view asked) {
  const bool kept = !current.empty();
  if (asked.empty()) asked = label;
  std::string named(asked);
  if (kept)
    named += ", now " +
             (field.secret ? forms::secretInWords(current) : '"' + std::string(current) + '"');
  const std::string length =
      ", " + forms::lengthInWords(field.width, empty == EmptyAnswer::kRefused);
  const std::string set = " " + whatItTakes(field, empty, kept);
  Prompt prompt{"", named + length + (takes == Takes::kSaid ? set : "") + ":", named + length + ":",
                static_cast<std::size_t>(field.width)};
  // A password's prompt stays a line that begins with its label, as shells
  // know a password prompt: what it takes is said on the line before.
  if (field.secret && takes == Takes::kSaid) {
    prompt.before = std::string(asked) + length + set + ".";
    prompt.prompt = named + ":";
  }
  const std::string answer = ask(prompt, label, field.secret, [&](std::string_view typed) {
    if (kept && typed == kEmptied) return std::optional<Refusal>();
    const auto why = forms::fieldRefusal(typed, label, field, charset_);
    return why ? std::optional<Refusal>(Refusal{*why}) : std::nullopt;
  });
  if (kept && answer == kEmptied) return {};
  return answer.empty() ? std::string(current) : answer;
}

std::size_t LinePrompter::askChoice(std::string_view question,
                                    std::span<const std::string_view> options,
                                    std::size_t current) {
  const std::string prompt = choicePrompt(question, options, current);
  const std::string answer = ask({"", prompt, prompt}, question, false,
                                 [&](std::string_view typed) -> std::optional<Refusal> {
                                   if (chosenOption(typed, options, current)) return std::nullopt;
                                   return choiceRefusal(typed, question, options, current);
                                 });
  return *chosenOption(answer, options, current);
}

std::vector<bool> LinePrompter::askToggles(std::string_view question,
                                           std::span<const std::string_view> options,
                                           const std::vector<bool>& current) {
  const std::string prompt = togglePrompt(question, options, current);
  const std::string answer = ask({"", prompt, prompt}, question, false,
                                 [&](std::string_view typed) -> std::optional<Refusal> {
                                   if (chosenToggles(typed, options, current)) return std::nullopt;
                                   return toggleRefusal(typed, question, options, current);
                                 });
  return *chosenToggles(answer, options, current);
}

std::string LinePrompter::askLine(std::string_view prompt, std::string_view question,
                                  const RefusalOf& refusalOf) {
  const std::string words(prompt);
  return ask({"", words, words}, question, false, refusalOf);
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
