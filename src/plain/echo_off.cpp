#include "plain/echo_off.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include "process/endings.h"

namespace plain {
namespace {

// What the signal handlers need; set before echo goes off.
int gFd = -1;
termios gShown;
termios gQuiet;
volatile sig_atomic_t gWanted = 0;    // a password is being read
volatile sig_atomic_t gQuietNow = 0;  // and the terminal does not echo it

// Async-signal-safe: only tcflush() and tcsetattr().
void showEcho(const timespec&) noexcept {
  if (!gQuietNow) return;
  ::tcflush(gFd, TCIFLUSH);
  ::tcsetattr(gFd, TCSANOW, &gShown);
  gQuietNow = 0;
}

// After Ctrl-Z and fg, or an outside stop and continue: what is typed next
// is the password again, so it is not shown. The shell may have turned echo
// on again meanwhile, whatever the stop gave back.
void quietAgain() noexcept {
  if (!gWanted) return;
  if (::tcsetattr(gFd, TCSANOW, &gQuiet) == 0) gQuietNow = 1;
}

}  // namespace

bool dropTypedAhead(int fd) {
  if (!::isatty(fd)) return false;
  // A terminal reading whole lines reports one only once it has ended.
  pollfd input{fd, POLLIN, 0};
  const bool waiting = ::poll(&input, 1, 0) > 0;
  ::tcflush(fd, TCIFLUSH);
  return waiting;
}

EchoOff::EchoOff(int fd) {
  if (!::isatty(fd) || ::tcgetattr(fd, &gShown) != 0) return;
  gFd = fd;
  gQuiet = gShown;
  // The line end still shows, so the next prompt starts on its own line.
  gQuiet.c_lflag = (gQuiet.c_lflag & ~static_cast<tcflag_t>(ECHO)) | ECHONL;
  process::addOwner({showEcho, quietAgain});
  gWanted = 1;
  quietAgain();
}

EchoOff::~EchoOff() {
  if (gFd < 0) return;
  gWanted = 0;
  showEcho({});
  gFd = -1;
}

}  // namespace plain
