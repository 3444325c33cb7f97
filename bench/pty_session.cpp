/*
 * Runs a program on a pseudo-terminal under ptrace and measures its output, processor time and
 * memory. The constructor starts the program; after that, output is read through readAvailable,
 * which also feeds the emulator and sends its answers back. takeInStops resumes the program from
 * ptrace stops and has to run while waiting for the exit, as the memory figures are taken at a
 * stop just before it. hungUp_ ends the reading, and exited_ records that the process was reaped.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

long statusField(pid_t pid, std::string_view name, const char* file = "status") {
  std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  // The name has to start the line; stol skips the padding and stops before the unit. A missing
  // file or field gives -1.
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
  return -1;
}

std::vector<std::pair<std::string, long>> readResidentByMapping(pid_t pid) {
  std::map<std::string, long> resident;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/smaps");
  std::string line;
  std::string mapping;
  while (std::getline(maps, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "Rss:") {
      long kb = 0;
      words >> kb;
      // Rss follows the header line of its mapping, so it belongs to the name read last; mappings
      // of the same file add up.
      resident[mapping] += kb;
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      std::string skip;
      std::string name;
      // Permissions, offset, device and inode come before the path, which anonymous memory lacks.
      words >> skip >> skip >> skip >> skip >> name;
      mapping = name.empty() ? "[anon]" : name;
    }
  }
  std::vector<std::pair<std::string, long>> sorted(resident.begin(), resident.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

int toMilliseconds(Clock::duration left) {
  // Rounded up, or the last fraction of a millisecond would become zero and poll would spin. A
  // negative value is raised to 0 because poll takes it as no time limit.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::max<long long>(0, ms));
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& command, const std::string& directory,
                       EmulatedTerminal& terminal)
    : terminal_(terminal) {
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const std::string home = "HOME=" + directory;
  char* environment[] = {const_cast<char*>("TERM=xterm-256color"),
                         const_cast<char*>("LANG=C.UTF-8"), const_cast<char*>("PATH=/usr/bin:/bin"),
                         const_cast<char*>(home.c_str()), nullptr};
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) fail("forkpty");
  if (pid_ == 0) {
    // _exit keeps the child from running exit handlers and flushing buffers inherited from the
    // benchmark.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
    ::execve(argv[0], argv.data(), environment);
    ::_exit(127);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  int status = 0;
  // The child has stopped itself before execve, which leaves time to set the options before the
  // program runs.
  if (::waitpid(pid_, &status, WUNTRACED | __WALL) != pid_ || !WIFSTOPPED(status)) fail("start");
  // TRACEEXIT stops the program while its memory can still be read, TRACEEXEC reports a successful
  // execve, and EXITKILL ends the program if the benchmark dies.
  const long options = PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL;
  traced_ = ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, options) == 0;
  if (::clock_getcpuclockid(pid_, &cpuClock_) != 0) fail("clock_getcpuclockid");
  started_ = Clock::now();
  if (!traced_) {
    ::kill(pid_, SIGCONT);  // not traced: the peak falls back to ru_maxrss
    return;
  }
  ::ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
  if (::waitpid(pid_, &status, __WALL) != pid_ ||
      status >> 8 != (SIGTRAP | (PTRACE_EVENT_EXEC << 8)))
    throw std::runtime_error("cannot start " + command[0]);
  ::ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
}

PtySession::~PtySession() {
  // Once reaped, the pid may belong to another process and must not be signalled.
  if (!exited_) {
    ::kill(pid_, SIGKILL);
    // Stops may be reported before the death, so this waits until there is no child left to
    // report.
    while (::waitpid(pid_, nullptr, __WALL) == pid_) {
    }
  }
  ::close(master_);
}

bool PtySession::readAvailable(std::string& into, Clock::time_point& last) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(master_, buffer, sizeof buffer);
    if (count > 0) {
      last = Clock::now();
      const std::string_view bytes(buffer, static_cast<std::size_t>(count));
      into.append(bytes);
      terminal_.feed(bytes);
      // Answers to the program's queries go back as the terminal's input.
      const std::string replies = terminal_.takeReplies();
      if (!replies.empty() && ::write(master_, replies.data(), replies.size()) < 0) fail("write");
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EAGAIN) return true;
    hungUp_ = true;  // EIO: the program and its terminal are gone
    return false;
  }
}

Burst PtySession::awaitBurst(Clock::time_point since, Clock::duration within) {
  Burst burst;
  Clock::time_point first{};
  Clock::time_point last{};
  while (!hungUp_) {
    const Clock::time_point now = Clock::now();
    // Before the first byte the limit is within; after it, each arrival puts the end off to kQuiet
    // later.
    const Clock::time_point until = burst.bytes.empty() ? since + within : last + kQuiet;
    if (now >= until) break;
    // Short waits, so that a stopped program is seen to.
    pollfd output{master_, POLLIN, 0};
    const int ready = ::poll(&output, 1, std::min(toMilliseconds(until - now), 5));
    if (ready > 0) {
      const bool wasEmpty = burst.bytes.empty();
      readAvailable(burst.bytes, last);
      if (wasEmpty && !burst.bytes.empty()) first = last;
    } else {
      takeInStops();
    }
  }
  if (!burst.bytes.empty()) burst.toFirstByte = first - since, burst.toLastByte = last - since;
  return burst;
}

Burst PtySession::send(std::string_view key) {
  // Taken before the write, so the latency includes it. A key that gets no answer within 500 ms
  // gives an empty burst.
  const Clock::time_point sent = Clock::now();
  if (::write(master_, key.data(), key.size()) != static_cast<ssize_t>(key.size())) fail("write");
  return awaitBurst(sent, std::chrono::milliseconds(500));
}

void PtySession::awaitRawMode() {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
  termios modes{};
  // While ICANON is set the terminal driver holds input back until Enter, so keys must wait. After
  // 5 seconds it goes on without an error.
  while (Clock::now() < until && ::tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ICANON) != 0)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  awaitBurst(Clock::now(), kQuiet);
}

Idle PtySession::idle(Clock::duration duration) {
  const double cpuBefore = cpuSeconds();
  const long switchesBefore = voluntarySwitches();
  const Clock::time_point until = Clock::now() + duration;
  std::string output;
  Clock::time_point last;
  while (Clock::now() < until && !hungUp_) {
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, toMilliseconds(until - Clock::now())) > 0) readAvailable(output, last);
  }
  return Idle{cpuSeconds() - cpuBefore, voluntarySwitches() - switchesBefore, output.size()};
}

void PtySession::awaitExit() {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
  std::string rest;
  Clock::time_point last;
  while (!exited_ && Clock::now() < until) {
    pollfd output{master_, POLLIN, 0};
    // Reading goes on because a program blocked on a full terminal buffer could not end.
    if (!hungUp_ && ::poll(&output, 1, 5) > 0) readAvailable(rest, last);
    // poll is skipped after a hang-up, so this sleep keeps the loop from spinning.
    if (hungUp_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    takeInStops();
  }
  if (!exited_) throw std::runtime_error("the program did not end");
}

void PtySession::takeInStops() {
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t reported = ::wait4(pid_, &status, WNOHANG | __WALL, &usage);
    if (reported <= 0) return;
    // A stop for a signal is resumed with that signal, so the program receives it as it would
    // untraced.
    if (WIFSTOPPED(status)) {
      if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        peakResidentKb_ = statusField(pid_, "VmHWM:");  // its memory, just before it goes
        privateDirtyKb_ = statusField(pid_, "Private_Dirty:", "smaps_rollup");
        residentByMapping_ = readResidentByMapping(pid_);
        ::ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
      } else {
        ::ptrace(PTRACE_CONT, pid_, nullptr,
                 reinterpret_cast<void*>(static_cast<long>(WSTOPSIG(status))));
      }
      continue;
    }
    exited_ = true;
    status_ = status;
    // Reached without a figure from the exit stop; ru_maxrss is in kilobytes on Linux as well.
    if (peakResidentKb_ < 0) peakResidentKb_ = usage.ru_maxrss;
    return;
  }
}

double PtySession::cpuSeconds() const {
  timespec used{};
  ::clock_gettime(cpuClock_, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// Counts how often the main thread gave up the processor to wait, which shows wake-ups during a
// pause.
long PtySession::voluntarySwitches() const { return statusField(pid_, "voluntary_ctxt_switches:"); }

}  // namespace bench
