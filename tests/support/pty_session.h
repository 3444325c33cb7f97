// A program on a pseudo-terminal, in a fresh working directory, with
// everything it writes to the terminal fed into the emulated terminal, so
// that the tests can read the screen back cell by cell, as a person at the
// terminal sees it, and the benchmark can time and weigh each burst.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/emulated_terminal.h"
#include "support/other_user.h"
#include "support/temporary_directory.h"

namespace pty_testing {

using testing_support::EmulatedTerminal;
using testing_support::kDefaultColour;
using testing_support::kOtherColour;
using testing_support::Position;
using testing_support::ScreenCell;

// How long a wait may take before the test gives up: far longer than any
// of them takes, so that a loaded machine never fails a test.
inline constexpr std::chrono::milliseconds kTimeout{20000};

using Clock = std::chrono::steady_clock;

struct ExitStatus {
  int code = -1;   // when the program exited
  int signal = 0;  // when a signal ended it
  static ExitStatus exited(int code) { return {code, 0}; }
  static ExitStatus killedBy(int signal) { return {-1, signal}; }
  bool operator==(const ExitStatus&) const = default;
};
void PrintTo(const ExitStatus& status, std::ostream* out);

// The output the program wrote in one burst, which ends once it has been
// silent for kQuiet.
struct Burst {
  std::string bytes;
  Clock::duration toFirstByte{};  // from the key (or the start) to the first byte
  Clock::duration toLastByte{};   // ... to the last byte: the screen settled
};
inline constexpr std::chrono::milliseconds kQuiet{20};

struct Idle {
  double cpuSeconds;
  long wakeups;  // voluntary context switches
  std::size_t bytes;
};

// The memory of the program just before it exited, when measured.
struct Memory {
  long peakResidentKb = -1;
  long privateDirtyKb = -1;  // memory no other process shares
  // Resident kB of each mapped file (and [heap], [stack], [anon]).
  std::vector<std::pair<std::string, long>> residentByMapping;
};

class PtySession {
 public:
  struct Options {
    int rows = 24;
    int columns = 80;
    bool inputFromTerminal = true;  // else standard input is /dev/null
    bool outputToTerminal = true;   // else standard output is a pipe
    // Under a shell-like parent in the same session, as from an interactive
    // shell: then Ctrl-Z can stop the program, and the shell takes the
    // terminal back while it is stopped.
    bool jobControl = false;
    bool background = false;  // under job control: started as "enrolvex &"
    // Off: the terminal is only the program's standard input and output, so
    // that a hangup shows as end of input rather than as SIGHUP.
    bool controllingTerminal = true;
    rlim_t fileSizeLimit = RLIM_INFINITY;  // with SIGXFSZ ignored when set
    rlim_t openFileLimit = RLIM_INFINITY;  // as `ulimit -n` sets it
    bool fileSizeSignalIgnored = true;     // else at its default, as a shell leaves it
    // The terminal's open file left non-blocking, as another program may leave it.
    bool nonBlockingOutput = false;
    // Every signal blocked in the mask the program inherits.
    bool signalsBlocked = false;
    // LANG, and LOCPATH for a locale the test made itself.
    const char* locale = "C.UTF-8";
    const char* localePath = nullptr;
    std::vector<std::string> arguments = {};  // after the program's name
    // The working directory and XDG_STATE_HOME, so that runs one after the
    // other can share them; empty: a fresh one of the session's own.
    std::filesystem::path directory = {};
    std::filesystem::path stateHome = {};
    bool directoryRemoved = false;  // removed once the program is in it
    // More of it, as "NAME=value", in place of a setting above of that name;
    // "NAME" alone leaves that one out.
    std::vector<std::string> environment = {};
    // Standard descriptors (0 to 2) closed before the program starts, as
    // "enrolvex 2>&-" leaves them.
    std::vector<int> closedDescriptors = {};
    // Files of the system's the program sees at places of the test's, in
    // place of another user's (testing_support::OtherUser).
    std::vector<testing_support::BoundOver> boundOver = {};
    // The program to run; enrolvex when empty.
    std::string program = {};
    // Traced, so that its memory is read just before it exits.
    bool measureMemory = false;
    const char* term = "xterm-256color";  // nullptr: TERM not set
    // Off: the terminal takes bytes as characters of an 8-bit set, and the
    // bytes 0x80 to 0x9F as C1 controls.
    bool utf8Terminal = true;
    // Off: a terminal that never answers what it is asked.
    bool answers = true;
  };

  // Makes the terminal and the directories; start() runs the program in the
  // working directory with TERM (xterm-256color unless told), the locale, HOME the working
  // directory and XDG_STATE_HOME the state directory.
  explicit PtySession(Options options);
  PtySession() : PtySession(Options{}) {}
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void start();
  void send(std::string_view bytes);
  void signal(int number);
  // Under job control, as the shell's "fg": the terminal to the program, then SIGCONT.
  void foreground();
  // Resizes the terminal, which sends SIGWINCH to the program.
  void resize(int rows, int columns);
  // Writes on the terminal as another program would, a shell for instance.
  void writeAsOtherProgram(std::string_view bytes);
  // Closes the terminal's far end, as when the line drops.
  void hangUp();
  pid_t programPid() const { return program_; }
  // The process group in the terminal's foreground.
  pid_t foregroundGroup() const;

  // Reads the program's output until the predicate holds; false on timeout.
  bool waitFor(const std::function<bool()>& predicate,
               std::chrono::milliseconds timeout = kTimeout);
  bool waitForText(int row, int column, std::string_view text);
  // Reads until the program has ended and everything it wrote is in.
  ExitStatus waitExit();
  // Waits for the end without reading the terminal, whose output stays
  // stalled; nothing when the program is still running after the time.
  std::optional<ExitStatus> waitExitWithoutReading(std::chrono::milliseconds timeout);

  // The next burst, measured from `since`; empty when nothing came within `within`.
  Burst awaitBurst(Clock::time_point since, Clock::duration within);
  // Sends a key and takes the burst that answers it.
  Burst sendKey(std::string_view key);
  // Waits until the program has taken the terminal out of line mode.
  void awaitRawMode();
  // Sits still for the duration while the program waits for a key.
  Idle idle(Clock::duration duration);
  Clock::time_point started() const { return started_; }
  const Memory& memory() const { return memory_; }

  const EmulatedTerminal& terminal() const { return terminal_; }
  ScreenCell cell(int row, int column) const { return terminal_.cell(row, column); }
  std::string text(int row, int column, int length) const {  // UTF-8
    return terminal_.text(row, column, length);
  }
  Position cursor() const { return terminal_.cursor(); }
  bool cursorVisible() const { return terminal_.cursorVisible(); }
  int rows() const { return terminal_.rows(); }
  int columns() const { return terminal_.columns(); }

  const std::string& terminalLog() const { return log_; }  // every byte written to the terminal
  const std::string& replies() const { return replies_; }  // what the terminal answered
  const std::string& standardOutput() const { return stdout_; }  // when not the terminal
  const std::string& standardError() const { return stderr_; }
  const std::filesystem::path& directory() const { return directory_; }
  // Where the program keeps its drafts: XDG_STATE_HOME/enrolvex.
  std::filesystem::path draftDirectory() const { return stateHome_ / "enrolvex"; }

  const termios& modesBefore() const { return modesBefore_; }
  termios modesNow() const;

 private:
  void pump(int waitMilliseconds);
  // Reads what the program wrote to the terminal so far, into `into` too.
  void readTerminal(std::string* into = nullptr);
  // Takes in the trace stops and the end of the program; true once it has
  // ended.
  bool reap();
  double cpuSeconds() const;
  long voluntarySwitches() const;

  Options options_;
  EmulatedTerminal terminal_;
  std::filesystem::path directory_;
  std::filesystem::path stateHome_;
  // Made here when not given, removed once the program has ended.
  std::optional<testing_support::TemporaryDirectory> madeDirectory_, madeStateHome_;
  int master_ = -1;
  int slave_ = -1;
  int stdoutPipe_ = -1;
  int stderrPipe_ = -1;
  int shellCommands_ = -1;  // under job control: what the shell is told to do
  pid_t child_ = -1;
  pid_t program_ = -1;  // the child itself, or its child under job control
  int endStatus_ = 0;   // the child's wait status once it has ended
  termios modesBefore_{};
  Clock::time_point started_;
  Clock::time_point lastOutput_;
  clockid_t cpuClock_{};
  Memory memory_;
  std::string log_, replies_, stdout_, stderr_;
};

}  // namespace pty_testing
