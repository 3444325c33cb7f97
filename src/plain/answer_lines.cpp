#include "plain/answer_lines.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "plain/echo_off.h"

namespace plain {

AnswerLines::AnswerLines(std::FILE* input)
    : input_(input), interactive_(::isatty(::fileno(input)) != 0) {}

AnswerLines::~AnswerLines() { std::free(buffer_); }  // NOLINT(cppcoreguidelines-no-malloc)

std::optional<std::string> AnswerLines::next(bool secret) {
  std::optional<EchoOff> quiet;
  if (secret) quiet.emplace(::fileno(input_));
  const ssize_t length = ::getline(&buffer_, &capacity_, input_);
  if (length < 0) return std::nullopt;
  ++lineNumber_;
  std::string line(buffer_, static_cast<std::size_t>(length));
  if (line.ends_with('\n')) line.pop_back();
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

}  // namespace plain
