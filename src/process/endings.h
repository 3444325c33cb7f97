// How a run ends, in one place: which signals end it, what each owner of a
// changed state (the terminal, a password's echo, a temporary file) gives
// back first, the one line that says how it ended, and Ctrl-Z with its
// return, after which every owner takes its state again.
//
// Clean-ups run inside signal handlers: an owner registers plain functions
// that only make async-signal-safe calls.
//
// What a handler may read, and when it was published: the owners' table up
// to its count (addOwner fills an entry, then raises the count); each
// temporary file's path once its first byte is set (RemovedOnEnding::set
// empties the path first and writes its first byte last); the ending note chosen
// by its index (setEndingNote fills the spare buffer, then switches to it).
// Each publishing store is a volatile
// sig_atomic_t or a byte, with std::atomic_signal_fence before it, so that
// the compiler never moves the data behind it; the handlers run on the
// thread that stored it, the only one the program has.
#pragma once

#include <csignal>
#include <ctime>
#include <string_view>

namespace process {

// Every signal from outside whose default action ends the program: a
// hangup, an interrupt, a termination, a closed pipe, the timers, the user
// and real-time signals.
sigset_t endingSignals();

// Something the run changed and gives back on every way out and while it
// is stopped. All three are called from signal handlers.
struct Owner {
  // Puts back what the owner changed, writing nothing after the deadline.
  void (*giveBack)(const timespec& deadline) noexcept = nullptr;
  // Continued after a stop: the owner's state again (or a note to take it
  // outside the handler, where that may block).
  void (*takeAgain)() noexcept = nullptr;
  // Ended by a signal, once every owner has given back: what must come
  // before the line that says so. Any of the three may be left out.
  void (*beforeEndingLine)(const timespec& deadline) noexcept = nullptr;
};

// Adds the owner to the fixed table, once; the table is small, an owner
// beyond it is refused with false.
bool addOwner(const Owner& owner) noexcept;

// A temporary file that a signal ending the run removes, since it can hold
// the passwords. Each holder takes a place of the small fixed table once,
// as an owner does.
class RemovedOnEnding {
 public:
  RemovedOnEnding() noexcept;
  // The path to remove (nullptr for none); a path too long to keep, or a
  // holder beyond the table, is refused with false.
  bool set(const char* path) noexcept;

 private:
  int place_;
};

// Added to the line of a run ended by a signal, for example
// " The answers are kept: enrolvex --resume continues."
void setEndingNote(std::string_view note);

// Takes every ending signal, every fault of the program, Ctrl-Z and its
// return; a file-size limit shows as EFBIG, never as a kill. Called once,
// first thing.
void takeEndings();

// A standard input, output or error the parent closed stays so: its number
// is taken by /dev/null opened the wrong way round, so that no file the run
// opens gets it, and reading or writing there fails as on a closed one.
void keepClosedStandardStreamsClosed();

// A resize of the terminal, told to the handler (which only makes
// async-signal-safe calls); it never ends the run.
void takeResize(void (*handler)(int));

// Ends the run as if by the signal, from the program itself (Ctrl-C read
// as a key, a terminal that went away).
[[noreturn]] void endAsBy(int signal);

// Past the last answer: the signals that end the run, and Ctrl-Z, wait
// until the program has ended, so that they never cut the file short.
void holdEndings();
// They end the run again, after a failed write, while the tag is asked anew.
void releaseEndings();

// The same, for the span of a save: the mask before comes back after it.
class EndingsHeld {
 public:
  EndingsHeld();
  ~EndingsHeld();
  EndingsHeld(const EndingsHeld&) = delete;
  EndingsHeld& operator=(const EndingsHeld&) = delete;

 private:
  sigset_t before_{};
};

// Async-signal-safe helpers for owners: the time a way out may wait, and a
// write that gives up at it.
inline constexpr int kGiveBackMilliseconds = 300;
timespec afterMilliseconds(int milliseconds) noexcept;
void writeBefore(int fd, std::string_view bytes, const timespec& deadline) noexcept;
// The same without a deadline: it waits as long as the output stays full.
void writeBefore(int fd, std::string_view bytes) noexcept;

}  // namespace process
