#include "process/endings.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "process/outcome.h"

namespace process {
namespace {

// Every signal whose default action ends the program and that comes from
// outside it; with the real-time signals, these are held while a file is
// written. A closed pipe is one: `enrolvex --plain | head` ends as a
// pipeline expects, with the echo given back first.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM,   SIGPIPE, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
// Faults of the program itself, which end it too.
constexpr int kFaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// The owners, filled before the handlers can see them: a count raised only
// once the entry is whole.
constexpr std::size_t kOwnerCount = 4;
std::array<Owner, kOwnerCount> gOwners{};
volatile sig_atomic_t gOwnersUsed = 0;

// The temporary files: the first byte of a path is written last, so that a
// handler never sees half a path.
constexpr std::size_t kPathSize = 4096;
constexpr int kTemporaryCount = 4;
char gTemporaries[kTemporaryCount][kPathSize];
int gTemporariesTaken = 0;

// What the ending line adds, set outside the handlers: two buffers, so that
// a handler never reads one while it is being written.
constexpr std::size_t kNoteSize = 4096;
char gNotes[2][kNoteSize];
std::size_t gNoteLengths[2];
volatile sig_atomic_t gNote = 0;

int millisecondsUntil(const timespec& deadline) noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int>((deadline.tv_sec - now.tv_sec) * 1000 +
                          (deadline.tv_nsec - now.tv_nsec) / 1000000L);
}

// The owners counted so far, read before their entries.
sig_atomic_t ownersPublished() noexcept {
  const sig_atomic_t used = gOwnersUsed;
  std::atomic_signal_fence(std::memory_order_acquire);
  return used;
}

// Writes the bytes, waiting while the output is full: until the deadline,
// the output made non-blocking meanwhile; or, without one, in the write
// itself or, on an output left non-blocking, in poll, as long as it takes.
void writeWaiting(int fd, std::string_view bytes, const timespec* deadline) noexcept {
  const int flags = deadline == nullptr ? -1 : ::fcntl(fd, F_GETFL);
  const bool blocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (blocking) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    const int left = deadline == nullptr ? -1 : millisecondsUntil(*deadline);
    if (written == 0 || errno != EAGAIN || (deadline != nullptr && left <= 0)) break;
    pollfd output{fd, POLLOUT, 0};
    ::poll(&output, 1, left);
  }
  if (blocking) ::fcntl(fd, F_SETFL, flags);
}

void giveBackAll(const timespec& deadline) noexcept {
  for (sig_atomic_t i = ownersPublished(); i-- > 0;)
    if (gOwners[i].giveBack != nullptr) gOwners[i].giveBack(deadline);
}

void takeAgainAll() noexcept {
  const sig_atomic_t used = ownersPublished();
  for (sig_atomic_t i = 0; i < used; ++i)
    if (gOwners[i].takeAgain != nullptr) gOwners[i].takeAgain();
}

void beforeEndingLineAll(const timespec& deadline) noexcept {
  const sig_atomic_t used = ownersPublished();
  for (sig_atomic_t i = 0; i < used; ++i)
    if (gOwners[i].beforeEndingLine != nullptr) gOwners[i].beforeEndingLine(deadline);
}

// Async-signal-safe: "enrolvex: <what>; no application file was written.",
// then the note; the words of every other ending are in outcome.h.
void sayEnding(int signal, const timespec& deadline) noexcept {
  const char* what = nullptr;
  switch (signal) {
    case SIGINT: what = "interrupted"; break;
    case SIGTERM: what = "terminated"; break;
    case SIGHUP: what = "the terminal hung up"; break;
    case SIGQUIT: what = "quit"; break;
    case SIGPIPE: what = "the output was closed"; break;
    case SIGILL:
    case SIGTRAP:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGSEGV:
    case SIGSYS: what = "internal error"; break;
    default: break;
  }
  beforeEndingLineAll(deadline);
  writeBefore(STDERR_FILENO, "enrolvex: ", deadline);
  if (what != nullptr) {
    writeBefore(STDERR_FILENO, what, deadline);
  } else if (const char* name = ::sigabbrev_np(signal)) {
    writeBefore(STDERR_FILENO, "ended by SIG", deadline);
    writeBefore(STDERR_FILENO, name, deadline);
  } else {
    char number[12];
    char* digits = std::end(number);
    for (int left = signal; digits == std::end(number) || left > 0; left /= 10)
      *--digits = static_cast<char>('0' + left % 10);
    writeBefore(STDERR_FILENO, "ended by signal ", deadline);
    writeBefore(STDERR_FILENO, std::string_view(digits, std::end(number) - digits), deadline);
  }
  writeBefore(STDERR_FILENO, "; ", deadline);
  writeBefore(STDERR_FILENO, kNothingWritten, deadline);
  writeBefore(STDERR_FILENO, ".", deadline);
  const sig_atomic_t note = gNote;
  std::atomic_signal_fence(std::memory_order_acquire);
  writeBefore(STDERR_FILENO, std::string_view(gNotes[note], gNoteLengths[note]), deadline);
  writeBefore(STDERR_FILENO, "\n", deadline);
}

// Ends the program by the signal's default action, all others held, so
// that nothing comes between.
[[noreturn]] void endBy(int signal) noexcept {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t allButThis;
  sigfillset(&allButThis);
  sigdelset(&allButThis, signal);
  sigprocmask(SIG_SETMASK, &allButThis, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);  // not reached: the signal ends the program first
}

// Interrupts, terminations and faults: every owner's state given back, no
// temporary file left, one line said, and the signal's own ending. Every
// other signal is held meanwhile (the handler's mask).
void onEnding(int signal) {
  const timespec deadline = afterMilliseconds(kGiveBackMilliseconds);
  giveBackAll(deadline);
  for (char* path : gTemporaries) {
    if (path[0] == '\0') continue;
    std::atomic_signal_fence(std::memory_order_acquire);
    ::unlink(path);
  }
  sayEnding(signal, deadline);
  endBy(signal);
}

void install(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// After any stop, an outside SIGSTOP included.
void onContinue(int) {
  const int savedErrno = errno;
  takeAgainAll();
  errno = savedErrno;
}

// Ctrl-Z: the shell gets its terminal back while we are stopped.
void onStop(int) {
  const int savedErrno = errno;
  giveBackAll(afterMilliseconds(kGiveBackMilliseconds));
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  // Continued, or never stopped at all: a process group without a shell to
  // resume it ignores the stop. Either way every owner takes its state again.
  install(SIGTSTP, onStop);
  takeAgainAll();
  errno = savedErrno;
}

sigset_t heldSignals() {
  sigset_t held = endingSignals();
  sigaddset(&held, SIGTSTP);
  return held;
}

}  // namespace

sigset_t endingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kEndingSignals) sigaddset(&signals, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&signals, signal);
  return signals;
}

bool addOwner(const Owner& owner) noexcept {
  for (sig_atomic_t i = 0; i < gOwnersUsed; ++i)
    if (gOwners[i].giveBack == owner.giveBack && gOwners[i].takeAgain == owner.takeAgain &&
        gOwners[i].beforeEndingLine == owner.beforeEndingLine)
      return true;
  if (gOwnersUsed == static_cast<sig_atomic_t>(kOwnerCount)) return false;
  gOwners[gOwnersUsed] = owner;
  std::atomic_signal_fence(std::memory_order_release);  // the entry whole before it counts
  gOwnersUsed = gOwnersUsed + 1;
  return true;
}

RemovedOnEnding::RemovedOnEnding() noexcept
    : place_(gTemporariesTaken < kTemporaryCount ? gTemporariesTaken++ : -1) {}

// NOLINTNEXTLINE(readability-make-member-function-const): it changes what an ending removes
bool RemovedOnEnding::set(const char* path) noexcept {
  if (place_ < 0) return false;
  char* slot = gTemporaries[place_];
  slot[0] = '\0';
  std::atomic_signal_fence(std::memory_order_seq_cst);  // emptied before it is rewritten
  if (path == nullptr) return true;
  const std::size_t length = std::strlen(path);
  if (length == 0 || length >= kPathSize) return false;
  std::memcpy(slot + 1, path + 1, length);
  std::atomic_signal_fence(
      std::memory_order_release);  // the rest of the path before its first byte
  slot[0] = path[0];
  return true;
}

void setEndingNote(std::string_view note) {
  const int spare = 1 - gNote;
  const std::size_t length = std::min(note.size(), kNoteSize);
  std::copy_n(note.data(), length, gNotes[spare]);
  gNoteLengths[spare] = length;
  std::atomic_signal_fence(std::memory_order_release);  // the note whole before it is chosen
  gNote = spare;
}

void takeEndings() {
  sigset_t reliedOn = heldSignals();
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) install(signal, onEnding);
  for (const int signal : kEndingSignals) install(signal, onEnding);
  for (const int signal : kFaultSignals) {
    install(signal, onEnding);
    sigaddset(&reliedOn, signal);
  }
  install(SIGTSTP, onStop);
  install(SIGCONT, onContinue, SA_RESTART);
  sigaddset(&reliedOn, SIGCONT);
  // A parent may have blocked some: a hangup must still end the run.
  sigprocmask(SIG_UNBLOCK, &reliedOn, nullptr);
  // A file-size limit makes a write fail with EFBIG, and the message says so.
  install(SIGXFSZ, SIG_IGN);
}

void keepClosedStandardStreamsClosed() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number, which is this one unless it was taken meanwhile.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

void takeResize(void (*handler)(int)) {
  install(SIGWINCH, handler, SA_RESTART);
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_UNBLOCK, &resize, nullptr);
}

void endAsBy(int signal) {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  onEnding(signal);
  std::abort();  // not reached
}

void holdEndings() {
  const sigset_t held = heldSignals();
  sigprocmask(SIG_BLOCK, &held, nullptr);
}

void releaseEndings() {
  const sigset_t held = heldSignals();
  sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

EndingsHeld::EndingsHeld() {
  const sigset_t held = heldSignals();
  sigprocmask(SIG_BLOCK, &held, &before_);
}

EndingsHeld::~EndingsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

timespec afterMilliseconds(int milliseconds) noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  now.tv_sec += milliseconds / 1000;
  now.tv_nsec += (milliseconds % 1000) * 1000000L;
  if (now.tv_nsec >= 1000000000L) now.tv_sec += 1, now.tv_nsec -= 1000000000L;
  return now;
}

void writeBefore(int fd, std::string_view bytes, const timespec& deadline) noexcept {
  writeWaiting(fd, bytes, &deadline);
}

void writeBefore(int fd, std::string_view bytes) noexcept { writeWaiting(fd, bytes, nullptr); }

}  // namespace process
