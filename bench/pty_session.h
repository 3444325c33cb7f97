// One program run on a pseudo-terminal of 80x24, watched from outside: the
// bytes it writes with the time each arrived, its CPU time, and its peak
// resident memory read just before it exits (it runs traced for that).
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "emulated_terminal.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// The output the program wrote in one burst, which ends once it has been
// silent for kQuiet.
struct Burst {
  std::string bytes;
  Clock::duration toFirstByte{};  // from the key (or the start) to the first byte
  Clock::duration toLastByte{};   // ... to the last byte: the screen settled
};

inline constexpr std::chrono::milliseconds kQuiet{20};

struct Idle {
  double cpuSeconds;
  long wakeups;  // voluntary context switches
  std::size_t bytes;
};

class PtySession {
 public:
  // Starts the program in the directory with a fixed environment:
  // TERM=xterm-256color, LANG=C.UTF-8.
  PtySession(const std::vector<std::string>& command, const std::string& directory,
             EmulatedTerminal& terminal);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // The next burst, measured from `since`; empty when nothing came within `within`.
  Burst awaitBurst(Clock::time_point since, Clock::duration within);
  Burst send(std::string_view key);
  // Waits until the program has taken the terminal out of line mode.
  void awaitRawMode();
  // Sits still for the duration while the program waits for a key.
  Idle idle(Clock::duration duration);
  // Waits for the end of the program (output still drained into the terminal).
  void awaitExit();

  Clock::time_point started() const { return started_; }
  long peakResidentKb() const { return peakResidentKb_; }
  // Memory no other process shares, just before the end (Private_Dirty of smaps_rollup).
  long privateDirtyKb() const { return privateDirtyKb_; }
  // Resident kB of each mapped file (and [heap], [stack], [anon]) just before the end.
  const std::vector<std::pair<std::string, long>>& residentByMapping() const {
    return residentByMapping_;
  }
  int exitStatus() const { return status_; }

 private:
  double cpuSeconds() const;
  long voluntarySwitches() const;
  // Reads what is waiting; false once the terminal has hung up.
  bool readAvailable(std::string& into, Clock::time_point& last);
  void takeInStops();

  EmulatedTerminal& terminal_;
  pid_t pid_ = -1;
  int master_ = -1;
  bool traced_ = true;
  bool exited_ = false;
  bool hungUp_ = false;
  int status_ = -1;
  long peakResidentKb_ = -1;
  long privateDirtyKb_ = -1;
  std::vector<std::pair<std::string, long>> residentByMapping_;
  clockid_t cpuClock_{};
  Clock::time_point started_;
};

}  // namespace bench
