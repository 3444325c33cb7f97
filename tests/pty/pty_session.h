// The real enrolvex on a pseudo-terminal, in a fresh working directory, with
// everything it writes to the terminal fed into libvterm so that the tests
// can read the screen back cell by cell, as a person at the terminal sees it.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace pty_testing {

inline constexpr std::chrono::milliseconds kTimeout{5000};

// Colours as the PC numbers 0 to 15, plus two values no PC colour has.
inline constexpr int kDefaultColour = -1;  // the terminal's own default colour, left by SGR 0
inline constexpr int kOtherColour = -2;    // RGB or an index above 15

struct Cell {
  std::uint32_t codepoint;  // a blank for a cell cleared and never written
  int fg;
  int bg;
  bool plain;  // no bold, underline, italic, blink, reverse, strike-through or other font
};

struct Position {
  int row;     // 1-based
  int column;  // 1-based
  bool operator==(const Position&) const = default;
};

struct ExitStatus {
  int code = -1;   // when the program exited
  int signal = 0;  // when a signal ended it
  static ExitStatus exited(int code) { return {code, 0}; }
  static ExitStatus killedBy(int signal) { return {-1, signal}; }
  bool operator==(const ExitStatus&) const = default;
};
void PrintTo(const ExitStatus& status, std::ostream* out);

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
    bool directoryRemoved = false;              // removed once the program is in it
    std::vector<std::string> environment = {};  // more of it, as "NAME=value"
  };

  // Makes the terminal and the working directory; start() runs the program.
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

  Cell cell(int row, int column) const;
  std::string text(int row, int column, int length) const;  // UTF-8
  Position cursor() const { return cursor_; }
  bool cursorVisible() const { return cursorVisible_; }
  int rows() const { return options_.rows; }
  int columns() const { return options_.columns; }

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
  friend struct TerminalCallbacks;
  void pump(int waitMilliseconds);
  void feed(const char* bytes, std::size_t count);

  Options options_;
  std::filesystem::path directory_;
  std::filesystem::path stateHome_;
  std::vector<std::filesystem::path> owned_;  // made here, removed at the end
  int master_ = -1;
  int slave_ = -1;
  int stdoutPipe_ = -1;
  int stderrPipe_ = -1;
  int shellCommands_ = -1;  // under job control: what the shell is told to do
  pid_t child_ = -1;
  pid_t program_ = -1;  // the child itself, or its child under job control
  termios modesBefore_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  Position cursor_{1, 1};
  bool cursorVisible_ = true;
  std::string log_, replies_, stdout_, stderr_;
};

// Rows 1 to lastRow of the screen in the layout of the golden screen files:
// glyphs, then foregrounds, then backgrounds ("-" for the terminal's default
// colour, "*" for any colour that is not one of the 16).
std::string dumpRows(const PtySession& session, int lastRow);

// The screen in the layout of the golden screen files, rows 1 to 24 (the
// terminal's height): glyphs, foregrounds, backgrounds, then the cursor as
// "cursor R C shown" or "cursor hidden".
std::string dumpTerminal(const PtySession& session);

// The golden file tests/golden/<name>.screen as the 24-row terminal must show
// it: row 25, which the program never writes, left off; a hidden cursor
// without a place, since a hidden cursor is nowhere on a terminal.
std::string goldenOnTerminal(const std::string& name);

}  // namespace pty_testing
