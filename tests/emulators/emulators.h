// The program run in real terminal emulators and multiplexers, read back
// from them as the cells of screen_text.h: tmux on a server of its own, GNU
// screen and mosh (a local mosh-server, its client) inside such a tmux, read
// back through it, and xterm on a virtual X server of its own.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "support/sample_run.h"

namespace emulator_testing {

struct EmulatorCase {
  std::string emulator;  // "tmux", "screen", "mosh" or "xterm"
  std::string term;      // TERM for the program
  std::string name() const { return emulator + " with TERM=" + term; }
};
void PrintTo(const EmulatorCase& which, std::ostream* out);

// Every emulator with xterm-256color, the TERM it sets by default (tmux:
// tmux-256color, formerly screen; screen: screen; mosh: xterm-256color;
// xterm: xterm), and the TERM its users are told to set.
const std::vector<EmulatorCase>& emulatorCases();

// The emulator's version as it tells it, and the tmux it runs in, if any.
std::string emulatorVersion(const std::string& emulator);

class Emulator {
 public:
  virtual ~Emulator() = default;
  virtual void press(const std::vector<testing_support::SampleKey>& keys) = 0;
  // What the emulator shows now, in the layout of screen_text.h.
  virtual std::string screen() = 0;
};

struct Started {
  std::unique_ptr<Emulator> emulator;
  std::string whyNot;  // when there is none: what is missing or what failed
};

// The program in the emulator, its working directory and home the directory
// given, which must outlive the emulator.
Started startEmulator(const EmulatorCase& which, const std::filesystem::path& directory);

}  // namespace emulator_testing
