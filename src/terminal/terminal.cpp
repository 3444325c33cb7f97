#include "terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>
#include <vector>

#include "process/endings.h"
#include "terminal/probe.h"

namespace terminal {
namespace {

// What the signal handlers need; set before they are installed.
termios gOriginalModes;
termios gRawModes;
volatile sig_atomic_t gOwned = 0;    // the terminal is in our modes
volatile sig_atomic_t gChanged = 0;  // resized or continued since the last look
volatile sig_atomic_t gReclaim = 0;  // continued: the terminal is to be put in our modes again
volatile sig_atomic_t gLinuxConsole = 0;
// Written by a signal to wake the wait for a key: one descriptor, not a
// pipe's two, so that few are held while the application file is written.
int gWake = -1;

// Colours reset, autowrap on, cursor shown: the modes the program found.
constexpr std::string_view kGiveBack = "\x1b[0m\x1b[?7h\x1b[?25h";
// The Linux console's own bell pitch and length again.
constexpr std::string_view kDefaultBell = "\x1b[10]\x1b[11]";
// The terminal's own character set and cursor shape, from its description.
char gOwnLook[kLongestOwnLook];
std::size_t gOwnLookSize = 0;
// Below the grid on any terminal: the cursor row is clamped to the last.
constexpr std::string_view kToBottom = "\x1b[0m\x1b[999;1H\r\n";

// Writes everything, waiting for a terminal that takes its bytes slowly or
// was left non-blocking by another program; gives up only on an error.
void show(std::string_view bytes) { process::writeBefore(STDOUT_FILENO, bytes); }

// A stopped job being ended from its shell runs in the background: the
// terminal and its modes are the shell's then.
bool inBackground() noexcept {
  const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
  return foreground > 0 && foreground != ::getpgrp();
}

// Async-signal-safe: the bytes, then the look and the modes the program
// found, within the deadline. Never from a background process group.
void giveBackTerminal(std::string_view before, const timespec& deadline) noexcept {
  gOwned = 0;
  if (inBackground()) return;
  process::writeBefore(STDOUT_FILENO, before, deadline);
  process::writeBefore(STDOUT_FILENO, kGiveBack, deadline);
  process::writeBefore(STDOUT_FILENO, std::string_view(gOwnLook, gOwnLookSize), deadline);
  if (gLinuxConsole) process::writeBefore(STDOUT_FILENO, kDefaultBell, deadline);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &gOriginalModes);
}

void wake() noexcept {
  gChanged = 1;
  if (gWake >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(gWake, &one, sizeof one);
  }
}

// Ctrl-Z or an ending: the shell gets its terminal back, cursor shown
// below the grid.
void giveBackOnSignal(const timespec& deadline) noexcept {
  if (gOwned) giveBackTerminal(kToBottom, deadline);
}

// Continued: the main loop takes the terminal back, outside the handler,
// where a background process group may be stopped by SIGTTOU until the
// shell gives the terminal to it.
void takeAgainOnContinue() noexcept {
  gReclaim = 1;
  wake();
}

void onResize(int) {
  const int savedErrno = errno;
  wake();
  errno = savedErrno;
}

// steady_clock's time read with the call it wraps: its own function would
// be all the program uses of a page of the C++ library.
std::chrono::steady_clock::time_point now() {
  timespec time{};
  ::clock_gettime(CLOCK_MONOTONIC, &time);
  return std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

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

std::vector<std::string> enlargeMessageLines(TerminalSize size) {
  const auto width = static_cast<std::size_t>(std::max(1, size.columns));
  std::vector<std::string> lines;
  // Word by word into lines of the terminal's width; a word wider than the
  // terminal is cut.
  const auto wrap = [&](std::string_view text) {
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find(' ', at), text.size());
      std::string_view word = text.substr(at, end - at);
      at = end + 1;
      for (; !word.empty(); word.remove_prefix(std::min(word.size(), width))) {
        const std::string_view piece = word.substr(0, width);
        if (!line.empty() && line.size() + 1 + piece.size() > width) {
          lines.push_back(line);
          line.clear();
        }
        line.append(line.empty() ? "" : " ").append(piece);
      }
    }
    lines.push_back(line);
  };
  wrap("Please enlarge the terminal to at least 80x24 (it is " + std::to_string(size.columns) +
       "x" + std::to_string(size.rows) + ").");
  wrap("Ctrl-C quits.");
  return lines;
}

std::string enlargeMessage(TerminalSize size) {
  std::vector<std::string> lines = enlargeMessageLines(size);
  lines.resize(std::min(lines.size(), static_cast<std::size_t>(std::max(1, size.rows))));
  const int top = (size.rows - static_cast<int>(lines.size())) / 2 + 1;
  std::string out = "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int column = (size.columns - static_cast<int>(lines[i].size())) / 2 + 1;
    out += "\x1b[" + std::to_string(top + static_cast<int>(i)) + ";" + std::to_string(column) +
           "H" + lines[i];
  }
  return out;
}

std::string linuxConsoleTone(int hertz, double ticks) {
  // Whole half milliseconds, then rounded to the nearest millisecond in
  // integers: std::lround would load libm for this alone.
  const auto halves = static_cast<long>(ticks * 2000.0 / 18.2);
  const long milliseconds = (halves + 1) / 2;
  return "\x1b[10;" + std::to_string(hertz) + "]\x1b[11;" + std::to_string(milliseconds) + "]\a";
}

Terminal::Terminal(const TerminalProfile& profile)
    : described_(profile),
      renderer_(provenProfile(profile, std::nullopt)),
      decoder_(profile.encoding),
      size_(currentSize()),
      linuxConsole_(isLinuxConsole()) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    throw TerminalError("standard input and output must be a terminal");
  if (::tcgetattr(STDIN_FILENO, &gOriginalModes) != 0)
    throw TerminalError(std::string("cannot read the terminal's modes: ") + std::strerror(errno));
  if (gWake < 0 && (gWake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) < 0)
    throw TerminalError(std::string("cannot create an event file: ") + std::strerror(errno));
  gLinuxConsole = linuxConsole_ ? 1 : 0;
  // The profile leaves out what would not fit.
  const std::string ownLook = profile.ownLook();
  gOwnLookSize = std::min(ownLook.size(), sizeof gOwnLook);
  std::copy_n(ownLook.begin(), gOwnLookSize, gOwnLook);
  renderer_.setVisibleRows(std::min(size_.rows, model::kRows));

  // Raw input, but Ctrl-C and Ctrl-Z stay the terminal's signals; the quit
  // character (Ctrl-\) is code 28, a key like any other. A terminal that is
  // not the controlling one signals nobody: then they come as bytes, and
  // Ctrl-C is taken as the interrupt by the program itself.
  gRawModes = gOriginalModes;
  gRawModes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON | IXOFF);
  gRawModes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  gRawModes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  if (::tcgetsid(STDIN_FILENO) != ::getsid(0)) gRawModes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  gRawModes.c_cflag = (gRawModes.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  gRawModes.c_cc[VQUIT] = _POSIX_VDISABLE;
  gRawModes.c_cc[VMIN] = 1;
  gRawModes.c_cc[VTIME] = 0;

  process::addOwner({giveBackOnSignal, takeAgainOnContinue});
  process::takeResize(onResize);
  gOwned = 1;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &gRawModes) != 0) {
    gOwned = 0;
    throw TerminalError(std::string("cannot set the terminal's modes: ") + std::strerror(errno));
  }
  // Asked at once, in raw mode so that the answer is not echoed; the first
  // frame waits for it only as long as it has not come by then.
  if (const std::string query = probeQuery(profile); !query.empty()) {
    show(query);
    renderer_.probeSent();
    decoder_.awaitProbeAnswer();
    probeSent_ = now();
  }
}

Terminal::~Terminal() {
  if (gOwned)
    giveBackTerminal(kToBottom, process::afterMilliseconds(process::kGiveBackMilliseconds));
}

void Terminal::finish(const model::Screen& screen, int cursorRow) {
  if (size_.fits()) show(renderer_.frame(screen));
  const std::string below = "\x1b[" + std::to_string(size_.fits() ? cursorRow : size_.rows) + ";1H";
  giveBackTerminal(below, process::afterMilliseconds(process::kGiveBackMilliseconds));
}

void Terminal::takeInSignals() {
  if (!gChanged) return;
  gChanged = 0;
  std::uint64_t drained = 0;
  [[maybe_unused]] const ssize_t ignored = ::read(gWake, &drained, sizeof drained);
  if (gReclaim) {
    gReclaim = 0;
    gOwned = 1;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gRawModes);
  }
  size_ = currentSize();
  renderer_.setVisibleRows(std::min(size_.rows, model::kRows));
  renderer_.invalidate();  // resized or resumed: what the terminal shows is unknown
  enlargeShown_ = false;
}

void Terminal::readAvailable() {
  char buffer[4096];
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return;
  const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) process::endAsBy(SIGHUP);  // end of input or EIO: the terminal is gone
  decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), now());
}

void Terminal::takeProbeAnswer() {
  if (const auto answer = decoder_.takeProbeAnswer())
    renderer_.probeAnswered(provenProfile(described_, answer), *answer);
}

void Terminal::awaitProbeAnswer() {
  const auto deadline = probeSent_ + kProbeWait;
  for (auto left = deadline - now(); decoder_.awaitingProbeAnswer() && left.count() > 0;
       left = deadline - now()) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    if (::poll(&input, 1, static_cast<int>(milliseconds)) <= 0) continue;
    if (!(input.revents & POLLIN)) break;  // the terminal is gone: the wait for a key says so
    readAvailable();
  }
  takeProbeAnswer();
}

model::KeyText Terminal::pollKey() {
  takeInSignals();
  if (!decoder_.hasKey()) readAvailable();
  if (!decoder_.hasKey()) decoder_.expire(now());
  takeProbeAnswer();
  for (;;) {
    model::KeyText key = decoder_.next();
    if (key == model::plainKey(kInterruptKey)) process::endAsBy(SIGINT);
    // While the terminal is too small, what is typed is unseen: dropped.
    if (key.empty() || size_.fits()) return key;
  }
}

void Terminal::waitForKey(const model::Screen& screen) {
  takeInSignals();
  int timeout = -1;
  if (size_.fits()) {
    enlargeShown_ = false;
    awaitProbeAnswer();
    show(renderer_.frame(screen));
    // Keys read with the probe's answer are already in: no wait for more.
    if (decoder_.hasKey()) return;
    if (const auto deadline = decoder_.deadline()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now());
      timeout = static_cast<int>(std::max<long>(0, left.count()));
    }
  } else if (!enlargeShown_) {  // once: what is typed meanwhile does not draw it again
    show(enlargeMessage(size_));
    renderer_.invalidate();
    enlargeShown_ = true;
  }
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWake, POLLIN, 0}};
  if (::poll(fds, 2, timeout) > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) &&
      !(fds[0].revents & POLLIN))
    process::endAsBy(SIGHUP);
}

void Terminal::tone(int hertz, double ticks) {
  show(linuxConsole_ ? linuxConsoleTone(hertz, ticks) : "\a");
}

}  // namespace terminal
