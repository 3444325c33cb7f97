/*
 * Starts the program in a real terminal emulator, sends it keys and reads its screen back as text
 * with colours. startEmulator first checks that the programs it needs are installed, then builds
 * an Emulator; a step that fails writes its reason to whyNot, and the emulator is handed out only
 * while whyNot is empty. GNU screen and mosh run inside a TmuxPane, which does their typing and
 * capturing, while xterm gets an X server of its own and is driven with xdotool. The destructors
 * end the processes, so an emulator dropped halfway through its start cleans up in the same way.
 */
#include "emulators/emulators.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <thread>

#include "emulators/processes.h"
#include "emulators/screen_text.h"
#include "support/file_text.h"

namespace emulator_testing {
namespace {

using testing_support::readFile;
using testing_support::SampleKey;
namespace fs = std::filesystem;

// LC_ALL overrides the other locale variables, so a locale inherited from the test's environment
// cannot win.
const char* const kUtf8[] = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

// The program as every emulator starts it: in the directory, with a home and
// a state directory there, the TERM of the case and a UTF-8 locale.
Command programCommand(const fs::path& directory, const std::string& term) {
  // env makes these settings last, right before the program starts, so they replace what a
  // multiplexer sets for its own windows: in a tmux pane the TERM of the case wins over the
  // default-terminal of tmux.conf.
  return {"env",
          "-C",
          directory.string(),
          "HOME=" + directory.string(),
          "XDG_STATE_HOME=" + (directory / "state").string(),
          "TERM=" + term,
          kUtf8[0],
          kUtf8[1],
          ENROLVEX_BINARY};
}

// Without a newline, find gives npos and the whole text is returned.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Empty when all are installed; otherwise a reason ready for whyNot, such as "mosh-server,
// mosh-client not installed".
std::string missing(const std::vector<std::string>& programs) {
  std::string names;
  for (const std::string& program : programs)
    if (!installed(program)) names += (names.empty() ? "" : ", ") + program;
  return names.empty() ? "" : names + " not installed";
}

// The step of the polling loops: 200 tries make about 10 seconds, 100 tries about 5.
void waitAMoment() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

// A tmux server on a socket of its own, a child of the test rather than a
// daemon, with one session of 80x24 and no status line whose pane runs the
// command and stays once it has ended.
class TmuxPane : public Emulator {
 public:
  // A constructor cannot return a failure, so it leaves the reason in whyNot, and the caller must
  // look there before using the pane. The socket path goes to each tmux call with -S, which keeps
  // the test apart from a tmux server the user may be running.
  TmuxPane(const fs::path& directory, std::string& whyNot, const Command& command)
      : socket_((directory / "tmux").string()) {
    const fs::path configuration = directory / "tmux.conf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // tmux reads it.
    std::ofstream(configuration) << "set -g status off\n"
                                    "set -g remain-on-exit on\n"
                                    "set -g default-terminal tmux-256color\n";
    const fs::path log = directory / "tmux.log";
    // With -D the server stays in the foreground, so this PID is the server itself and endChild
    // can end and reap it. That mode takes no command, which is why the session is made by a
    // second call.
    server_ = startInBackground({"tmux", "-S", socket_, "-f", configuration.string(), "-D"},
                                {"TERM=tmux-256color"}, log.string());
    // The server creates its socket some time after it is started, and the next call needs it.
    for (int tries = 0; tries < 200 && !fs::exists(socket_); ++tries) waitAMoment();
    Command start = {"tmux",
                     "-S",
                     socket_,
                     "new-session",
                     "-d",
                     "-s",
                     "enrolvex",
                     "-x",
                     std::to_string(kColumns),
                     "-y",
                     std::to_string(kRows),
                     "-c",
                     directory.string(),
                     "--"};
    // tmux runs a command given as several words directly, without a shell, so a directory with
    // spaces in its name needs no quoting.
    start.insert(start.end(), command.begin(), command.end());
    const Finished started = runToEnd(start, {"TERM=tmux-256color"});
    // The client's output tells what it was refused, the log what the server said.
    if (!started.succeeded()) whyNot = "tmux did not start: " + started.output + readFile(log);
  }
  ~TmuxPane() override { endChild(server_); }

  // Named keys are gathered into one send-keys call. Text needs a call of its own, because -l
  // makes tmux take all the arguments literally. Down, Down, "ab", Enter thus becomes three calls:
  // Down Down, then ab, then Enter.
  void press(const std::vector<SampleKey>& keys) override {
    Command names;
    const auto sendNames = [&] {
      if (!names.empty()) tmux({"send-keys", "-t", "enrolvex"}, names);
      names.clear();
    };
    for (const SampleKey& key : keys) {
      switch (key.kind) {
        case SampleKey::kText:
          // The keys gathered so far must go out before the text, or they would arrive after it.
          sendNames();
          tmux({"send-keys", "-t", "enrolvex", "-l"}, {key.text});
          break;
        case SampleKey::kEnter: names.emplace_back("Enter"); break;
        case SampleKey::kRight: names.emplace_back("Right"); break;
        case SampleKey::kDown: names.emplace_back("Down"); break;
        case SampleKey::kSpace: names.emplace_back("Space"); break;
        case SampleKey::kAnyKey: names.emplace_back("x"); break;
      }
    }
    // Sends the keys that came after the last text.
    sendNames();
  }

  std::string screen() override {
    // -e keeps the colours as escape sequences and -N the trailing spaces, without which coloured
    // blanks at the end of a row would be lost. The cursor is asked for in a separate call, so the
    // two belong together only while the program is not drawing.
    const std::string cells = tmux({"capture-pane", "-p", "-e", "-N", "-t", "enrolvex"});
    std::istringstream cursor(tmux(
        {"display-message", "-p", "-t", "enrolvex", "#{cursor_flag} #{cursor_y} #{cursor_x}"}));
    int shown = 0, row = 0, column = 0;
    cursor >> shown >> row >> column;
    // tmux counts rows and columns from 0, this text from 1: "1 4 9" becomes "cursor 5 10 shown".
    // If the answer cannot be read, shown stays 0 and the cursor counts as hidden.
    return screenFromSgrText(cells, shown != 0 ? "cursor " + std::to_string(row + 1) + " " +
                                                     std::to_string(column + 1) + " shown"
                                               : "cursor hidden");
  }

 private:
  // Runs one tmux client against this pane's server. The result holds its error output too, and
  // its exit status is not passed on.
  std::string tmux(Command arguments, const Command& more = {}) {
    arguments.insert(arguments.begin(), {"tmux", "-S", socket_});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runToEnd(arguments).output;
  }

  std::string socket_;
  pid_t server_ = -1;
};

// GNU screen in the tmux pane: no messages, no status line, the window's
// TERM that of the case, and on a hangup the end rather than a detach.
std::unique_ptr<Emulator> startScreen(const EmulatorCase& which, const fs::path& directory,
                                      std::string& whyNot) {
  const fs::path sockets = directory / "screens";
  fs::create_directory(sockets);
  // GNU screen refuses a socket directory that others can enter.
  fs::permissions(sockets, fs::perms::owner_all);
  const fs::path configuration = directory / "screenrc";
  std::ofstream(configuration) << "startup_message off\nautodetach off\nvbell off\n"
                                  "hardstatus off\nmsgwait 0\ndefutf8 on\nterm "
                               << which.term << "\n";
  Command command = {"env", "SCREENDIR=" + sockets.string(), kUtf8[0], kUtf8[1],  "screen",
                     "-c",  configuration.string(),          "-S",     "enrolvex"};
  const Command program = programCommand(directory, which.term);
  command.insert(command.end(), program.begin(), program.end());
  // The pane writes its own files to the same directory, so the names used here must differ from
  // tmux, tmux.conf and tmux.log.
  auto pane = std::make_unique<TmuxPane>(directory, whyNot, command);
  // When the start failed, the pane is destroyed on return, and its tmux server with it.
  return whyNot.empty() ? std::move(pane) : nullptr;
}

// mosh-server detaches itself once it has told its port and key: it is
// ended by the PID it tells, with the client in the tmux pane.
class Mosh : public Emulator {
 public:
  Mosh(pid_t server, std::unique_ptr<TmuxPane> client)
      : server_(server), client_(std::move(client)) {}
  ~Mosh() override {
    // The client has to go before the server is signalled; left to the member's own destruction it
    // would end only after this body. The detached server is no child of the test, so it can be
    // signalled but not waited for with endChild.
    client_.reset();
    ::kill(server_, SIGTERM);
  }
  void press(const std::vector<SampleKey>& keys) override { client_->press(keys); }
  std::string screen() override { return client_->screen(); }

 private:
  pid_t server_;
  std::unique_ptr<TmuxPane> client_;
};

// Starts the server, reads port, key and PID from what it prints, then connects a client in a tmux
// pane. A line "MOSH CONNECT 60001 KEY" gives the client port 60001 as an argument and KEY through
// MOSH_KEY, where mosh-client looks for it.
std::unique_ptr<Emulator> startMosh(const EmulatorCase& which, const fs::path& directory,
                                    std::string& whyNot) {
  Command command = {"mosh-server", "new", "-i", "127.0.0.1", "-c", "256", "--"};
  const Command program = programCommand(directory, which.term);
  command.insert(command.end(), program.begin(), program.end());
  // A server whose client has gone ends after a while, should the test end
  // before it could end the server.
  const Finished server = runToEnd(command, {kUtf8[0], kUtf8[1], "MOSH_SERVER_NETWORK_TMOUT=30"});
  // The matches point into server.output, which must stay unchanged while they are used.
  std::smatch connect, detached;
  if (!std::regex_search(server.output, connect, std::regex("MOSH CONNECT (\\d+) (\\S+)")) ||
      !std::regex_search(server.output, detached, std::regex("detached, pid = (\\d+)"))) {
    whyNot = "mosh-server did not start: " + server.output;
    return nullptr;
  }
  const pid_t pid = std::stoi(detached[1]);
  // Prediction is switched off because mosh-client would otherwise draw typed characters before
  // the server confirms them, and the screen would show more than the program drew.
  auto client = std::make_unique<TmuxPane>(
      directory, whyNot,
      Command{"env", "MOSH_KEY=" + connect[2].str(), "MOSH_PREDICTION_DISPLAY=never", kUtf8[0],
              kUtf8[1], "mosh-client", "127.0.0.1", connect[1].str()});
  // No Mosh object owns the server yet, so it is ended here by its PID.
  if (!whyNot.empty()) {
    ::kill(pid, SIGTERM);
    return nullptr;
  }
  return std::make_unique<Mosh>(pid, std::move(client));
}

// xterm on an X server of its own, without a window manager: the keyboard
// goes to the window under the pointer. Ctrl-Shift-F12 makes it print the
// screen with its colours to a file; the program never sees that key.
class Xterm : public Emulator {
 public:
  // Starts the X server, then xterm on it, then moves pointer and focus to the window; each step
  // needs the one before. An early return leaves the later PIDs at -1, which endChild ignores.
  Xterm(const EmulatorCase& which, const fs::path& directory, std::string& whyNot)
      : prints_(directory / "prints") {
    fs::create_directory(prints_);
    const fs::path log = directory / "xvfb.log";
    // With -displayfd 1 Xvfb picks a free display itself and writes its number to standard output,
    // here the log, so tests running side by side do not clash.
    xvfb_ = startInBackground(
        {"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {},
        log.string());
    std::smatch number;
    for (int tries = 0; tries < 200 && display_.empty(); ++tries, waitAMoment()) {
      const std::string text = readFile(log);
      // The number must fill a whole line, newline included: other messages in the log are passed
      // over and a half-written number is not taken. A line "7" gives ":7".
      if (std::regex_search(text, number, std::regex("(^|\\n)(\\d+)\\n")))
        display_ = ":" + number[2].str();
    }
    if (display_.empty()) {
      whyNot = "Xvfb did not start: " + readFile(log);
      return;
    }
    Command command = {"xterm",
                       "-tn",
                       which.term,
                       "-geometry",
                       "80x24+0+0",
                       "+sb",
                       "-u8",
                       "-xrm",
                       "XTerm*printFileImmediate: " + (prints_ / "screen").string(),
                       "-xrm",
                       "XTerm*printOptsImmediate: 1",
                       "-xrm",
                       "XTerm*printModeImmediate: 2",
                       "-xrm",
                       "XTerm*VT100.translations: #override Ctrl Shift <Key>F12: print-immediate()",
                       "-e"};
    const Command program = programCommand(directory, which.term);
    command.insert(command.end(), program.begin(), program.end());
    // HOME and the two /dev/null settings keep the user's own X resources from changing fonts,
    // colours or keys.
    xterm_ = startInBackground(command,
                               x({"HOME=" + directory.string(), kUtf8[0], kUtf8[1],
                                  "XENVIRONMENT=/dev/null", "XAPPLRESDIR=/dev/null"}),
                               (directory / "xterm.log").string());
    // --sync makes xdotool wait until the window is visible; the time limit of runToEnd bounds
    // that wait.
    const Finished window =
        runToEnd({"xdotool", "search", "--sync", "--onlyvisible", "--class", "xterm"}, x());
    window_ = firstLine(window.output);
    if (!window.succeeded() || window_.empty()) {
      whyNot = "xterm did not start: " + readFile(directory / "xterm.log");
      return;
    }
    xdotool({"mousemove", "--window", window_, "10", "10"});
    xdotool({"windowfocus", window_});
  }
  // xterm is a client of the X server, so it is ended while its display still exists.
  ~Xterm() override {
    endChild(xterm_);
    endChild(xvfb_);
  }

  // One xdotool call for each key, run to its end, keeps the keys in order. The "--" lets a text
  // begin with a dash.
  void press(const std::vector<SampleKey>& keys) override {
    for (const SampleKey& key : keys) {
      switch (key.kind) {
        case SampleKey::kText: xdotool({"type", "--", key.text}); break;
        case SampleKey::kEnter: xdotool({"key", "Return"}); break;
        case SampleKey::kRight: xdotool({"key", "Right"}); break;
        case SampleKey::kDown: xdotool({"key", "Down"}); break;
        case SampleKey::kSpace: xdotool({"key", "space"}); break;
        case SampleKey::kAnyKey: xdotool({"key", "x"}); break;
      }
    }
  }

  // The print has a line for every row; xterm tells no cursor.
  std::string screen() override {
    // Old prints go first, so that whatever file turns up comes from the key pressed below.
    fs::remove_all(prints_);
    fs::create_directory(prints_);
    xdotool({"key", "ctrl+shift+F12"});
    for (int tries = 0; tries < 100; ++tries, waitAMoment()) {
      // xterm adds a timestamp to the configured file name, so the print is found by listing the
      // directory.
      for (const auto& print : fs::directory_iterator(prints_)) {
        const std::string text = readFile(print.path());
        // The file can be seen while xterm is still writing it; with fewer than kRows line ends it
        // is read again on the next try.
        if (std::count(text.begin(), text.end(), '\n') >= kRows) return screenFromSgrText(text, "");
      }
    }
    // No complete print came in time: an empty screen is returned rather than an error.
    return screenFromSgrText("", "");
  }

 private:
  // The environment for a program on this X server; it is right only once display_ has been filled
  // in.
  std::vector<std::string> x(std::vector<std::string> more = {}) const {
    more.push_back("DISPLAY=" + display_);
    return more;
  }
  void xdotool(Command arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    runToEnd(arguments, x());
  }

  fs::path prints_;
  pid_t xvfb_ = -1, xterm_ = -1;
  std::string display_, window_;
};

}  // namespace

// GoogleTest finds this through the namespace of EmulatorCase, so it cannot move into the unnamed
// one.
void PrintTo(const EmulatorCase& which, std::ostream* out) { *out << which.name(); }

const std::vector<EmulatorCase>& emulatorCases() {
  static const std::vector<EmulatorCase> cases = {
      {"tmux", "xterm-256color"},    {"tmux", "tmux-256color"},
      {"tmux", "screen-256color"},   {"tmux", "screen"},
      {"screen", "xterm-256color"},  {"screen", "screen"},
      {"screen", "screen-256color"}, {"mosh", "xterm-256color"},
      {"xterm", "xterm-256color"},   {"xterm", "xterm"},
  };
  return cases;
}

// Programs that are not installed are named as such instead of being run. A name other than tmux,
// screen or mosh is answered with xterm's version.
std::string emulatorVersion(const std::string& emulator) {
  const auto told = [](const Command& command) {
    if (!installed(command[0])) return command[0] + " not installed";
    std::string line = firstLine(runToEnd(command).output);
    // Cuts off a build note, as in "mosh-server (mosh X) [build Y]"; a line without one stays
    // whole.
    return line.substr(0, line.find(" [build"));
  };
  if (emulator == "tmux") return told({"tmux", "-V"});
  if (emulator == "screen") return told({"screen", "-v"}) + " in " + told({"tmux", "-V"});
  if (emulator == "mosh")
    return told({"mosh-server", "--version"}) + ", " + told({"mosh-client", "--version"}) + " in " +
           told({"tmux", "-V"});
  return told({"xterm", "-version"});
}

Started startEmulator(const EmulatorCase& which, const fs::path& directory) {
  Started started;
  const std::vector<std::string> needed =
      which.emulator == "tmux"     ? std::vector<std::string>{"tmux"}
      : which.emulator == "screen" ? std::vector<std::string>{"tmux", "screen"}
      : which.emulator == "mosh"   ? std::vector<std::string>{"tmux", "mosh-server", "mosh-client"}
                                   : std::vector<std::string>{"Xvfb", "xterm", "xdotool"};
  // Checked before anything is started, so a missing program leaves no process or file behind.
  started.whyNot = missing(needed);
  if (!started.whyNot.empty()) return started;
  if (which.emulator == "tmux") {
    auto pane = std::make_unique<TmuxPane>(directory, started.whyNot,
                                           programCommand(directory, which.term));
    // On failure the pane stays in the local pointer, whose end at the close of this block stops
    // the server.
    if (started.whyNot.empty()) started.emulator = std::move(pane);
  } else if (which.emulator == "screen") {
    started.emulator = startScreen(which, directory, started.whyNot);
  } else if (which.emulator == "mosh") {
    started.emulator = startMosh(which, directory, started.whyNot);
  } else {
    auto xterm = std::make_unique<Xterm>(which, directory, started.whyNot);
    if (started.whyNot.empty()) started.emulator = std::move(xterm);
  }
  return started;
}

}  // namespace emulator_testing
