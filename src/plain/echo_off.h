// A password typed on a terminal is not shown: echo is off while it is read,
// and the terminal's modes come back on every way out, a signal included.
#pragma once

namespace plain {

class EchoOff {
 public:
  // Nothing changes when the descriptor is not a terminal.
  explicit EchoOff(int fd);
  ~EchoOff();
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;
};

}  // namespace plain
