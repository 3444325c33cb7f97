// A password typed on a terminal is not shown: echo is off while it is read,
// and the terminal's modes come back on every way out, a signal included.
// Stopped or ended while a password is being typed, what was typed of it
// is discarded, so that it never reaches the shell.
#pragma once

namespace plain {

// Discards what was typed on the terminal and not yet read; true when a
// whole line or more was waiting. Nothing on another kind of input.
bool dropTypedAhead(int fd);

class EchoOff {
 public:
  // Nothing changes when the descriptor is not a terminal.
  explicit EchoOff(int fd);
  ~EchoOff();
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;
};

}  // namespace plain
