#include "console/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <string_view>

namespace console {
namespace {

// What the signal handlers need; set before they are installed.
termios gOriginalModes;
termios gRawModes;
volatile sig_atomic_t gOwned = 0;    // the terminal is in our modes
volatile sig_atomic_t gChanged = 0;  // resized or continued since the last look
volatile sig_atomic_t gLinuxConsole = 0;
int gWakePipe[2] = {-1, -1};

// Colours reset, autowrap on, cursor shown: the modes the program found.
constexpr std::string_view kGiveBack = "\x1b[0m\x1b[?7h\x1b[?25h";
// The Linux console's own bell pitch and length again.
constexpr std::string_view kDefaultBell = "\x1b[10]\x1b[11]";
// Below the grid on any terminal: the cursor row is clamped to the last.
constexpr std::string_view kToBottom = "\x1b[0m\x1b[999;1H\r\n";

void writeAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void show(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }

// Async-signal-safe: only write() and tcsetattr().
void giveBackModes() noexcept {
  writeAll(STDOUT_FILENO, kGiveBack);
  if (gLinuxConsole) writeAll(STDOUT_FILENO, kDefaultBell);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gOriginalModes);
}

void wake() noexcept {
  gChanged = 1;
  if (gWakePipe[1] >= 0) {
    [[maybe_unused]] const ssize_t ignored = ::write(gWakePipe[1], "!", 1);
  }
}

std::string_view endingFor(int signal) {
  switch (signal) {
    case SIGINT: return "enrolvex: interrupted; no application file was written.\n";
    case SIGTERM: return "enrolvex: terminated; no application file was written.\n";
    case SIGHUP: return "enrolvex: the terminal hung up; no application file was written.\n";
    case SIGQUIT: return "enrolvex: quit; no application file was written.\n";
    default: return "enrolvex: internal error; no application file was written.\n";
  }
}

// Interrupts and crashes: give the terminal back, say so, and let the
// signal take its course (it is delivered again once the handler returns).
void onFatalSignal(int signal) {
  if (gOwned) {
    gOwned = 0;
    writeAll(STDOUT_FILENO, kToBottom);
    giveBackModes();
  }
  writeAll(STDERR_FILENO, endingFor(signal));
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void install(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void onContinue(int) {
  const int savedErrno = errno;
  if (gOwned) {
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gRawModes);
    wake();
  }
  errno = savedErrno;
}

// Ctrl-Z: the shell gets its terminal back, cursor shown below the grid,
// while we are stopped.
void onStop(int) {
  const int savedErrno = errno;
  if (gOwned) {
    writeAll(STDOUT_FILENO, kToBottom);
    giveBackModes();
  }
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  // Continued, or never stopped at all: a process group without a shell to
  // resume it ignores the stop. Either way the terminal is ours again.
  install(SIGTSTP, onStop);
  onContinue(SIGCONT);
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  wake();
  errno = savedErrno;
}

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,
                                 SIGFPE, SIGILL,  SIGABRT, SIGTRAP, SIGSYS};

TerminalSize currentSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return {kMinimumRows, kMinimumColumns};  // no size known: assume the classic terminal
  return {size.ws_row, size.ws_col};
}

// A virtual terminal of the Linux console (character major 4, minors 1 to
// 63), told by the device alone, without asking the terminal anything.
bool isLinuxConsole() {
  struct stat status {};
  return ::fstat(STDOUT_FILENO, &status) == 0 && S_ISCHR(status.st_mode) &&
         major(status.st_rdev) == 4 && minor(status.st_rdev) >= 1 && minor(status.st_rdev) < 64;
}

}  // namespace

Encoding localeEncoding() {
  const std::string_view codeset = ::nl_langinfo(CODESET);
  return codeset == "CP437" || codeset == "IBM437" ? Encoding::Cp437 : Encoding::Utf8;
}

std::string enlargeMessage(TerminalSize size) {
  const std::string text = "Please enlarge the terminal to at least 80x24 (it is " +
                           std::to_string(size.columns) + "x" + std::to_string(size.rows) + ")";
  const int row = (size.rows + 1) / 2;
  const int column = std::max(1, (size.columns - static_cast<int>(text.size())) / 2 + 1);
  return "\x1b[0m\x1b[H\x1b[2J\x1b[?25l\x1b[" + std::to_string(row) + ";" + std::to_string(column) +
         "H" + text;
}

std::string linuxConsoleTone(int hertz, double ticks) {
  const long milliseconds = std::lround(ticks * 1000.0 / 18.2);
  return "\x1b[10;" + std::to_string(hertz) + "]\x1b[11;" + std::to_string(milliseconds) + "]\a";
}

Terminal::Terminal(Encoding encoding)
    : renderer_(encoding),
      decoder_(encoding),
      size_(currentSize()),
      linuxConsole_(isLinuxConsole()) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    throw TerminalError("standard input and output must be a terminal");
  if (::tcgetattr(STDIN_FILENO, &gOriginalModes) != 0)
    throw TerminalError(std::string("cannot read the terminal's modes: ") + std::strerror(errno));
  if (::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw TerminalError(std::string("cannot create a pipe: ") + std::strerror(errno));
  gLinuxConsole = linuxConsole_ ? 1 : 0;
  renderer_.setVisibleRows(std::min(size_.rows, kRows));

  // Raw input, but Ctrl-C and Ctrl-Z stay the terminal's signals; the quit
  // character (Ctrl-\) is code 28, a key like any other.
  gRawModes = gOriginalModes;
  gRawModes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON | IXOFF);
  gRawModes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  gRawModes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  gRawModes.c_cflag = (gRawModes.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  gRawModes.c_cc[VQUIT] = _POSIX_VDISABLE;
  gRawModes.c_cc[VMIN] = 1;
  gRawModes.c_cc[VTIME] = 0;

  for (const int signal : kFatalSignals) install(signal, onFatalSignal);
  install(SIGTSTP, onStop);
  install(SIGCONT, onContinue, SA_RESTART);
  install(SIGWINCH, onResize, SA_RESTART);
  install(SIGPIPE, SIG_IGN);
  gOwned = 1;
  if (::tcsetattr(STDIN_FILENO, TCSADRAIN, &gRawModes) != 0) {
    gOwned = 0;
    throw TerminalError(std::string("cannot set the terminal's modes: ") + std::strerror(errno));
  }
}

Terminal::~Terminal() {
  if (gOwned) {
    gOwned = 0;
    writeAll(STDOUT_FILENO, kToBottom);
    giveBackModes();
  }
}

void Terminal::finish(const Screen& screen, int cursorRow) {
  if (size_.fits()) show(renderer_.frame(screen));
  gOwned = 0;
  show("\x1b[" + std::to_string(size_.fits() ? cursorRow : size_.rows) + ";1H");
  giveBackModes();
}

void Terminal::takeInSignals() {
  if (!gChanged) return;
  gChanged = 0;
  char drained[64];
  while (::read(gWakePipe[0], drained, sizeof drained) > 0) {
  }
  size_ = currentSize();
  renderer_.setVisibleRows(std::min(size_.rows, kRows));
  renderer_.invalidate();  // resized or resumed: what the terminal shows is unknown
}

void Terminal::readAvailable() {
  char buffer[4096];
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return;
  const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {
    std::raise(SIGHUP);  // the terminal is gone: end as on a hangup
    return;
  }
  decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)),
                std::chrono::steady_clock::now());
}

KeyText Terminal::pollKey() {
  takeInSignals();
  // While the terminal is too small, typed keys wait in it, in order.
  if (!size_.fits()) return {};
  if (!decoder_.hasKey()) readAvailable();
  if (!decoder_.hasKey()) decoder_.expire(std::chrono::steady_clock::now());
  return decoder_.next();
}

void Terminal::waitForKey(const Screen& screen) {
  takeInSignals();
  int timeout = -1;
  if (size_.fits()) {
    show(renderer_.frame(screen));
    if (const auto deadline = decoder_.deadline()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(
          *deadline - std::chrono::steady_clock::now());
      timeout = static_cast<int>(std::max<long>(0, left.count()));
    }
  } else {
    show(enlargeMessage(size_));
    renderer_.invalidate();
  }
  // Too small: only a hangup (always reported) or a resize ends the wait.
  pollfd fds[2] = {{STDIN_FILENO, static_cast<short>(size_.fits() ? POLLIN : 0), 0},
                   {gWakePipe[0], POLLIN, 0}};
  if (::poll(fds, 2, timeout) > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) &&
      !(fds[0].revents & POLLIN))
    std::raise(SIGHUP);
}

void Terminal::tone(int hertz, double ticks) {
  show(linuxConsole_ ? linuxConsoleTone(hertz, ticks) : "\a");
}

void Terminal::holdInterrupts() {
  sigset_t interrupts;
  sigemptyset(&interrupts);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP})
    sigaddset(&interrupts, signal);
  sigprocmask(SIG_BLOCK, &interrupts, nullptr);
}

}  // namespace console
