// The console's Linux terminal: raw keyboard input decoded into PC keys, the
// screen grid rendered at the top left, the bell as the tone, and the
// terminal's own modes given back on every way out of the program.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/console.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"
#include "terminal/terminal_profile.h"

namespace terminal {

// The terminal cannot be used; the message says why.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kMinimumColumns = model::kColumns;
inline constexpr int kMinimumRows = model::kScrollRows;

struct TerminalSize {
  int rows;
  int columns;
  bool fits() const { return rows >= kMinimumRows && columns >= kMinimumColumns; }
};

// What a terminal too small for the grid shows instead: its lines, each
// fitting the terminal's width, then the whole message centred.
std::vector<std::string> enlargeMessageLines(TerminalSize size);
std::string enlargeMessage(TerminalSize size);

// Ctrl-C: the interrupt, when it reaches the program as a key.
inline constexpr unsigned char kInterruptKey = 3;

// How long the first frame waits for the probe's answer: a local terminal
// answers within a millisecond; one that never answers costs this once, and
// a slow link's answer, when it comes, serves the frames after.
inline constexpr std::chrono::milliseconds kProbeWait{100};

// The Linux console's bell set to the tone's pitch (hertz) and length (in
// clock ticks of 18.2 a second, sent as milliseconds), then rung.
std::string linuxConsoleTone(int hertz, double ticks);

class Terminal : public model::Device {
 public:
  // Takes over the terminal on standard input and output, drawing for the
  // terminal described. Throws TerminalError when they are not a terminal.
  explicit Terminal(const TerminalProfile& profile);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  model::KeyText pollKey() override;
  void waitForKey(const model::Screen& screen) override;
  void tone(int hertz, double ticks) override;

  // Shows the screen a last time and gives the terminal back with the
  // cursor shown at the start of the given row, so that what follows
  // (the shell prompt, a message) stands below the screen.
  void finish(const model::Screen& screen, int cursorRow);

 private:
  // Takes in a resize or a return from a stop signalled since the last look.
  void takeInSignals();
  void readAvailable();
  // What the terminal answered to the probe, taken in once it has come;
  // before the first frame it is waited for a little.
  void takeProbeAnswer();
  void awaitProbeAnswer();

  TerminalProfile described_;
  Renderer renderer_;
  KeyDecoder decoder_;
  TerminalSize size_;
  bool linuxConsole_;
  bool enlargeShown_ = false;
  std::chrono::steady_clock::time_point probeSent_{};
};

}  // namespace terminal
