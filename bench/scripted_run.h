// Programs run through their key scripts on emulated terminals, with every
// figure the benchmark reports taken on the way.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "key_script.h"
#include "output_bytes.h"
#include "paint_cost.h"
#include "support/pty_session.h"

namespace bench {

using pty_testing::Burst;
using pty_testing::Clock;
using pty_testing::Idle;
using pty_testing::kQuiet;
using pty_testing::Memory;
using pty_testing::PtySession;

struct KeyFigure {
  KeyKind kind;
  std::string key;
  Burst answer;
  PaintCost least;    // the fewest bytes for the change the key made
  bool paintsScreen;  // its answer is the first paint of a screen
};

struct PaintFigure {
  std::string screen;
  Burst paint;
  PaintCost ontoCleared;   // the screen painted onto a cleared terminal
  PaintCost fromPrevious;  // the reference: the fewest bytes from the screen before
  OutputMix mix;
};

struct IdleFigure {
  std::string where;
  Idle idle;
};

struct RunFigures {
  std::vector<PaintFigure> paints;
  std::vector<KeyFigure> keys;
  std::vector<IdleFigure> idles;
  long peakResidentKb = -1;
  long privateDirtyKb = -1;
  std::vector<std::pair<std::string, long>> residentByMapping;
  int exitStatus = -1;
};

inline constexpr auto kIdleWait = std::chrono::seconds(3);

class ScriptedRun {
 public:
  // Starts the program in a directory of its own and takes its first paint.
  ScriptedRun(const std::vector<std::string>& command, KeyScript script);
  ~ScriptedRun();
  // Takes the next step of the script; false once there is none.
  bool step();
  // Waits for the program to end.
  RunFigures finish();

 private:
  std::unique_ptr<PtySession> session_;
  TerminalView cleared_;
  KeyScript script_;
  std::size_t next_ = 0;
  RunFigures figures_;
};

// Runs the scripts a step of each in turn, so that they share the same load
// on the machine, and returns their figures in the same order.
std::vector<RunFigures> runSideBySide(const std::vector<std::unique_ptr<ScriptedRun>>& runs);

// The memory of a program that just starts and ends.
Memory memoryOfBareRun(const std::string& program);

}  // namespace bench
