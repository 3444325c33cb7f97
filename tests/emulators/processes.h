// The programs the emulator tests drive, each started from its path with
// arguments (no shell between), in the environment of the tests less what
// would tell a multiplexer it runs inside another (TMUX, STY), plus what the
// caller names as "NAME=value".
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace emulator_testing {

using Command = std::vector<std::string>;

bool installed(const std::string& program);

struct Finished {
  bool exited = false;  // else it ran out of time, or could not start, and was ended
  int status = -1;
  std::string output;  // standard output and error together
  bool succeeded() const { return exited && status == 0; }
};

// Runs the command to its end; one that takes longer than the time given is
// ended (SIGKILL, by its PID).
Finished runToEnd(const Command& command, const std::vector<std::string>& environment = {},
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Starts the command in the background, its output into the file; -1 when it
// cannot start.
pid_t startInBackground(const Command& command, const std::vector<std::string>& environment,
                        const std::string& outputFile);

// Ends a child process this harness started (SIGTERM, then SIGKILL after a
// while) and reaps it.
void endChild(pid_t pid);

}  // namespace emulator_testing
