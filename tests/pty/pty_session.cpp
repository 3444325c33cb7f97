/*
 * Runs enrolvex on a pseudo-terminal and plays the terminal's side. The constructor makes the
 * directories, the terminal and a libvterm screen; start() forks the program, directly or below a
 * small shell. send() writes keys to the master end, and pump() hands what comes back to feed(),
 * which logs it and moves libvterm on, whose callbacks keep the cursor and the replies. The screen
 * changes just while output is being read, so a test waits with waitFor() or waitExit() before it
 * looks at cells. dumpTerminal() and goldenOnTerminal() put screen and golden file into one text
 * layout for comparison.
 */
#include "pty/pty_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

#include "console/cp437.h"

namespace pty_testing {

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ExitStatus.
void PrintTo(const ExitStatus& status, std::ostream* out) {
  // The signal decides, since killedBy() leaves the code at -1: killedBy(9) prints as signal 9,
  // exited(2) as status 2.
  if (status.signal != 0) {
    *out << "killed by signal " << status.signal << " (" << ::strsignal(status.signal) << ")";
  } else {
    *out << "exit status " << status.code;
  }
}

namespace {

// The rows a golden screen and the terminal have in common.
constexpr int kTerminalRows = 24;
constexpr int kColumns = 80;

// Written to the terminal by the test itself once the program has ended:
// when it comes back out, everything the program wrote has come out before it.
constexpr std::string_view kEndMark = "<enrolvex ended>";

// Takes the reason from errno, so it has to follow the failing call with nothing in between that
// could change errno.
void check(bool ok, const char* what) {
  if (!ok) throw std::system_error(errno, std::generic_category(), what);
}

// libvterm numbers the eight colours as ECMA-48 does (1 red, 4 blue), the PC
// the other way round; the swap is its own inverse.
constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The default is a flag beside the colour's type, so it is tested first; later it could pass for
// an ordinary colour.
int pcColour(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return kDefaultColour;
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return kOtherColour;
  // Bit 8 is the bright half and stays, the low three bits are mapped: libvterm's 9, bright red,
  // gives 8 | 4 = 12, and its 4, blue, gives 1.
  return (colour.indexed.idx & 8) | kPcColour[colour.indexed.idx & 7];
}

// One character per cell keeps the colour blocks aligned with the glyphs: 11 gives "b".
char colourDigit(int colour) {
  if (colour >= 0 && colour < 16) return "0123456789abcdef"[colour];
  return colour == kDefaultColour ? '-' : '*';
}

// Reads what is there without waiting; false once the other end has closed.
bool readAvailable(int fd, const std::function<void(const char*, std::size_t)>& take) {
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      take(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      // EAGAIN means nothing more for now; a count of 0 or any other error counts as closed. The
      // descriptor must be non-blocking, or the loop would wait in read() instead of getting here.
      return count < 0 && errno == EAGAIN;
    }
  }
}

void setNonBlocking(int fd) { check(::fcntl(fd, F_SETFL, O_NONBLOCK) == 0, "fcntl"); }

// Takes the descriptor by reference and leaves -1 in it, so closing twice does no harm and other
// methods can test for a closed end.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A newline at the very end adds no empty last line, so the count in goldenOnTerminal() is the
// same with or without it.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// A friend of PtySession: libvterm calls these plain functions from within feed(), and the user
// pointer leads back to the session.
struct TerminalCallbacks {
  static PtySession& session(void* user) { return *static_cast<PtySession*>(user); }

  // libvterm counts rows and columns from 0, Position from 1: its (0, 0) is kept as {1, 1}.
  static int moveCursor(VTermPos pos, VTermPos, int, void* user) {
    session(user).cursor_ = {pos.row + 1, pos.col + 1};
    return 1;
  }
  static int setProperty(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) session(user).cursorVisible_ = value->boolean != 0;
    return 1;
  }
  // A real terminal answers queries; the program should never make any.
  static void reply(const char* bytes, std::size_t count, void* user) {
    // Kept for the test to examine, then written to the master end, where the program reads it
    // like typed keys.
    session(user).replies_.append(bytes, count);
    [[maybe_unused]] const ssize_t ignored = ::write(session(user).master_, bytes, count);
  }

  // libvterm keeps the pointer to this table, not a copy, so the table needs static storage.
  static constexpr VTermScreenCallbacks kScreen{
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = moveCursor,
      .settermprop = setProperty,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
};

PtySession::PtySession(Options options) : options_(std::move(options)) {
  // A directory given by the caller is used as it is and stays; one made here goes into owned_,
  // which the destructor removes. mkdtemp() fills in the X's in place, so the pattern is read
  // after the call.
  const auto fresh = [this](const std::filesystem::path& given) {
    if (!given.empty()) return given;
    char pattern[] = "/tmp/enrolvex-pty-XXXXXX";
    check(::mkdtemp(pattern) != nullptr, "mkdtemp");
    return owned_.emplace_back(pattern);
  };
  directory_ = fresh(options_.directory);
  stateHome_ = fresh(options_.stateHome);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options_.rows);
  size.ws_col = static_cast<unsigned short>(options_.columns);
  check(::openpty(&master_, &slave_, nullptr, nullptr, &size) == 0, "openpty");
  // Close-on-exec keeps these two out of the program; the copies start() makes with dup2() do not
  // carry the flag.
  check(::fcntl(master_, F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(slave_, F_SETFD, FD_CLOEXEC) == 0,
        "fcntl");
  // Just the master end: the slave end stays blocking, as a program expects of its terminal.
  setNonBlocking(master_);

  // The modes a shell leaves a terminal in: cooked, echoing, with signals.
  termios modes{};
  check(::tcgetattr(slave_, &modes) == 0, "tcgetattr");
  modes.c_iflag |= ICRNL | IXON;
  modes.c_oflag |= OPOST | ONLCR;
  modes.c_lflag |= ECHO | ECHOE | ICANON | ISIG | IEXTEN;
  check(::tcsetattr(slave_, TCSANOW, &modes) == 0, "tcsetattr");
  // Read back rather than copied, because tcsetattr() reports success even when it could make just
  // some of the changes.
  check(::tcgetattr(slave_, &modesBefore_) == 0, "tcgetattr");

  vterm_ = vterm_new(options_.rows, options_.columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &TerminalCallbacks::reply, this);
  screen_ = vterm_obtain_screen(vterm_);
  // Were the program to use the alternate screen, its last screen would vanish at the end.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &TerminalCallbacks::kScreen, this);
  // libvterm wants a reset before the screen is used; with the callbacks already set, what the
  // reset reports reaches the session.
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  // Above 0 means started and not yet reaped, so a test that stops early leaves no zombie of this
  // child behind.
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  closeFd(master_);
  closeFd(slave_);
  closeFd(stdoutPipe_);
  closeFd(stderrPipe_);
  closeFd(shellCommands_);
  vterm_free(vterm_);
  // Errors are ignored since a directory may be gone already, as with directoryRemoved.
  std::error_code ignored;
  for (const auto& made : owned_) std::filesystem::remove_all(made, ignored);
}

namespace {

// Under job control the program runs in a process group of its own, in the
// terminal's foreground, with this process as the shell that waits for it:
// it takes the terminal back when the program stops and gives it to the
// program again on "f" (fg) from the commands on descriptor 4.
[[noreturn]] void runAsShell(const char* path, char* const arguments[], char* const environment[],
                             bool background) {
  // Holds the program back before execve() until its process group is set and, unless in the
  // background, owns the terminal; otherwise its first read could stop it with SIGTTIN.
  int ready[2];
  if (::pipe(ready) != 0) ::_exit(127);
  const pid_t program = ::fork();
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
  // Descriptor 3 leads to start(), which needs the pid because its own child is this shell.
  [[maybe_unused]] const ssize_t sent = ::write(3, &program, sizeof program);
  // Ignored only after the fork, since ignored signals stay ignored across execve(). Ignoring
  // SIGTTOU lets the shell call tcsetpgrp() while it is itself in the background.
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU})
    std::signal(signal, SIG_IGN);
  int status = 0;
  for (;;) {
    const pid_t changed = ::waitpid(program, &status, WNOHANG | WUNTRACED);
    // WUNTRACED reports stops too; a change that is not a stop is the end.
    if (changed == program && !WIFSTOPPED(status)) break;
    if (changed == program) ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    // The wait of 10 ms for a command also paces the loop, as waitpid() returns at once.
    pollfd commands{4, POLLIN, 0};
    char command = 0;
    if (::poll(&commands, 1, 10) > 0 && ::read(4, &command, 1) == 1 && command == 'f') {
      ::tcsetpgrp(STDIN_FILENO, program);
      ::kill(-program, SIGCONT);
    }
  }
  // The shell ends the way the program did, so waitExit() sees the same status with or without job
  // control. The signal may be among those ignored above, hence the default first.
  if (WIFSIGNALED(status)) {
    std::signal(WTERMSIG(status), SIG_DFL);
    ::kill(::getpid(), WTERMSIG(status));
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

}  // namespace

void PtySession::start() {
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
  char name[] = "enrolvex";
  char term[] = "TERM=xterm-256color";
  std::string lang = std::string("LANG=") + options_.locale;
  std::string localePath =
      std::string("LOCPATH=") + (options_.localePath ? options_.localePath : "");
  std::vector<std::string> words = options_.arguments;
  // These are pointers into name and words, so neither may change or go away before the fork; the
  // null ends the list for execve().
  std::vector<char*> arguments = {name};
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  std::string stateHome = "XDG_STATE_HOME=" + stateHome_.string();
  std::vector<std::string> more = options_.environment;
  // This is the whole environment: nothing of the test's own gets through, which keeps runs
  // independent of the machine's settings.
  std::vector<char*> environment = {term, lang.data(), stateHome.data()};
  if (options_.localePath) environment.push_back(localePath.data());
  for (std::string& entry : more) environment.push_back(entry.data());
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
    // runAsShell() has the numbers 3 and 4 built in, and close_range() below starts above them.
    if (options_.jobControl) {
      ::dup2(pidPipe[1], 3);
      ::dup2(commandPipe[0], 4);
    }
    ::close_range(options_.jobControl ? 5 : 3, ~0U, 0);
    // Status flags belong to the open file, not the descriptor, so on a terminal this also reaches
    // the standard input that shares it.
    if (options_.nonBlockingOutput) ::fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
    // Every signal at its default, as a shell leaves them.
    for (int signal = 1; signal < NSIG; ++signal)
      if (signal != SIGKILL && signal != SIGSTOP) std::signal(signal, SIG_DFL);
    sigset_t mask;
    // The mask survives execve(), so the program starts with it.
    if (options_.signalsBlocked) {
      sigfillset(&mask);
    } else {
      sigemptyset(&mask);
    }
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    if (options_.fileSizeLimit != RLIM_INFINITY) {
      const rlimit limit{options_.fileSizeLimit, options_.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      // So that the write reports the full disk.
      std::signal(SIGXFSZ, options_.fileSizeSignalIgnored ? SIG_IGN : SIG_DFL);
    }
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    // After chdir(), so the program runs in a directory that no longer has a name. rmdir() needs
    // it empty.
    if (options_.directoryRemoved && ::rmdir(directory.c_str()) != 0) ::_exit(127);
    if (options_.jobControl)
      runAsShell(ENROLVEX_BINARY, arguments.data(), environment.data(), options_.background);
    ::execve(ENROLVEX_BINARY, arguments.data(), environment.data());
    ::_exit(127);
  }
  program_ = child_;
  if (options_.jobControl) {
    ::close(commandPipe[0]);
    shellCommands_ = commandPipe[1];
    ::close(pidPipe[1]);
    // Blocks until the shell has sent the pid, so signal() and programPid() mean the program and
    // not the shell once start() returns.
    check(::read(pidPipe[0], &program_, sizeof program_) == sizeof program_,
          "read the program's pid");
    ::close(pidPipe[0]);
  }
  // With a write end left open here the pipes would never reach their end, and waitExit() would
  // loop forever.
  if (outPipe[1] >= 0) ::close(outPipe[1]);
  ::close(errPipe[1]);
  stdoutPipe_ = outPipe[0];
  stderrPipe_ = errPipe[0];
  if (stdoutPipe_ >= 0) setNonBlocking(stdoutPipe_);
  setNonBlocking(stderrPipe_);
}

void PtySession::resize(int rows, int columns) {
  // Kept in step with the terminal, since text() cuts at options_.columns.
  options_.rows = rows;
  options_.columns = columns;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  check(::ioctl(master_, TIOCSWINSZ, &size) == 0, "TIOCSWINSZ");
  vterm_set_size(vterm_, rows, columns);
}

void PtySession::writeAsOtherProgram(std::string_view bytes) {
  // Goes in at the slave end, so it comes out of the master like the program's output and lands in
  // the log and on the screen.
  check(::write(slave_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
}

void PtySession::hangUp() {
  closeFd(master_);
  closeFd(slave_);
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    // The master end is non-blocking. A program stuck writing to a full terminal reads no keys, so
    // waiting here without pumping could leave both sides stuck.
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
      pump(10);  // the program is busy: let its output drain meanwhile
      continue;
    }
    check(written > 0, "write to the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtySession::signal(int number) { check(::kill(program_, number) == 0, "kill"); }

pid_t PtySession::foregroundGroup() const { return ::tcgetpgrp(master_); }

void PtySession::foreground() {
  check(shellCommands_ >= 0 && ::write(shellCommands_, "f", 1) == 1, "tell the shell fg");
}

void PtySession::feed(const char* bytes, std::size_t count) {
  log_.append(bytes, count);
  vterm_input_write(vterm_, bytes, count);
}

void PtySession::pump(int waitMilliseconds) {
  // After hangUp() master_ is -1, which poll() skips, and the read below then fails without harm.
  std::vector<pollfd> fds{{master_, POLLIN, 0}};
  for (const int fd : {stdoutPipe_, stderrPipe_})
    if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  ::poll(fds.data(), fds.size(), waitMilliseconds);
  readAvailable(master_, [this](const char* bytes, std::size_t count) { feed(bytes, count); });
  // At its end a pipe is closed and its member set to -1, which is what the last loop of
  // waitExit() watches.
  const auto collect = [](int& fd, std::string& into) {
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
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Takes in what has already arrived, so the predicate is tried on a current screen even with a
  // timeout of 0.
  pump(0);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pump(20);
  }
  return true;
}

bool PtySession::waitForText(int row, int column, std::string_view text) {
  const int length = static_cast<int>(text.size());  // the texts waited for are ASCII
  return waitFor([&] { return this->text(row, column, length) == text; });
}

ExitStatus PtySession::waitExit() {
  // Not started or already reaped: the result is code -1 with signal 0, which equals no status of
  // a real exit.
  if (child_ <= 0) return {};
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  // Pumps while it waits, because a program blocked on a full terminal or pipe could not end.
  while (::waitpid(child_, &status, WNOHANG) != child_) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ADD_FAILURE() << "the program did not end within " << kTimeout.count() << " ms";
      ::kill(child_, SIGKILL);
      ::waitpid(child_, &status, 0);
      break;
    }
    pump(20);
  }
  // The pid is free for reuse once reaped, so the destructor must not signal it.
  child_ = -1;

  if (master_ >= 0) {  // not hung up
    // Whatever the program wrote is still on its way out of the terminal:
    // read up to the mark written after it, and leave the mark out.
    std::string rest;
    [[maybe_unused]] const ssize_t marked = ::write(slave_, kEndMark.data(), kEndMark.size());
    const auto markDeadline = std::chrono::steady_clock::now() + kTimeout;
    // Collected apart from feed(), so that the mark reaches neither log nor screen; testing the
    // whole text finds it even when two reads split it.
    while (!rest.ends_with(kEndMark)) {
      if (std::chrono::steady_clock::now() >= markDeadline) {
        ADD_FAILURE() << "the terminal's output did not drain";
        break;
      }
      pollfd fd{master_, POLLIN, 0};
      ::poll(&fd, 1, 20);
      readAvailable(master_,
                    [&rest](const char* bytes, std::size_t count) { rest.append(bytes, count); });
    }
    if (rest.ends_with(kEndMark)) rest.resize(rest.size() - kEndMark.size());
    feed(rest.data(), rest.size());
  }
  while (stdoutPipe_ >= 0 || stderrPipe_ >= 0) pump(20);  // to their ends

  if (WIFSIGNALED(status)) return ExitStatus::killedBy(WTERMSIG(status));
  return ExitStatus::exited(WEXITSTATUS(status));
}

std::optional<ExitStatus> PtySession::waitExitWithoutReading(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (::waitpid(child_, &status, WNOHANG) != child_) {
    // child_ stays set, so waitExit() or the destructor can still deal with the program.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    ::usleep(5000);
  }
  child_ = -1;
  if (WIFSIGNALED(status)) return ExitStatus::killedBy(WTERMSIG(status));
  return ExitStatus::exited(WEXITSTATUS(status));
}

// Takes places counted from 1 and hands libvterm ones counted from 0.
Cell PtySession::cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  const VTermScreenCellAttrs& a = cell.attrs;
  const bool plain =
      !a.bold && !a.underline && !a.italic && !a.blink && !a.reverse && !a.strike && !a.font;
  return {cell.chars[0] == 0 ? U' ' : cell.chars[0], pcColour(cell.fg, true),
          pcColour(cell.bg, false), plain};
}

std::string PtySession::text(int row, int column, int length) const {
  std::string out;
  // Cuts at the right edge: from column 78 of 80, a length of 5 gives three characters.
  for (int at = column; at < column + length && at <= options_.columns; ++at)
    cp437::appendUtf8(out, cell(row, at).codepoint);
  return out;
}

termios PtySession::modesNow() const {
  termios modes{};
  check(::tcgetattr(slave_, &modes) == 0, "tcgetattr");
  return modes;
}

std::string dumpRows(const PtySession& session, int lastRow) {
  std::string out = "glyphs\n";
  for (int row = 1; row <= lastRow; ++row) {
    out += session.text(row, 1, kColumns);
    out += '\n';
  }
  // The member pointer picks fg or bg, so both blocks share one layout.
  const auto colourBlock = [&](const char* title, int Cell::*part) {
    out += title;
    for (int row = 1; row <= lastRow; ++row) {
      for (int column = 1; column <= kColumns; ++column)
        out += colourDigit(session.cell(row, column).*part);
      out += '\n';
    }
  };
  colourBlock("foreground\n", &Cell::fg);
  colourBlock("background\n", &Cell::bg);
  return out;
}

std::string dumpTerminal(const PtySession& session) {
  std::string out = dumpRows(session, kTerminalRows);
  if (session.cursorVisible()) {
    out += "cursor " + std::to_string(session.cursor().row) + " " +
           std::to_string(session.cursor().column) + " shown\n";
  } else {
    out += "cursor hidden\n";
  }
  return out;
}

std::string goldenOnTerminal(const std::string& name) {
  const std::string path = std::string(ENROLVEX_GOLDEN_DIR) + "/" + name + ".screen";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "no golden screen " << path;
    return {};
  }
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::vector<std::string> lines = linesOf(bytes.str());
  constexpr int kModelRows = 25;
  constexpr std::size_t kBlock = kModelRows + 1;  // a title line and the rows
  // Three blocks of 26 lines and the cursor line make 79; any other count would put the indexes
  // below on wrong lines.
  if (lines.size() != 3 * kBlock + 1) {
    ADD_FAILURE() << path << " is not a golden screen";
    return {};
  }
  std::string out;
  for (std::size_t block = 0; block < 3; ++block) {
    out += lines[block * kBlock] + "\n";
    for (int row = 1; row <= kTerminalRows; ++row) out += lines[block * kBlock + row] + "\n";
  }
  const char kBlankCell[] = {' ', '7', '0'};  // a blank in light grey on black
  for (std::size_t block = 0; block < 3; ++block)
    EXPECT_EQ(lines[block * kBlock + kModelRows], std::string(kColumns, kBlankCell[block]))
        << "row 25 of " << lines[block * kBlock] << " in " << path
        << " is not a blank row in 7 on 0";

  std::istringstream cursor(lines.back());
  std::string word, visibility;
  int row = 0, column = 0;
  // On "cursor hidden" reading the number fails and visibility stays empty, which leads to the
  // hidden case below.
  cursor >> word >> row >> column >> visibility;
  if (visibility == "shown") {
    // Past the end of its row the cursor stands in column 80 of the terminal.
    out += "cursor " + std::to_string(row) + " " + std::to_string(std::min(column, kColumns)) +
           " shown\n";
  } else {
    out += "cursor hidden\n";
  }
  return out;
}

}  // namespace pty_testing
