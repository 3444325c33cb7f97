/*
 * Collects input one character at a time in a buffer that belongs to the object, so a read stopped
 * by a signal resumes in mid-line on the next call. Where a non-blocking input has nothing ready,
 * it waits in poll and then reads on.
 */
#include "plain/answer_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace plain {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string inputProblem(int error) {
  if (error == EBADF) return "standard input is closed";
  if (error == EISDIR) return "standard input is a directory";
  return std::string("cannot read standard input: ") + std::strerror(error);
}

}  // namespace

InputFailed::InputFailed(int error) : std::runtime_error(inputProblem(error)) {}

AnswerLines::AnswerLines(std::FILE* input)
    : input_(input), interactive_(::isatty(::fileno(input)) != 0) {}

int AnswerLines::descriptor() const { return ::fileno(input_); }

bool AnswerLines::waitForInput() const {
  pollfd input{descriptor(), POLLIN, 0};
  for (;;) {
    // A hang-up or an error also counts as ready; the next read reports it.
    if (::poll(&input, 1, -1) >= 0) return true;
    if (errno == EINTR) return false;
    throw InputFailed(errno);
  }
}

AnswerLines::Read AnswerLines::next(std::string& line) {
  for (;;) {
    const int ch = std::getc(input_);
    if (ch == EOF) {
      if (!std::ferror(input_)) {
        if (pending_.empty() && !overlong_) return Read::kEnd;
        break;  // a last line without its line end
      }
      // Saved first, because later library calls may change errno.
      const int error = errno;
      // The error mark is sticky: left set, it would make a later true end look like a failure.
      std::clearerr(input_);
      if (error == EINTR) return Read::kStopped;
      if (error != EAGAIN && error != EWOULDBLOCK) throw InputFailed(error);
      if (!waitForInput()) return Read::kStopped;
      continue;
    }
    if (ch == '\n') break;
    if (pending_.size() < kLongestLine) {
      pending_ += static_cast<char>(ch);
      continue;
    }
    overlong_ = true;
    // From a file the run ends on this line: nothing more is read.
    if (!interactive_) break;
  }
  ++lineNumber_;
  // The swap hands over the line; clearing then drops the caller's old text, which came back in
  // exchange.
  line.swap(pending_);
  pending_.clear();
  if (overlong_) {
    overlong_ = false;
    return Read::kTooLong;
  }
  if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
  if (line.ends_with('\r')) line.pop_back();
  return Read::kLine;
}

}  // namespace plain
