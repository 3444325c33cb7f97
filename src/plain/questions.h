// One question after another on plain lines: the prompt on the output, the
// answer from the input lines, a refusal as a message. On a terminal a
// refused answer is asked again; from a file it ends the run.
#pragma once

#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plain/answer_lines.h"
#include "plain/field_words.h"
#include "widgets/field_editor.h"

namespace plain {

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

class Questions {
 public:
  Questions(AnswerLines& lines, std::FILE* out, std::FILE* err, InputCharset charset)
      : lines_(lines), out_(out), err_(err), charset_(charset) {}

  // A text line of a page.
  void say(std::string_view text);
  // A message: why a question is asked again.
  void remark(std::string_view text);
  // Each question starts from the answer the record holds, which Enter
  // keeps: the empty text, the first option and none switched on in a
  // fresh run, the earlier answers when resumed.
  // The answer as the field editor would have returned it.
  std::string askField(std::string_view label, const console::FieldSpec& field,
                       std::string_view current);
  // The index of the option chosen.
  std::size_t askChoice(std::string_view label, std::span<const std::string_view> options,
                        std::size_t current);
  // One flag per option, true for those switched on.
  std::vector<bool> askToggles(std::string_view label, std::span<const std::string_view> options,
                               const std::vector<bool>& current);

 private:
  // Asks until an answer has no refusal, and returns it.
  template <class Refusal>
  std::string ask(std::string_view prompt, std::string_view question, bool secret,
                  const Refusal& refusalOf);

  AnswerLines& lines_;
  std::FILE* out_;
  std::FILE* err_;
  InputCharset charset_;
};

}  // namespace plain
