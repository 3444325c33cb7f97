// The answers, one a line, from a terminal, a pipe or a file: line ends LF
// or CR LF, each line counted for the messages.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace plain {

class AnswerLines {
 public:
  explicit AnswerLines(std::FILE* input);
  ~AnswerLines();
  AnswerLines(const AnswerLines&) = delete;
  AnswerLines& operator=(const AnswerLines&) = delete;

  // The next line without its line end, or nothing at the end of the input.
  std::optional<std::string> next();
  // The number of the line last read, from 1.
  int lineNumber() const { return lineNumber_; }
  // Typed on a terminal, where a refused answer can be asked again.
  bool interactive() const { return interactive_; }
  int descriptor() const;

 private:
  std::FILE* input_;
  bool interactive_;
  int lineNumber_ = 0;
  char* buffer_ = nullptr;
  std::size_t capacity_ = 0;
};

}  // namespace plain
