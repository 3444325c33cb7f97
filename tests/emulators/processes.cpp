/*
 * Runs other programs for the tests, either to their end with their output collected, or in the
 * background with it written to a file. Both ways go through spawn, which builds the arguments and
 * environment, forks and executes. The caller owns the PID of a background process and gives it to
 * endChild, which also reaps it; runToEnd reaps its own child.
 */
#include "emulators/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace emulator_testing {
namespace {

std::string nameOf(std::string_view entry) { return std::string(entry.substr(0, entry.find('='))); }

// The test's environment with the changes put over it: an inherited TERM is left out when the
// changes hold a "TERM=screen", so no name appears twice.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string name = nameOf(*entry);
    // These tell tmux and GNU screen that they run inside another session, which would alter how
    // they start when the tests themselves run in one.
    if (name == "TMUX" || name == "TMUX_PANE" || name == "STY") continue;
    bool replaced = false;
    for (const std::string& change : changes) replaced = replaced || nameOf(change) == name;
    if (!replaced) result.emplace_back(*entry);
  }
  result.insert(result.end(), changes.begin(), changes.end());
  return result;
}

// The pointers lead into the given strings, which must outlive them unchanged. The closing null is
// how exec finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the command with standard input from /dev/null, output and error to
// the descriptor, every signal at its default; it is sent SIGTERM when the
// thread that started it ends, so that a test ended midway (by ctest's
// timeout, say) leaves no emulator behind.
pid_t spawn(const Command& command, const std::vector<std::string>& environment, int output) {
  // Everything that allocates is done before the fork: in the child, a lock held by another thread
  // would never be released.
  std::vector<std::string> arguments = command;
  std::vector<std::string> variables = environmentWith(environment);
  const std::vector<char*> argv = pointersTo(arguments);
  const std::vector<char*> envp = pointersTo(variables);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // The child: only calls that are safe after a fork.
  const int input = ::open("/dev/null", O_RDONLY);
  // The copies made by dup2 stay open across exec, although the output descriptor itself is marked
  // close-on-exec.
  if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0)
    ::_exit(127);
  // Had the parent ended before prctl took effect, no signal would come; a changed parent PID
  // shows that.
  if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(127);
  // Ignored signals and the signal mask survive exec, so both are reset.
  for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execvpe(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

}  // namespace

bool installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path == nullptr ? "/usr/bin:/bin" : path);
  for (std::string directory; std::getline(directories, directory, ':');)
    if (::access((std::filesystem::path(directory) / program).c_str(), X_OK) == 0) return true;
  return false;
}

Finished runToEnd(const Command& command, const std::vector<std::string>& environment,
                  std::chrono::milliseconds timeout) {
  Finished finished;
  int pipeEnds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program. The parent closes its write
  // end too, or the read would never meet the end of the output.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return finished;
  const pid_t pid = spawn(command, environment, pipeEnds[1]);
  ::close(pipeEnds[1]);
  if (pid < 0) {
    ::close(pipeEnds[0]);
    finished.output = command[0] + " could not be started";
    return finished;
  }
  // One deadline for the whole run, so a command that keeps printing cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool late = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd reading{pipeEnds[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&reading, 1, static_cast<int>(left.count())) == 0) {
      late = true;
      break;
    }
    char buffer[4096];
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    // Zero means that every holder of the write end has closed it, which may be later than the
    // command's own exit.
    if (got <= 0) break;
    finished.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  if (late) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A command killed for lateness never counts as exited, and one ended by a signal has status -1.
  finished.exited = !late && WIFEXITED(status);
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return finished;
}

pid_t startInBackground(const Command& command, const std::vector<std::string>& environment,
                        const std::string& outputFile) {
  const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (output < 0) return -1;
  const pid_t pid = spawn(command, environment, output);
  ::close(output);
  return pid;
}

void endChild(pid_t pid) {
  // To kill, -1 means every process it may signal and 0 the caller's own group, so a failed start
  // must stop here.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // Allows about 2 seconds, 100 times 20 ms, for an orderly end before SIGKILL.
  for (int tries = 0; tries < 100; ++tries) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace emulator_testing
