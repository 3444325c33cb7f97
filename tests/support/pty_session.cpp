/*
 * Runs a program on a pseudo-terminal and gathers its output, exit status, timing and memory use.
 * After start has forked the child, output is read only inside calls such as pump, awaitBurst and
 * idle, so a program that writes much may wait for the test. readTerminal hands the bytes to the
 * log and the emulated terminal and sends back the terminal's answers. reap collects the child's
 * end and lets a traced child go on from its stops; waitExit also drains the last output. Under
 * job control child_ is a small shell and program_ the program it runs.
 */
#include "support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace pty_testing {

// GoogleTest calls a PrintTo like this one to show a value in a failure message.
void PrintTo(const ExitStatus& status, std::ostream* out) {
  if (status.signal != 0) {
    *out << "killed by signal " << status.signal << " (" << ::strsignal(status.signal) << ")";
  } else {
    *out << "exit status " << status.code;
  }
}

namespace {

// Written to the terminal by the session itself once the program has ended:
// when it comes back out, everything the program wrote has come out before it.
constexpr std::string_view kEndMark = "<enrolvex ended>";

// The argument is evaluated just before the call, so errno is still the one its system call left.
void check(bool ok, const char* what) {
  if (!ok) throw std::system_error(errno, std::generic_category(), what);
}

// Reads what is there without waiting; false once the other end has closed.
bool readAvailable(int fd, const std::function<void(const char*, std::size_t)>& take) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      take(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      // EAGAIN means only that nothing is there yet. An end of file counts as closed, and so does
      // the EIO that a master gives once no slave is open.
      return count < 0 && errno == EAGAIN;
    }
  }
}

void setNonBlocking(int fd) { check(::fcntl(fd, F_SETFL, O_NONBLOCK) == 0, "fcntl"); }

// The -1 makes a second call do nothing, and the other methods take it to mean closed.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

int toMilliseconds(Clock::duration left) {
  // Rounded up: 0.2 ms left gives 1, where rounding down would give 0 and have the caller's poll
  // loop spin to its deadline.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::max<long long>(0, ms));
}

// Finds a line such as "VmHWM:   1234 kB", of which stol skips the blanks and stops at the unit.
// The result is -1 when the file or the line is not there.
long statusField(pid_t pid, std::string_view name, const char* file = "status") {
  std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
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
      // A library is usually mapped in several pieces, each with an Rss line of its own, so the
      // sizes are added up by name.
      resident[mapping] += kb;
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      std::string skip;
      std::string name;
      // The four words skipped are the permissions, offset, device and inode; an anonymous mapping
      // has nothing after them.
      words >> skip >> skip >> skip >> skip >> name;
      mapping = name.empty() ? "[anon]" : name;
    }
  }
  std::vector<std::pair<std::string, long>> sorted(resident.begin(), resident.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

}  // namespace

PtySession::PtySession(Options options)
    : options_(std::move(options)),
      terminal_(options_.rows, options_.columns, options_.utf8Terminal) {
  const auto fresh = [](const std::filesystem::path& given,
                        std::optional<testing_support::TemporaryDirectory>& made) {
    return given.empty() ? made.emplace("enrolvex-pty").path() : given;
  };
  // A directory is made only where the options give none. The member holds it, so it lasts as long
  // as the session.
  directory_ = fresh(options_.directory, madeDirectory_);
  stateHome_ = fresh(options_.stateHome, madeStateHome_);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options_.rows);
  size.ws_col = static_cast<unsigned short>(options_.columns);
  check(::openpty(&master_, &slave_, nullptr, nullptr, &size) == 0, "openpty");
  // openpty has no close-on-exec flag to pass. The child still gets the slave, because the copies
  // made by dup2 do not inherit the flag.
  check(::fcntl(master_, F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(slave_, F_SETFD, FD_CLOEXEC) == 0,
        "fcntl");
  // readAvailable reads until EAGAIN and send pumps on it; with a blocking master both could hang.
  setNonBlocking(master_);

  // The modes a shell leaves a terminal in: cooked, echoing, with signals.
  termios modes{};
  check(::tcgetattr(slave_, &modes) == 0, "tcgetattr");
  modes.c_iflag |= ICRNL | IXON;
  modes.c_oflag |= OPOST | ONLCR;
  modes.c_lflag |= ECHO | ECHOE | ICANON | ISIG | IEXTEN;
  check(::tcsetattr(slave_, TCSANOW, &modes) == 0, "tcsetattr");
  // Read back and not copied, because tcsetattr reports success when only some of the changes were
  // made.
  check(::tcgetattr(slave_, &modesBefore_) == 0, "tcgetattr");
}

PtySession::~PtySession() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    // A traced child can report a stop before its death, so this waits until no child is left to
    // collect.
    while (::waitpid(child_, nullptr, __WALL) == child_) {
    }
  }
  closeFd(master_);
  closeFd(slave_);
  closeFd(stdoutPipe_);
  closeFd(stderrPipe_);
  closeFd(shellCommands_);
}

namespace {

// Under job control the program runs in a process group of its own, in the
// terminal's foreground, with this process as the shell that waits for it:
// it takes the terminal back when the program stops and gives it to the
// program again on "f" (fg) from the commands on descriptor 4.
[[noreturn]] void runAsShell(const char* path, char* const arguments[], char* const environment[],
                             bool background) {
  // Holds the program back until the shell has set the foreground group; if it ran earlier, its
  // first read of the terminal could stop it with SIGTTIN.
  int ready[2];
  if (::pipe(ready) != 0) ::_exit(127);
  const pid_t program = ::fork();
  // Parent and child both call setpgid, so the group exists whichever of them runs first.
  if (program == 0) {
    ::setpgid(0, 0);
    char go = 0;
    [[maybe_unused]] const ssize_t waited = ::read(ready[0], &go, 1);
    ::execve(path, arguments, environment);
    ::_exit(127);
  }
  ::setpgid(program, program);
  if (!background) ::tcsetpgrp(STDIN_FILENO, program);
  [[maybe_unused]] const ssize_t told = ::write(ready[1], "!", 1);
  // start reads these raw bytes at the other end of descriptor 3 to learn the program's pid.
  [[maybe_unused]] const ssize_t sent = ::write(3, &program, sizeof program);
  // Ignored only after the fork, so that the program does not inherit it. SIGTTOU has to be among
  // them: once the shell is in the background, its tcsetpgrp would otherwise stop it.
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU})
    std::signal(signal, SIG_IGN);
  int status = 0;
  for (;;) {
    // WNOHANG, because the same loop has to look for commands; WUNTRACED reports a stopped program
    // as well as an ended one.
    const pid_t changed = ::waitpid(program, &status, WNOHANG | WUNTRACED);
    if (changed == program && !WIFSTOPPED(status)) break;
    if (changed == program) ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    pollfd commands{4, POLLIN, 0};
    char command = 0;
    if (::poll(&commands, 1, 10) > 0 && ::read(4, &command, 1) == 1 && command == 'f') {
      ::tcsetpgrp(STDIN_FILENO, program);
      ::kill(-program, SIGCONT);
    }
  }
  if (WIFSIGNALED(status)) {
    // The shell dies of the program's own signal, so that reap sees the same end as without job
    // control.
    std::signal(WTERMSIG(status), SIG_DFL);
    ::kill(::getpid(), WTERMSIG(status));
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

}  // namespace

void PtySession::start() {
  // A pipe that is not made keeps -1, by which the code after the fork passes it over.
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  int pidPipe[2] = {-1, -1};
  int commandPipe[2] = {-1, -1};
  if (!options_.outputToTerminal) check(::pipe2(outPipe, O_CLOEXEC) == 0, "pipe2");
  check(::pipe2(errPipe, O_CLOEXEC) == 0, "pipe2");
  if (options_.jobControl) {
    check(::pipe2(pidPipe, O_CLOEXEC) == 0, "pipe2");
    check(::pipe2(commandPipe, O_CLOEXEC) == 0, "pipe2");
  }

  // Everything the child needs, made before the fork.
  const std::string directory = directory_.string();
  // enrolvex is called by its name, as from a shell's path.
  const std::string path = options_.program.empty() ? ENROLVEX_BINARY : options_.program;
  std::vector<std::string> command = {options_.program.empty() ? "enrolvex" : path};
  command.insert(command.end(), options_.arguments.begin(), options_.arguments.end());
  // These pointers lead into the strings of command, which must stay unchanged until execve.
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  std::vector<std::string> settings = {std::string("LANG=") + options_.locale, "PATH=/usr/bin:/bin",
                                       "HOME=" + directory,
                                       "XDG_STATE_HOME=" + stateHome_.string()};
  if (options_.term != nullptr) settings.push_back(std::string("TERM=") + options_.term);
  if (options_.localePath != nullptr)
    settings.push_back(std::string("LOCPATH=") + options_.localePath);
  for (const std::string& setting : options_.environment) {
    // A setting replaces an earlier one of the same name. One without "=" only removes it: "TERM"
    // runs the program with no TERM at all.
    const std::string name = setting.substr(0, setting.find('='));
    std::erase_if(settings, [&](const std::string& s) { return s.starts_with(name + "="); });
    if (setting.find('=') != std::string::npos) settings.push_back(setting);
  }
  std::vector<char*> environment;
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);

  child_ = ::fork();
  check(child_ >= 0, "fork");
  if (child_ == 0) {
    // A session of its own with the terminal as its controlling terminal,
    // so that Ctrl-C typed on it interrupts the program.
    if (options_.controllingTerminal) {
      ::setsid();
      ::ioctl(slave_, TIOCSCTTY, 0);
    }
    const int input = options_.inputFromTerminal ? slave_ : ::open("/dev/null", O_RDONLY);
    ::dup2(input, STDIN_FILENO);
    ::dup2(options_.outputToTerminal ? slave_ : outPipe[1], STDOUT_FILENO);
    ::dup2(errPipe[1], STDERR_FILENO);
    // runAsShell counts on these numbers: it writes the pid to 3 and reads its commands from 4.
    if (options_.jobControl) {
      ::dup2(pidPipe[1], 3);
      ::dup2(commandPipe[0], 4);
    }
    ::close_range(options_.jobControl ? 5 : 3, ~0U, 0);
    // Done after the dup2 calls, so that 0, 1 and 2 can be closed as well.
    for (const int fd : options_.closedDescriptors) ::close(fd);
    // The flag belongs to the open terminal or pipe end and not to the descriptor, so with output
    // to the terminal every copy of the slave shares it.
    if (options_.nonBlockingOutput) ::fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
    // Every signal at its default, as a shell leaves them.
    for (int signal = 1; signal < NSIG; ++signal)
      if (signal != SIGKILL && signal != SIGSTOP) std::signal(signal, SIG_DFL);
    // The signal mask survives execve, so it is set in both cases and never left as this process
    // has it.
    sigset_t mask;
    if (options_.signalsBlocked) {
      sigfillset(&mask);
    } else {
      sigemptyset(&mask);
    }
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    if (options_.fileSizeLimit != RLIM_INFINITY) {
      // Soft and hard limit alike, so that an unprivileged program cannot raise it again.
      const rlimit limit{options_.fileSizeLimit, options_.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      // So that the write reports the full disk.
      std::signal(SIGXFSZ, options_.fileSizeSignalIgnored ? SIG_IGN : SIG_DFL);
    }
    // Comes before the limit on open files, since writing the id maps opens some, and before
    // chdir, since a directory bound over the working directory is seen only by a chdir made
    // afterwards.
    if (!options_.boundOver.empty()) {
      const std::string failed = testing_support::bindInNamespaceOfItsOwn(options_.boundOver);
      if (!failed.empty()) {
        // Standard error is already the pipe, so the reason shows up in the session's error text.
        [[maybe_unused]] const ssize_t said = ::write(STDERR_FILENO, failed.data(), failed.size());
        ::_exit(127);
      }
    }
    if (options_.openFileLimit != RLIM_INFINITY) {
      const rlimit limit{options_.openFileLimit, options_.openFileLimit};
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    // Removed only after chdir, so that the program starts in a working directory that no longer
    // has a name. rmdir succeeds only if it is empty.
    if (options_.directoryRemoved && ::rmdir(directory.c_str()) != 0) ::_exit(127);
    if (options_.jobControl)
      runAsShell(path.c_str(), arguments.data(), environment.data(), options_.background);
    if (options_.measureMemory) {
      ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
      ::raise(SIGSTOP);
    }
    ::execve(path.c_str(), arguments.data(), environment.data());
    ::_exit(127);
  }
  program_ = child_;
  if (options_.jobControl) {
    ::close(commandPipe[0]);
    shellCommands_ = commandPipe[1];
    ::close(pidPipe[1]);
    // With the parent's write end closed, a child that ends before sending the pid makes this read
    // return 0 bytes and throw, not wait for ever.
    check(::read(pidPipe[0], &program_, sizeof program_) == sizeof program_,
          "read the program's pid");
    ::close(pidPipe[0]);
  }
  // While this process held a write end, the pipe would never come to its end, and waitExit waits
  // for that.
  if (outPipe[1] >= 0) ::close(outPipe[1]);
  ::close(errPipe[1]);
  stdoutPipe_ = outPipe[0];
  stderrPipe_ = errPipe[0];
  if (stdoutPipe_ >= 0) setNonBlocking(stdoutPipe_);
  setNonBlocking(stderrPipe_);

  if (options_.measureMemory) {
    // Stopped before the program: traced from its first instruction on.
    int status = 0;
    // The child stops itself before execve, which leaves time to set the options while it cannot
    // run on.
    check(::waitpid(child_, &status, WUNTRACED | __WALL) == child_ && WIFSTOPPED(status),
          "start the traced program");
    // TRACEEXEC makes the execve a stop that can be told from other traps, TRACEEXIT stops the
    // program at its end while its memory can still be read, and EXITKILL kills it if this process
    // dies.
    const long traceOptions = PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL;
    check(::ptrace(PTRACE_SETOPTIONS, child_, nullptr, traceOptions) == 0, "ptrace");
    ::ptrace(PTRACE_CONT, child_, nullptr, nullptr);
    // An event's number stands above SIGTRAP in the status. If execve fails, a different status
    // arrives here and the start is given up.
    if (::waitpid(child_, &status, __WALL) != child_ ||
        status >> 8 != (SIGTRAP | (PTRACE_EVENT_EXEC << 8)))
      throw std::runtime_error("cannot start " + command[0]);
    ::ptrace(PTRACE_CONT, child_, nullptr, nullptr);
  }
  check(::clock_getcpuclockid(child_, &cpuClock_) == 0, "clock_getcpuclockid");
  started_ = Clock::now();
}

void PtySession::resize(int rows, int columns) {
  // The kernel sends SIGWINCH to the foreground process group when the size changes. The emulated
  // terminal is given the same size, so that what the program draws next lands in the right cells.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  check(::ioctl(master_, TIOCSWINSZ, &size) == 0, "TIOCSWINSZ");
  terminal_.resize(rows, columns);
}

// Bytes written to the slave come out at the master like the program's own, through the same
// output modes: while ONLCR is on, a line feed becomes CR LF.
void PtySession::writeAsOtherProgram(std::string_view bytes) {
  check(::write(slave_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
}

// Closing the master is the hang-up, at which the leader of the terminal's session gets SIGHUP.
// With both at -1, pump and waitExit leave the terminal out from then on.
void PtySession::hangUp() {
  closeFd(master_);
  closeFd(slave_);
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
      pump(10);  // the program is busy: let its output drain meanwhile
      continue;
    }
    check(written > 0, "write to the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Under job control this reaches the program itself and not the shell.
void PtySession::signal(int number) { check(::kill(program_, number) == 0, "kill"); }

pid_t PtySession::foregroundGroup() const { return ::tcgetpgrp(master_); }

void PtySession::foreground() {
  check(shellCommands_ >= 0 && ::write(shellCommands_, "f", 1) == 1, "tell the shell fg");
}

void PtySession::readTerminal(std::string* into) {
  if (master_ < 0) return;
  readAvailable(master_, [this, into](const char* bytes, std::size_t count) {
    // awaitBurst measures the silence after a burst from this time.
    lastOutput_ = Clock::now();
    log_.append(bytes, count);
    if (into != nullptr) into->append(bytes, count);
    terminal_.feed({bytes, count});
    // Taken after the feed, since the answers are to queries in these very bytes. Without the
    // option nothing is sent back.
    const std::string answer = options_.answers ? terminal_.takeReplies() : std::string();
    replies_ += answer;
    [[maybe_unused]] const ssize_t ignored = ::write(master_, answer.data(), answer.size());
  });
}

void PtySession::pump(int waitMilliseconds) {
  // Closed descriptors are left out; when none remains, poll simply waits out the time.
  std::vector<pollfd> fds;
  for (const int fd : {master_, stdoutPipe_, stderrPipe_})
    if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  ::poll(fds.data(), fds.size(), waitMilliseconds);
  readTerminal();
  const auto collect = [](int& fd, std::string& into) {
    // Closing at the pipe's end sets the member to -1, which is how the last loop of waitExit
    // finishes.
    if (fd >= 0 && !readAvailable(fd, [&into](const char* bytes, std::size_t count) {
          into.append(bytes, count);
        }))
      closeFd(fd);
  };
  collect(stdoutPipe_, stdout_);
  collect(stderrPipe_, stderr_);
}

bool PtySession::waitFor(const std::function<bool()>& predicate,
                         std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Takes in what has already arrived, and the predicate is tried before the clock, so even a
  // timeout of 0 gets one true test.
  pump(0);
  while (!predicate()) {
    if (Clock::now() >= deadline) return false;
    pump(20);
  }
  return true;
}

bool PtySession::waitForText(int row, int column, std::string_view text) {
  const int length = static_cast<int>(text.size());  // the texts waited for are ASCII
  return waitFor([&] { return this->text(row, column, length) == text; });
}

// True once the child has ended, with its status in endStatus_. It does not wait. A traced child
// stays stopped at every signal until a call comes here, which passes the signal on and lets it
// continue.
bool PtySession::reap() {
  if (child_ <= 0) return true;
  for (;;) {
    rusage usage{};
    int status = 0;
    if (::wait4(child_, &status, WNOHANG | __WALL, &usage) != child_) return false;
    if (!WIFSTOPPED(status)) {
      // The peak read at the exit stop is kept; ru_maxrss fills in only when there is none.
      if (options_.measureMemory && memory_.peakResidentKb < 0)
        memory_.peakResidentKb = usage.ru_maxrss;
      // The pid may be given to another process from now on, so neither the destructor nor a later
      // call may use it.
      child_ = -1;
      endStatus_ = status;
      return true;
    }
    // A traced program stops at its exit and at each signal.
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      // At the exit stop the address space still exists; once the program is let go, /proc no
      // longer has these figures.
      memory_.peakResidentKb = statusField(child_, "VmHWM:");
      memory_.privateDirtyKb = statusField(child_, "Private_Dirty:", "smaps_rollup");
      memory_.residentByMapping = readResidentByMapping(child_);
      ::ptrace(PTRACE_CONT, child_, nullptr, nullptr);
    } else {
      ::ptrace(PTRACE_CONT, child_, nullptr,
               reinterpret_cast<void*>(static_cast<long>(WSTOPSIG(status))));
    }
  }
}

ExitStatus PtySession::waitExit() {
  // Nothing was started, so there is nothing to wait for.
  if (program_ <= 0) return {};
  const auto deadline = Clock::now() + kTimeout;
  while (!reap()) {
    if (Clock::now() >= deadline) {
      ::kill(child_, SIGKILL);
      throw std::runtime_error("the program did not end within " +
                               std::to_string(kTimeout.count()) + " ms");
    }
    // A traced program stands still from a stop to the next reap, so the wait between two calls is
    // kept short.
    pump(options_.measureMemory ? 1 : 20);
  }

  if (master_ >= 0) {  // not hung up
    // Whatever the program wrote is still on its way out of the terminal:
    // read up to the mark written after it, and leave the mark out.
    std::string rest;
    // This process holds the slave open, so the master never reports an end. The terminal keeps
    // the order of writes, so once the mark arrives, all that came before it has been read.
    [[maybe_unused]] const ssize_t marked = ::write(slave_, kEndMark.data(), kEndMark.size());
    const auto markDeadline = Clock::now() + kTimeout;
    while (!rest.ends_with(kEndMark)) {
      if (Clock::now() >= markDeadline)
        throw std::runtime_error("the terminal's output did not drain");
      pollfd fd{master_, POLLIN, 0};
      ::poll(&fd, 1, 20);
      // Does not go through readTerminal: the program is no longer there to be answered, and the
      // mark must stay out of the log and the screen.
      readAvailable(master_,
                    [&rest](const char* bytes, std::size_t count) { rest.append(bytes, count); });
    }
    rest.resize(rest.size() - kEndMark.size());
    log_ += rest;
    terminal_.feed(rest);
  }
  while (stdoutPipe_ >= 0 || stderrPipe_ >= 0) pump(20);  // to their ends

  if (WIFSIGNALED(endStatus_)) return ExitStatus::killedBy(WTERMSIG(endStatus_));
  return ExitStatus::exited(WEXITSTATUS(endStatus_));
}

// A program that writes more than the terminal or a pipe holds blocks here, as nothing is read. At
// the timeout the result is empty and the child is left as it is.
std::optional<ExitStatus> PtySession::waitExitWithoutReading(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!reap()) {
    if (Clock::now() >= deadline) return std::nullopt;
    ::usleep(5000);
  }
  if (WIFSIGNALED(endStatus_)) return ExitStatus::killedBy(WTERMSIG(endStatus_));
  return ExitStatus::exited(WEXITSTATUS(endStatus_));
}

Burst PtySession::awaitBurst(Clock::time_point since, Clock::duration within) {
  Burst burst;
  Clock::time_point first{};
  while (child_ > 0 || !burst.bytes.empty()) {
    const Clock::time_point now = Clock::now();
    // The deadline moves with the output: since + within while nothing has come, then kQuiet after
    // the latest read, so a burst that has begun ends only in silence.
    const Clock::time_point until = burst.bytes.empty() ? since + within : lastOutput_ + kQuiet;
    if (now >= until) break;
    // Short waits, so that a traced program's stops are seen to.
    pollfd output{master_, POLLIN, 0};
    if (::poll(&output, 1, std::min(toMilliseconds(until - now), 5)) > 0) {
      const bool wasEmpty = burst.bytes.empty();
      readTerminal(&burst.bytes);
      if (wasEmpty && !burst.bytes.empty()) first = lastOutput_;
    } else if (options_.measureMemory && reap()) {
      break;
    }
  }
  if (!burst.bytes.empty())
    burst.toFirstByte = first - since, burst.toLastByte = lastOutput_ - since;
  return burst;
}

Burst PtySession::sendKey(std::string_view key) {
  // Taken before the write, so that the times of the burst include the sending.
  const Clock::time_point sent = Clock::now();
  send(key);
  return awaitBurst(sent, std::chrono::milliseconds(500));
}

void PtySession::awaitRawMode() {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
  termios modes{};
  // On Linux the master reports the modes of the slave. The wait ends when ICANON is cleared, or
  // after 5 seconds without an error.
  while (Clock::now() < until && ::tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ICANON) != 0)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  // Reads off what is drawn on entering the mode, so that it is not counted in the burst of the
  // first key.
  awaitBurst(Clock::now(), kQuiet);
}

Idle PtySession::idle(Clock::duration duration) {
  // Both counters run from the program's start, so the result is the difference between two
  // readings.
  const double cpuBefore = cpuSeconds();
  const long switchesBefore = voluntarySwitches();
  const Clock::time_point until = Clock::now() + duration;
  std::string output;
  while (Clock::now() < until) {
    pollfd fd{master_, POLLIN, 0};
    // poll sleeps for all the time that is left and wakes early only for the terminal.
    if (::poll(&fd, 1, toMilliseconds(until - Clock::now())) > 0) readTerminal(&output);
  }
  return Idle{cpuSeconds() - cpuBefore, voluntarySwitches() - switchesBefore, output.size()};
}

double PtySession::cpuSeconds() const {
  timespec used{};
  ::clock_gettime(cpuClock_, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// A process that blocks gives up the processor of its own accord, so the growth of this count
// shows how often an idle program woke.
long PtySession::voluntarySwitches() const {
  return statusField(child_, "voluntary_ctxt_switches:");
}

// Asked of the slave, which this process keeps open, so it also works after the program has ended,
// though not after hangUp.
termios PtySession::modesNow() const {
  termios modes{};
  check(::tcgetattr(slave_, &modes) == 0, "tcgetattr");
  return modes;
}

}  // namespace pty_testing
