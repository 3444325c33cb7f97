// The answers, one a line, from a terminal, a pipe or a file: line ends LF
// or CR LF, a UTF-8 byte-order mark before the first line ignored, each
// line counted for the messages. A line is bounded, so that an input
// without line ends (/dev/zero) costs no more memory than the bound.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace plain {

// The input cannot be read: closed, a directory, a device that failed.
// The message says which.
class InputFailed : public std::runtime_error {
 public:
  explicit InputFailed(int error);
};

class AnswerLines {
 public:
  // Far beyond the widest field; a longer line is no answer.
  static constexpr std::size_t kLongestLine = 4096;

  enum class Read {
    kLine,     // a line, without its line end
    kEnd,      // the input has ended
    kTooLong,  // longer than kLongestLine; on a terminal its rest is dropped
    kStopped,  // cut short by Ctrl-Z; after fg the question is asked again
  };

  // A non-blocking input is waited on, never taken for the end.
  explicit AnswerLines(std::FILE* input);

  // Reads the next line into line. Throws InputFailed.
  Read next(std::string& line);
  // The number of the line last read, from 1.
  int lineNumber() const { return lineNumber_; }
  // Typed on a terminal, where a refused answer can be asked again.
  bool interactive() const { return interactive_; }
  int descriptor() const;

 private:
  // Until the input has something to read; false when a stop cut it short.
  bool waitForInput() const;

  std::FILE* input_;
  bool interactive_;
  int lineNumber_ = 0;
  std::string pending_;  // the line so far, kept over a stop
  bool overlong_ = false;
};

}  // namespace plain
