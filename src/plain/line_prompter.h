// One question after another on plain lines: what a field takes, then the
// prompt on the output, the answer from the input lines, a refusal as a
// message. On a terminal a refused answer is asked again; from a file it
// ends the run.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "forms/field_words.h"
#include "plain/answer_lines.h"
#include "plain/echo_off.h"
#include "plain/refusal.h"
#include "widgets/field_editor.h"

namespace plain {

using forms::InputCharset;

// A question that could not be answered, which ends the run; the message
// is whole sentences.
class Unanswered : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The input ended before the question was answered; with no question,
// before the first.
class AnswersEnded : public Unanswered {
 public:
  explicit AnswersEnded(std::string_view question);
};

// An answer from a file was refused; the message names its line.
class AnswerRefused : public Unanswered {
 public:
  AnswerRefused(int line, std::string_view sentences);
};

// The questions could not be written: standard output closed or full.
class OutputFailed : public std::runtime_error {
 public:
  explicit OutputFailed(int error);
};

// What Enter alone means at a text field that is empty.
enum class EmptyAnswer {
  kTaken,       // the empty text, an answer like any other
  kNoPassword,  // the password is not set
  kEndsTable,   // the networks table ends at this row
  kRefused,     // the field cannot be left empty (the tag)
};

// What a text question's field takes beside its length, as its prompt
// says it: "letters A to Z, spaces and underscores; Enter alone to finish".
std::string whatItTakes(const widgets::FieldSpec& field, EmptyAnswer empty, bool kept);

// Whether a text question says what its field takes (its set of
// characters, and what Enter alone does), or only its length, the rest
// being what a question before it said.
enum class Takes { kSaid, kAsBefore };

class LinePrompter {
 public:
  LinePrompter(AnswerLines& lines, std::FILE* out, std::FILE* err, InputCharset charset)
      : lines_(lines), out_(out), err_(err), charset_(charset) {}

  // A text line of a page, broken between words within the line width.
  void say(std::string_view text);
  // A message: why a question is asked again.
  void remark(std::string_view text);
  // The answer just taken cannot stand: on a terminal why, and the caller
  // asks again; from a file the end of the run, naming the line, why and
  // what the question takes.
  void refuse(const Refusal& refusal);
  // Typed on a terminal, where a refused answer is asked again.
  bool interactive() const { return lines_.interactive(); }

  // Each question starts from the answer the record holds, which Enter
  // alone keeps: the empty text, the first option and none switched on in
  // a fresh run, the earlier answers when resumed. A kept text is emptied
  // by kEmptied alone.
  // The answer as the field editor would have returned it. The label comes
  // first, with the kept answer and the length, then what the field takes
  // where the asker says so: "City, up to 33 letters A to Z, spaces and
  // underscores:", "Province/State, up to 33:". A refusal says the set, and
  // the question asked again does not. The prompt asks by the words asked
  // where given, messages name the label.
  std::string askField(std::string_view label, const widgets::FieldSpec& field,
                       std::string_view current, EmptyAnswer empty, Takes takes,
                       std::string_view asked = {});
  // The index of the option chosen.
  std::size_t askChoice(std::string_view question, std::span<const std::string_view> options,
                        std::size_t current);
  // One flag per option, true for those switched on.
  std::vector<bool> askToggles(std::string_view question, std::span<const std::string_view> options,
                               const std::vector<bool>& current);

  // A question of the run's own: the answer once refusalOf finds nothing
  // wrong with it. The question names it in messages; empty, it comes
  // before any question.
  using RefusalOf = std::function<std::optional<Refusal>(std::string_view answer)>;
  std::string askLine(std::string_view prompt, std::string_view question,
                      const RefusalOf& refusalOf);

  // The label or words of the question asked last.
  const std::string& lastQuestion() const { return lastQuestion_; }

  // Past the last question: from a file, a line left over ends the run,
  // since the answers cannot have been in step with the questions.
  void expectNoMoreAnswers();

 private:
  // What a question says: the lines before its prompt, the prompt, and the
  // prompt it is asked again by after a refusal.
  struct Prompt {
    std::string before;
    std::string prompt;
    std::string again;
    // The longest answer, for which the prompt's last line leaves room on a
    // terminal, where it is typed after it.
    std::size_t room = 0;
  };
  // Asks until an answer has no refusal, and returns it.
  std::string ask(const Prompt& prompt, std::string_view question, bool secret,
                  const RefusalOf& refusalOf);
  void put(std::string_view text);
  void flush();

  AnswerLines& lines_;
  std::FILE* out_;
  std::FILE* err_;
  InputCharset charset_;
  // Off from a password's prompt to the next question that is not one, so
  // that nothing typed meanwhile is shown.
  std::optional<EchoOff> quiet_;
  std::string lastQuestion_;
};

}  // namespace plain
