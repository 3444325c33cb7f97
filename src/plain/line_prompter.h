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
#include "widgets/field_editor.h"

namespace plain {

using forms::InputCharset;

// A question that could not be answered, which ends the run; the message
// is whole sentences.
class Unanswered : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The input ended before the question was answered.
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

class LinePrompter {
 public:
  LinePrompter(AnswerLines& lines, std::FILE* out, std::FILE* err, InputCharset charset)
      : lines_(lines), out_(out), err_(err), charset_(charset) {}

  // A text line of a page.
  void say(std::string_view text);
  // A message: why a question is asked again.
  void remark(std::string_view text);
  // The answer just taken cannot stand: on a terminal the message, and the
  // caller asks again; from a file the end of the run, naming the line.
  void refuse(std::string_view sentences);

  // Each question starts from the answer the record holds, which Enter
  // alone keeps: the empty text, the first option and none switched on in
  // a fresh run, the earlier answers when resumed. A kept text is emptied
  // by "~" alone.
  // The answer as the field editor would have returned it.
  std::string askField(std::string_view label, const widgets::FieldSpec& field,
                       std::string_view current, EmptyAnswer empty);
  // The index of the option chosen. The question may be several lines.
  std::size_t askChoice(std::string_view question, std::span<const std::string_view> options,
                        std::size_t current);
  // One flag per option, true for those switched on.
  std::vector<bool> askToggles(std::string_view question, std::span<const std::string_view> options,
                               const std::vector<bool>& current);

  // A question of the run's own: the answer once refusalOf finds nothing
  // wrong with it. The question names it in messages.
  using Refusal = std::function<std::optional<std::string>(std::string_view answer)>;
  std::string askLine(std::string_view before, std::string_view prompt, std::string_view question,
                      const Refusal& refusalOf);

  // Past the last question: from a file, a line left over ends the run,
  // since the answers cannot have been in step with the questions.
  void expectNoMoreAnswers();

 private:
  // Asks until an answer has no refusal, and returns it.
  std::string ask(std::string_view before, std::string_view prompt, std::string_view question,
                  bool secret, const Refusal& refusalOf);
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
