/*
 * The answers are shown as numbered rows and changed one at a time until the user accepts or
 * leaves. The numbers are not stored: listed counts the answers in the order of their positions,
 * and numbered counts through the same rows to find a position again. The rows are rebuilt after
 * each change, since a new answer can bring questions in or leave them out and so move the
 * numbers; the old rows then show what has to be said.
 */
#include "plain/review.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "forms/field_words.h"
#include "plain/choice_words.h"
#include "plain/plain_text.h"

namespace plain {
namespace {

// Neither is a digit, so neither can be taken for an answer's number.
constexpr std::string_view kLeave = "q";
constexpr std::string_view kList = "l";

// The answers of one row of a page, each by its number, as the review
// lists them on one line: "3) Voice Phone Number, area code: 555; 4)
// exchange: 555; 5) line: 0142".
struct Row {
  // In the order of their numbers; never empty, as a row is made with its first answer.
  std::vector<forms::Position> answers;
  std::string line;
};

std::vector<Row> listed(const LineAsker& asker, const forms::Application& application) {
  std::vector<Row> rows;
  const forms::Question* last = nullptr;
  std::string lastName;
  std::size_t number = 0;
  for (forms::Position at = 0; at < forms::endPosition(); ++at) {
    const forms::Question& question = forms::questions()[at];
    // Skipped before the count goes up, so the numbers run without gaps. The last question stays
    // the last one listed, not the one skipped.
    if (question.kind == forms::QuestionKind::kAnyKey || !forms::isAsked(application, at)) continue;
    const std::string name = asker.listedName(question);
    const bool sameRow = last != nullptr && forms::onOneRow(*last, question);
    const std::string_view shown = sameRow ? forms::afterShared(name, lastName) : name;
    const std::string words = std::to_string(++number) + ") " + std::string(shown) +
                              (shown.ends_with('?') ? " " : ": ") +
                              answerInWords(question, application);
    if (sameRow) {
      rows.back().answers.push_back(at);
      rows.back().line += "; " + words;
    } else {
      rows.push_back({{at}, words});
    }
    last = &question;
    // The whole name, not the shortened one shown, so that the third part of a telephone number
    // still has its shared beginning to drop.
    lastName = name;
  }
  return rows;
}

// The whole text must be one number: an empty text, a sign, a blank or trailing letters give
// nothing, as does a number too large for the type. The result counts from zero: of 8 answers, "3"
// gives 2, while "0" and "9" give nothing.
std::optional<std::size_t> numberIn(std::string_view answer, std::size_t count) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), number);
  if (error != std::errc() || end != answer.data() + answer.size() || number < 1 || number > count)
    return std::nullopt;
  return number - 1;
}

void sayAll(LinePrompter& prompter, const std::vector<Row>& rows) {
  prompter.say("");
  prompter.say("Your answers:");
  for (const Row& row : rows) prompter.say(row.line);
}

// After an answer is changed: the rows that changed, or the one asked again
// when none did; all of them where the numbers moved (the networks table
// brought in or left out).
void sayChanged(LinePrompter& prompter, const std::vector<Row>& before,
                const std::vector<Row>& after, forms::Position asked) {
  // Equal positions row by row mean equal numbers and as many rows, which the comparison by index
  // below relies on.
  if (!std::ranges::equal(before, after, {}, &Row::answers, &Row::answers))
    return sayAll(prompter, after);
  bool changed = false;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].line == before[i].line) continue;
    prompter.say(after[i].line);
    changed = true;
  }
  // A changed answer can read as before, for example one secret set in place of another; the row
  // asked again is then said, so that the change is not met with silence.
  if (changed) return;
  for (const Row& row : after)
    if (std::ranges::find(row.answers, asked) != row.answers.end()) prompter.say(row.line);
}

std::size_t answerCount(const std::vector<Row>& rows) {
  std::size_t count = 0;
  for (const Row& row : rows) count += row.answers.size();
  return count;
}

// The position of the answer by its number.
std::optional<forms::Position> numbered(const std::vector<Row>& rows, std::string_view typed) {
  const auto number = numberIn(typed, answerCount(rows));
  if (!number) return std::nullopt;
  // With rows of 1, 1 and 3 answers, "4" starts as 3, is 1 after the first two rows, and picks the
  // second answer of the third.
  std::size_t left = *number;
  for (const Row& row : rows) {
    if (left < row.answers.size()) return row.answers[left];
    left -= row.answers.size();
  }
  return std::nullopt;
}

}  // namespace

std::string answerInWords(const forms::Question& question, const forms::Application& application) {
  if (question.kind == forms::QuestionKind::kText) {
    const std::string& text = forms::textOf(application, question);
    // Decided before the text is looked at, so a secret is not returned as it stands.
    if (question.field->secret) return forms::secretInWords(text);
    return text.empty() ? "(empty)" : text;
  }
  return forms::chosenNames(application, question);
}

Reviewed review(LinePrompter& prompter, LineAsker& asker, forms::Application& application,
                const forms::Confirmed& confirmed, Listing listing) {
  std::vector<Row> rows = listed(asker, application);
  if (listing == Listing::kFirst)
    sayAll(prompter, rows);
  else
    prompter.say("");
  for (;;) {
    // What the check lets through must match the branches below: empty, q, l or a number in the
    // present rows. The count is taken anew on each pass, as a change can alter it.
    const std::string answer = prompter.askLine(
        "A number from 1 to " + std::to_string(answerCount(rows)) + " changes that answer; " +
            std::string(kList) + " lists them; " + std::string(kLeave) +
            " leaves, the answers kept; Enter alone writes the file:",
        "Your answers", [&](std::string_view typed) -> std::optional<Refusal> {
          if (typed.empty() || typed == kLeave || typed == kList || numbered(rows, typed))
            return std::nullopt;
          return Refusal{sentenceStart(typed) + " is not the number of an answer."};
        });
    if (answer.empty()) return Reviewed::kWrite;
    if (answer == kLeave) return Reviewed::kLeave;
    if (answer == kList) {
      sayAll(prompter, rows);
      continue;
    }
    // Only a number is left here, checked against these same rows, so it has a position.
    const forms::Position at = *numbered(rows, answer);
    forms::revisit(asker, application, at, confirmed);
    std::vector<Row> now = listed(asker, application);
    sayChanged(prompter, rows, now, at);
    // Replaced only after the comparison, which needs the rows from before the change.
    rows = std::move(now);
  }
}

}  // namespace plain
