#include "plain/answer_lines.h"

#include <unistd.h>

#include <cstdlib>

namespace plain {

AnswerLines::AnswerLines(std::FILE* input)
    : input_(input), interactive_(::isatty(::fileno(input)) != 0) {}

AnswerLines::~AnswerLines() { std::free(buffer_); }  // NOLINT(cppcoreguidelines-no-malloc)

int AnswerLines::descriptor() const { return ::fileno(input_); }

std::optional<std::string> AnswerLines::next() {
  const ssize_t length = ::getline(&buffer_, &capacity_, input_);
  if (length < 0) return std::nullopt;
  ++lineNumber_;
  std::string line(buffer_, static_cast<std::size_t>(length));
  if (line.ends_with('\n')) line.pop_back();
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

}  // namespace plain
