#include "plain/echo_off.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "console/signal_cleanup.h"

namespace plain {
namespace {

// What the signal handlers need; set before they are installed.
int gFd = -1;
termios gShown;
termios gQuiet;
volatile sig_atomic_t gQuietNow = 0;

constexpr int kSignalCount = 65;
std::array<struct sigaction, kSignalCount> gPrevious;

// The signals that end the run, as the screens take them.
template <typename Each>
void forEachEndingSignal(Each each) {
  const sigset_t ending = console::endingSignals();
  for (int signal = 1; signal < kSignalCount; ++signal)
    if (sigismember(&ending, signal) == 1) each(signal);
}

void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Async-signal-safe: only tcsetattr(), sigaction() and raise().
void onEnding(int signal) {
  if (gQuietNow) ::tcsetattr(gFd, TCSANOW, &gShown);
  gQuietNow = 0;
  sigaction(signal, &gPrevious[signal], nullptr);
  std::raise(signal);  // delivered to the earlier action once this returns
}

// Ctrl-Z: the shell gets its echo back while we are stopped.
void onStop(int signal) {
  const int savedErrno = errno;
  const bool wasQuiet = gQuietNow != 0;
  if (wasQuiet) ::tcsetattr(gFd, TCSANOW, &gShown);
  gQuietNow = 0;
  sigaction(signal, &gPrevious[signal], nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(signal);
  install(signal, onStop);
  if (wasQuiet) ::tcsetattr(gFd, TCSANOW, &gQuiet);
  gQuietNow = wasQuiet ? 1 : 0;
  errno = savedErrno;
}

void takeOver(int signal, void (*handler)(int)) {
  sigaction(signal, nullptr, &gPrevious[signal]);
  // An ignored signal stays ignored, as the parent wanted.
  if (gPrevious[signal].sa_handler != SIG_IGN) install(signal, handler);
}

}  // namespace

EchoOff::EchoOff(int fd) {
  if (!::isatty(fd) || ::tcgetattr(fd, &gShown) != 0) return;
  gFd = fd;
  gQuiet = gShown;
  // The line end still shows, so the next prompt starts on its own line.
  gQuiet.c_lflag = (gQuiet.c_lflag & ~static_cast<tcflag_t>(ECHO)) | ECHONL;
  forEachEndingSignal([](int signal) { takeOver(signal, onEnding); });
  takeOver(SIGTSTP, onStop);
  gQuietNow = 1;
  if (::tcsetattr(fd, TCSANOW, &gQuiet) != 0) gQuietNow = 0;
}

EchoOff::~EchoOff() {
  if (gFd < 0) return;
  if (gQuietNow) ::tcsetattr(gFd, TCSANOW, &gShown);
  gQuietNow = 0;
  forEachEndingSignal([](int signal) { sigaction(signal, &gPrevious[signal], nullptr); });
  sigaction(SIGTSTP, &gPrevious[SIGTSTP], nullptr);
  gFd = -1;
}

}  // namespace plain
