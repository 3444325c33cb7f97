// Probes of the program against the terminal around it: small and resized
// terminals, Ctrl-Z, hangups, hostile input and file faults. Prints one line
// per probe and a closing count.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty/session_checks.h"
#include "support/file_text.h"
#include "support/line_width.h"
#include "support/pty_session.h"
#include "support/temporary_directory.h"

namespace {

using testing_support::unbroken;

using namespace pty_testing;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Gives the program time to do what it should not: an absence is only
// seen by waiting for it.
void idle(PtySession& session, milliseconds time) {
  // The predicate is never true, so the time limit alone ends the wait and the full span passes.
  session.waitFor([] { return false; }, time);
}

// The width is read at the call, so after a resize the whole of the new row is returned, trailing
// blanks included.
std::string rowText(const PtySession& session, int row) {
  return session.text(row, 1, session.columns());
}

// The message, whatever its line breaks, with each of its lines centred.
bool showsEnlargeMessage(const PtySession& session, const std::string& size) {
  const std::string wanted =
      "Please enlarge the terminal to at least 80x24 (it is " + size + "). Ctrl-C quits.";
  std::string shown;
  for (int row = 1; row <= session.rows(); ++row) {
    const std::string text = rowText(session, row);
    const auto first = text.find_first_not_of(' ');
    // Blank rows are skipped, so the message may stand at any height.
    if (first == std::string::npos) continue;
    const auto length = static_cast<int>(text.find_last_not_of(' ') + 1 - first);
    // The margin is rounded down, leaving an odd spare column on the right. On 12 columns, a line
    // of six characters must start at index (12 - 6) / 2 = 3. Bytes count as columns here because
    // the message is plain ASCII.
    if (static_cast<int>(first) != (session.columns() - length) / 2) return false;
    // Lines are joined by one space, so a break between words is undone, while a break inside a
    // word leaves a stray space and the comparison fails.
    shown += (shown.empty() ? "" : " ") + text.substr(first, static_cast<std::size_t>(length));
  }
  return shown == wanted;
}

// Compares just the opening "<" at column 27 and the typed characters from column 28 on. What
// follows is not looked at, so "Al" also matches a field holding "Ali"; one byte per column is
// assumed.
bool nameFieldShows(const PtySession& session, const std::string& typed) {
  return session.text(9, 27, 1 + static_cast<int>(typed.size())) == "<" + typed;
}

char processState(pid_t pid) {
  const std::string text = testing_support::readFile("/proc/" + std::to_string(pid) + "/stat");
  const auto close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// Gives the peak, not the current, resident size, so the result never falls during a run.
// std::stol skips the blanks before the number and stops at the unit after it; -1 means the line
// was not found.
long residentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

bool rawModes(const termios& modes) { return (modes.c_lflag & (ECHO | ICANON)) == 0; }

// Starts the session and leaves the title screen with one key. ASSERT_TRUE needs a function
// returning void and returns from this helper alone, so the calling probe carries on after a
// failure here.
void startAtPersonalScreen(PtySession& session) {
  session.start();
  session.send("x");
  ASSERT_TRUE(session.waitForText(7, 31, "Personal Information"));
}

TEST(Probe, SmallTerminalAtStartWaitsAndDiscardsTheKeysTyped) {
  PtySession session({.rows = 20, .columns = 70});
  session.start();
  ASSERT_TRUE(session.waitFor([&] { return showsEnlargeMessage(session, "70x20"); }));
  const auto messagesIn = [](const std::string& log) {
    const std::string_view quits = "Ctrl-C quits.";
    std::size_t count = 0;
    // Counting restarts one character past each find, so every copy of the phrase in the whole log
    // is counted, including those painted over since.
    for (auto at = log.find(quits); at != std::string::npos; at = log.find(quits, at + 1)) ++count;
    return count;
  };
  // Taken before any key is sent: the later count must equal it, which shows that the keys caused
  // no repaint.
  const std::size_t drawn = messagesIn(session.terminalLog());
  session.send("xyz");  // the title screen's key, typed while too small: unseen, so dropped
  idle(session, milliseconds(300));
  EXPECT_TRUE(showsEnlargeMessage(session, "70x20"));
  EXPECT_EQ(messagesIn(session.terminalLog()), drawn) << "drawn again for every key";
  session.resize(24, 80);
  // The title has to be there first: had the earlier "xyz" been kept, its x would already have
  // moved the program on to the next screen.
  expectScreen(session, "title");
  session.send("x");
  expectScreen(session, "personal");
}

TEST(Probe, ShrinkingMidFieldKeepsTheAnswerAndDropsWhatIsTypedUnseen) {
  PtySession session;
  startAtPersonalScreen(session);
  session.send("Bo");
  ASSERT_TRUE(session.waitFor([&] { return nameFieldShows(session, "Bo"); }));
  session.resize(20, 60);
  ASSERT_TRUE(session.waitFor([&] { return showsEnlargeMessage(session, "60x20"); }));
  // The log keeps everything since the start, so tones are judged by the difference from this
  // count.
  const int bellsBefore = bellsIn(session.terminalLog());
  session.send("b7");  // the digit would be refused with the tone, were it read
  idle(session, milliseconds(200));
  session.resize(24, 80);
  ASSERT_TRUE(session.waitForText(7, 31, "Personal Information"));
  // Keys held back while the terminal was small could be read late, after the repaint; this leaves
  // time for that to show.
  idle(session, milliseconds(200));
  EXPECT_EQ(bellsIn(session.terminalLog()), bellsBefore) << "a key typed unseen was read";
  EXPECT_EQ(session.text(9, 27, 5), "<Bo\u00b7\u00b7");
  // This "b" must land right after the kept "Bo", and Enter then moves the cursor to the next
  // field, at row 10, column 28.
  session.send("b\r");
  ASSERT_TRUE(session.waitFor([&] { return session.cursor() == Position{10, 28}; }));
  EXPECT_EQ(session.text(9, 27, 5), "<Bob\u00b7");
}

TEST(Probe, TooSmallMessageFitsANarrowTerminalAfterTheFirstPaint) {
  // The message has 74 characters at either width, so it cannot fit on one line: 40 columns need
  // at least two lines and 12 columns many more.
  for (const int columns : {40, 12}) {
    SCOPED_TRACE(columns);
    PtySession session;
    session.start();
    expectScreen(session, "title");  // autowrap is off from here on
    // With autowrap off, text running past the edge does not flow on to the next row, so the
    // program has to break the lines itself.
    session.resize(24, columns);
    EXPECT_TRUE(session.waitFor([&] {
      return showsEnlargeMessage(session, std::to_string(columns) + "x24");
    })) << dumpRows(session, 24);
  }
}

TEST(Probe, LargerTerminalShowsTheGridTopLeftOnACleanBackground) {
  PtySession session;
  startAtPersonalScreen(session);
  session.send("Al");
  ASSERT_TRUE(session.waitFor([&] { return nameFieldShows(session, "Al"); }));
  // Written to the terminal behind the program's back, so a repaint that sends only what the
  // program believes has changed would leave it standing.
  session.writeAsOtherProgram("\x1b[1;1Hclutter");  // as if something else drew on it
  session.resize(30, 100);
  ASSERT_TRUE(session.waitFor([&] { return session.text(1, 1, 7) != "clutter"; }));
  ASSERT_TRUE(session.waitForText(7, 31, "Personal Information"));
  EXPECT_TRUE(nameFieldShows(session, "Al"));
  // Checks all cells outside the grid: columns 81 to 100 of rows 1 to 25, and the whole of rows 26
  // to 30. That makes 25 * 20 + 5 * 100 = 1000 blank cells.
  for (int row = 1; row <= 30; ++row)
    for (int column = row <= 25 ? 81 : 1; column <= 100; ++column)
      ASSERT_EQ(session.cell(row, column).glyph, U' ') << row << ":" << column;
  // Typing must go on where it stood, after the "Al" entered before the resize.
  session.send("i");
  EXPECT_TRUE(session.waitFor([&] { return nameFieldShows(session, "Ali"); }));
}

TEST(Probe, CtrlZGivesTheTerminalBackAndFgRepaints) {
  PtySession session({.jobControl = true});
  startAtPersonalScreen(session);
  session.send("Al");
  ASSERT_TRUE(session.waitFor([&] { return nameFieldShows(session, "Al"); }));
  session.send("\x1a");  // Ctrl-Z
  // The modes are compared only once the process is stopped, as it can no longer change them then.
  ASSERT_TRUE(session.waitFor([&] { return processState(session.programPid()) == 'T'; }));
  EXPECT_EQ(describeModes(session.modesNow()), describeModes(session.modesBefore()));
  EXPECT_TRUE(session.waitFor([&] { return session.cursorVisible(); }));
  // Wipes the screen, so the text awaited after the return to the foreground can only come from a
  // fresh repaint.
  session.writeAsOtherProgram("\x1b[H\x1b[2J$ fg\r\n");  // the shell, while the program is stopped
  session.foreground();
  ASSERT_TRUE(session.waitForText(7, 31, "Personal Information"));
  EXPECT_TRUE(session.waitFor([&] { return nameFieldShows(session, "Al"); }));
  EXPECT_TRUE(rawModes(session.modesNow()));
  // Shows that keys are read again too, and that the answer begun before the stop can still be
  // confirmed.
  session.send("i\r");
  EXPECT_TRUE(session.waitFor([&] { return session.cursor() == Position{10, 28}; }));
}

TEST(Probe, HangupEndsTheRunWithoutAFile) {
  for (const bool blocked : {false, true}) {
    for (const bool controlling : {true, false}) {
      SCOPED_TRACE(std::string(controlling ? "SIGHUP from the terminal" : "end of input") +
                   (blocked ? ", every signal blocked by the parent" : ""));
      PtySession session({.controllingTerminal = controlling, .signalsBlocked = blocked});
      startAtPersonalScreen(session);
      session.hangUp();
      const std::optional<ExitStatus> status =
          session.waitExitWithoutReading(pty_testing::kTimeout);
      EXPECT_EQ(status, ExitStatus::killedBy(SIGHUP));
      EXPECT_TRUE(filesIn(session.directory()).empty());
    }
  }
}

// Every signal whose default action ends the program, besides those the
// other probes send and those of faults in the program itself.
const int kOtherEndingSignals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,  SIGVTALRM,
                                   SIGPROF, SIGPWR,  SIGIO,   SIGSTKFLT};

TEST(Probe, AnySignalThatEndsTheRunGivesTheTerminalBack) {
  std::vector<int> signals(std::begin(kOtherEndingSignals), std::end(kOtherEndingSignals));
  signals.push_back(SIGRTMIN + 2);
  for (const int signal : signals) {
    SCOPED_TRACE(::strsignal(signal));
    PtySession session;
    startAtPersonalScreen(session);
    session.signal(signal);
    EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(signal));
    expectTerminalGivenBack(session);
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_TRUE(
        std::regex_match(unbroken(session.standardError()),
                         std::regex("enrolvex: [^\n]+; no application file was written\\.\n")))
        << unbroken(session.standardError());
    EXPECT_TRUE(filesIn(session.directory()).empty());
  }
}

TEST(Probe, SignalsDuringTheWriteLeaveNoTemporaryFile) {
  for (const int signal : {SIGUSR1, SIGTERM, SIGALRM}) {
    SCOPED_TRACE(::strsignal(signal));
    PtySession session;
    session.start();
    reachFinalNote(session);
    session.send("ABC");
    // Waits until the tag is on the screen, so that the signals begin with the Enter and not while
    // the tag is still being typed.
    ASSERT_TRUE(session.waitForText(10, 4, "ABC"));
    session.send("\r");
    // From the Enter on, until the program has ended, whatever it is doing.
    std::optional<ExitStatus> status;
    // A wait of zero is a poll: an empty result means the program still runs, and one more signal
    // is sent before the next look.
    while (!(status = session.waitExitWithoutReading(milliseconds(0))))
      ::kill(session.programPid(), signal);
    const std::set<std::string> files = filesIn(session.directory());
    // Either end is allowed, but nothing between them: a clean exit with the finished file, or
    // death by the signal with no file at all.
    if (*status == ExitStatus::exited(0)) {
      EXPECT_EQ(files, (std::set<std::string>{"KE-ABC.APP"}));
    } else {
      EXPECT_EQ(*status, ExitStatus::killedBy(signal));
      // The part after << is evaluated only when the check fails, so begin() is never read on an
      // empty set.
      EXPECT_TRUE(files.empty()) << *files.begin();
    }
    EXPECT_EQ(describeModes(session.modesNow()), describeModes(session.modesBefore()));
  }
}

// A signal that lands while the draft is saved or while the directory is
// checked before the first question ends the run only once the file is
// gone: no copy of the passwords, no check file left behind.
TEST(Probe, SignalsDuringASaveOrTheCheckLeaveNoTemporaryFile) {
  struct Case {
    const char* file;
    int signal;
  };
  for (const Case& each : {Case{".draft-", SIGTERM}, Case{".draft-", SIGRTMIN + 1},
                           Case{".KE-check.", SIGTERM}, Case{".KE-check.", SIGRTMIN + 1}}) {
    SCOPED_TRACE(std::string(each.file) + " " + ::strsignal(each.signal));
    // The library gets the signal number and part of a file name joined by a colon, for example
    // "15:.draft-" for SIGTERM. The last setting is for sanitizer builds, where AddressSanitizer
    // would otherwise refuse to start with another library loaded ahead of it.
    PtySession session(
        {.environment = {"LD_PRELOAD=" ENROLVEX_RAISE_ON_CREATE_LIBRARY,
                         "ENROLVEX_RAISE_ON=" + std::to_string(each.signal) + ":" + each.file,
                         "ASAN_OPTIONS=verify_asan_link_order=0"}});
    session.start();
    // The directory check comes before the first question and needs no keys. A draft is saved only
    // after an answer, so the title is left and a name confirmed first.
    if (std::string_view(each.file) == ".draft-") {
      session.send(" ");
      ASSERT_TRUE(session.waitForText(9, 27, "<"));
      session.send("Ann\r");  // the first answer is saved
    }
    EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(each.signal));
    EXPECT_TRUE(filesIn(session.directory()).empty()) << *filesIn(session.directory()).begin();
    // A finished draft may remain here, unlike in the working directory; only names starting with
    // a dot, as the temporary ones do, are barred.
    for (const std::string& file : filesIn(session.draftDirectory()))
      EXPECT_FALSE(file.starts_with(".")) << file;
  }
}

// A signal the moment the application file is in place comes too late to
// stop it: the run ends as written, the draft gone, and nothing says that no
// file was written.
TEST(Probe, ASignalJustAsTheFileIsInPlaceFindsItWritten) {
  const testing_support::TemporaryDirectory answers("enrolvex-raise");
  std::ofstream(answers.path() / "answers.txt") << "tag = ABC\n";
  for (const bool fromAnswers : {false, true}) {
    SCOPED_TRACE(fromAnswers ? "--answers" : "the screens");
    PtySession::Options options{
        .environment = {"LD_PRELOAD=" ENROLVEX_RAISE_ON_CREATE_LIBRARY,
                        "ENROLVEX_RAISE_ON_RENAME=" + std::to_string(SIGTERM) + ":KE-ABC.APP",
                        "ASAN_OPTIONS=verify_asan_link_order=0"}};
    if (fromAnswers) {
      options.outputToTerminal = false;
      options.arguments = {"--answers", (answers.path() / "answers.txt").string()};
    }
    PtySession session(options);
    session.start();
    if (!fromAnswers) {
      reachFinalNote(session);
      session.send("ABC");
      ASSERT_TRUE(session.waitForText(10, 4, "ABC"));
      session.send("\r");
    }
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0)) << unbroken(session.standardError());
    EXPECT_EQ(filesIn(session.directory()), (std::set<std::string>{"KE-ABC.APP"}));
    EXPECT_TRUE(filesIn(session.draftDirectory()).empty())
        << *filesIn(session.draftDirectory()).begin();
    EXPECT_EQ(unbroken(session.standardError()).find("no application file was written"),
              std::string::npos)
        << unbroken(session.standardError());
  }
}

TEST(Probe, ASecondSignalDuringTheFirstOnesRestoreDoesNotSkipIt) {
  // The second comes a little later each round, to fall inside the first one's handler.
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    PtySession session;
    startAtPersonalScreen(session);
    // The gap grows by 5 microseconds a round, from 0 to 295 in the last one.
    const auto second = Clock::now() + std::chrono::microseconds(5 * round);
    ::kill(session.programPid(), SIGINT);
    // Spins instead of sleeping, since a sleep can overrun by more than the few microseconds that
    // matter here.
    while (Clock::now() < second) {
    }
    ::kill(session.programPid(), SIGTERM);
    const ExitStatus status = session.waitExit();
    // Which signal wins depends on the timing, so either is accepted; the restored modes below are
    // what must hold in every round.
    EXPECT_TRUE(status == ExitStatus::killedBy(SIGINT) || status == ExitStatus::killedBy(SIGTERM));
    ASSERT_EQ(describeModes(session.modesNow()), describeModes(session.modesBefore()));
  }
}

// A job the shell has stopped, ended as by its "kill %1".
void expectStoppedJobEndedBy(int signal, bool background) {
  PtySession session({.jobControl = true, .background = background});
  if (background) {
    session.start();  // stopped by SIGTTOU as it takes the terminal over
  } else {
    startAtPersonalScreen(session);
    session.send("\x1a");  // Ctrl-Z; the shell takes the terminal back
  }
  // Both must hold before the kill: the process is stopped, and the terminal belongs to another
  // group again, as when a shell shows its prompt.
  ASSERT_TRUE(session.waitFor([&] {
    return processState(session.programPid()) == 'T' &&
           session.foregroundGroup() != session.programPid();
  }));
  // As the shell's "kill %1": the signal, then SIGCONT so that a stopped job sees it.
  session.signal(signal);
  session.signal(SIGCONT);
  EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(signal));
  EXPECT_EQ(describeModes(session.modesNow()), describeModes(session.modesBefore()));
  EXPECT_TRUE(filesIn(session.directory()).empty());
}

TEST(Probe, TerminationOfAStoppedJobEndsIt) {
  for (const bool background : {false, true}) {
    for (const int signal : {SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(::strsignal(signal)) +
                   (background ? ", started in the background" : ", stopped by Ctrl-Z"));
      expectStoppedJobEndedBy(signal, background);
    }
  }
}

// The program is inside a write to the terminal that cannot go on.
bool blockedInWrite(pid_t pid) {
  // The kernel puts the number of the blocking system call first. A running process shows a word
  // instead, and a missing file gives nothing; neither leaves the number of write here.
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  syscall >> number;
  return number == SYS_write;
}

// The ending gives up writing after its own short deadline; a wait on the
// stalled terminal would hold it for ever.
TEST(Probe, StalledOutputStillEndsTheRun) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    PtySession session;
    startAtPersonalScreen(session);
    // Nobody reads the terminal from here on, as in a frozen ssh session;
    // every resize paints the whole screen again.
    for (int resize = 0; resize < 200 && !blockedInWrite(session.programPid()); ++resize) {
      session.resize(24, 80 + resize % 2);
      std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_TRUE(blockedInWrite(session.programPid()));
    session.signal(signal);
    EXPECT_EQ(session.waitExitWithoutReading(pty_testing::kTimeout), ExitStatus::killedBy(signal));
    EXPECT_EQ(describeModes(session.modesNow()), describeModes(session.modesBefore()));
  }
}

TEST(Probe, NonBlockingOutputLosesNothing) {
  PtySession session({.nonBlockingOutput = true});
  session.start();
  expectScreen(session, "title");
  // Unread, the terminal fills up and takes no more for a while.
  for (int resize = 1; resize <= 40; ++resize) {
    // Odd rounds set 81 columns and even ones 80, so round 40 ends on the size at which the title
    // is compared.
    session.resize(24, resize % 2 == 0 ? 80 : 81);
    std::this_thread::sleep_for(milliseconds(5));
  }
  // Reading resumes here. A piece of output dropped when the full terminal refused a write would
  // leave the title incomplete.
  expectScreen(session, "title");
  session.send("x");
  expectScreen(session, "personal");
}

TEST(Probe, CtrlCInterruptsWithoutAControllingTerminal) {
  struct Case {
    const char* name;
    bool controlling;
    std::string keys;
  };
  const Case cases[] = {
      {"Ctrl-C as the byte, no controlling terminal", false, "\x03"},
      {"Ctrl-C in the kitty keyboard protocol", true, "\x1b[99;5u"},
      {"Ctrl-C in modifyOtherKeys", true, "\x1b[27;5;99~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session({.controllingTerminal = c.controlling});
    startAtPersonalScreen(session);
    session.send(c.keys);
    EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGINT));
    expectTerminalGivenBack(session);
    EXPECT_NE(unbroken(session.standardError()).find("interrupted"), std::string::npos);
    EXPECT_TRUE(filesIn(session.directory()).empty());
  }
}

TEST(Probe, BurstOfRandomBytesLeavesItResponsive) {
  PtySession session;
  startAtPersonalScreen(session);
  // A fixed seed, so a failure can be repeated with the same bytes.
  std::mt19937 random(1993);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string burst;
  while (burst.size() < 100 * 1024) {
    const auto b = static_cast<char>(byte(random));
    // Not Enter, which would move on, nor the keys the terminal turns into signals.
    if (b != '\r' && b != '\n' && b != '\x03' && b != '\x1a') burst += b;
  }
  const long before = residentKilobytes(session.programPid());
  session.send(burst);
  idle(session, milliseconds(300));
  // The clock starts at the Enter, which queues behind whatever of the burst is still unread; a
  // slow backlog therefore counts against the second.
  const auto start = Clock::now();
  session.send("\r");
  ASSERT_TRUE(session.waitFor([&] { return session.cursor() == Position{10, 28}; }));
  EXPECT_LT(Clock::now() - start, milliseconds(1000));
  const long peak = residentKilobytes(session.programPid());
  // Rules out the -1 that stands for an unreadable value and would slip under the upper limit.
  EXPECT_GT(before, 0);
  EXPECT_LT(before, 16 * 1024) << "peak resident memory before the burst, in kB";
  // What the burst adds: little for the program, some megabytes under the
  // sanitizers, which hold freed memory back for a while.
  EXPECT_LT(peak - before, 6 * 1024) << "peak resident memory the burst added, in kB";
  for (int column = 28; column <= 60; ++column) {
    // The range test below has to come before the cast to char, which keeps just the low byte:
    // U+0141 would turn into 0x41 and pass for an "A".
    const char32_t glyph = session.cell(9, column).glyph;
    EXPECT_TRUE(
        glyph == U'\u00b7' ||
        (glyph < 128 &&
         std::string(1, static_cast<char>(glyph))
                 .find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_ ") ==
             std::string::npos))
        << "column " << column;
  }
}

TEST(Probe, RepliesReportsAndSlowSequencesTypeNothing) {
  struct Case {
    const char* name;
    std::string first;
    milliseconds pause;
    std::string rest;
  };
  // An empty pause is zero, so those sequences arrive without a gap. The overflowing number is 2
  // to the power 31, one more than a 32-bit int holds.
  const Case cases[] = {
      {"OSC 52 clipboard reply", "\x1b]52;c;SGVsbG8gV29ybGQ=\a", {}, ""},
      {"OSC 11 colour reply", "\x1b]11;rgb:ffff/ffff/dddd\x1b\\", {}, ""},
      {"DCS reply", "\x1bP1$r0;31m red\x1b\\", {}, ""},
      {"X10 mouse report", "\x1b[M !!", {}, ""},
      {"DECRQM reply", "\x1b[?2004;1$y", {}, ""},
      {"overflowing parameter", "\x1bO2147483648A", {}, ""},
      {"Ctrl-Right split by 60 ms", "\x1b[", milliseconds(60), "1;5C"},
      {"OSC reply split by 60 ms", "\x1b]11;rgb:ff", milliseconds(60), "ff/0/0\a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session;
    startAtPersonalScreen(session);
    const int bells = bellsIn(session.terminalLog());
    session.send(c.first);
    idle(session, c.pause);
    session.send(c.rest + "Z");  // a letter the name field takes, to see where typing stands
    // Waits for any change in the first place of the field, so a stray byte typed ahead of the Z
    // is caught by the comparison below and not by a timeout.
    ASSERT_TRUE(session.waitFor([&] { return session.text(9, 28, 1) != "\u00b7"; }));
    idle(session, milliseconds(100));
    EXPECT_EQ(session.text(9, 27, 3), "<Z\u00b7");
    // The text alone would miss characters the field refuses, such as digits, since they leave no
    // trace but the tone.
    EXPECT_EQ(bellsIn(session.terminalLog()), bells) << "bytes of it were typed and refused";
  }
}

TEST(Probe, KittyAndModifyOtherKeysEnterConfirmsAField) {
  // Both forms carry 13, the code of Enter; the second adds modifier 2, which is Shift.
  for (const std::string enter : {"\x1b[13u", "\x1b[27;2;13~"}) {
    SCOPED_TRACE(testing::PrintToString(enter));
    PtySession session;
    startAtPersonalScreen(session);
    session.send("Al" + enter);
    EXPECT_TRUE(session.waitFor([&] { return session.cursor() == Position{10, 28}; }));
    EXPECT_TRUE(nameFieldShows(session, "Al"));
  }
}

TEST(Probe, CodePage437TerminalGetsTheGlyphBytesAsTheyAre) {
  // A locale whose character set is code page 437, made for the probe.
  const testing_support::TemporaryDirectory made("enrolvex-locale");
  const std::filesystem::path& locales = made.path();
  const std::string command =
      "localedef -f IBM437 -i en_US " + (locales / "en_US.IBM437").string() + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    GTEST_SKIP() << "localedef cannot make an IBM437 locale here (Debian's locales package)";
  }
  const std::string localePath = locales.string();
  PtySession session(
      {.locale = "en_US.IBM437", .localePath = localePath.c_str(), .utf8Terminal = false});
  session.start();
  ASSERT_TRUE(session.waitFor(
      [&] { return session.terminalLog().find("Press any key") != std::string::npos; }));
  const std::string& log = session.terminalLog();
  EXPECT_NE(log.find('\xc4'), std::string::npos) << "the rules as their code page 437 byte";
  EXPECT_EQ(log.find("\xe2\x94\x80"), std::string::npos) << "no UTF-8 in a code page 437 terminal";
  session.send("x");
  ASSERT_TRUE(
      session.waitFor([&] { return session.terminalLog().find("Personal") != std::string::npos; }));
  const int bells = bellsIn(session.terminalLog());
  session.send("\x82");  // é, one byte in code page 437: one refused key
  EXPECT_TRUE(session.waitFor([&] { return bellsIn(session.terminalLog()) == bells + 1; }));
}

struct FileFault {
  const char* name;
  // Set on the running program once it is on the Final Note, past the
  // check at its start; SIGXFSZ is at its default, as a shell leaves it.
  rlim_t fileSizeLimit;
  bool directoryInTheWay;
  // The system's text for the error, as it must follow the colon in the message on the screen.
  const char* reason;
  const char* note;  // on the answers, at the end of the ending message
};

// Found by GoogleTest through its name; without it a parameter would be printed as raw bytes.
void PrintTo(const FileFault& fault, std::ostream* out) { *out << fault.name; }

class FileFaults : public ::testing::TestWithParam<FileFault> {};

// The write fails, the tag is asked again, and Ctrl-C then ends the run
// with the answers kept and nothing half-written.
TEST_P(FileFaults, ShowTheMessageAndAskTheTagAgainWithNothingHalfWritten) {
  const FileFault& fault = GetParam();
  PtySession session;
  const auto target = session.directory() / "KE-ABC.APP";
  const std::string older = "an older application\r\n";
  if (fault.directoryInTheWay) {
    std::filesystem::create_directory(target);
    std::ofstream(target / "inside") << older;
  } else {
    std::ofstream(target, std::ios::binary) << older;
  }
  session.start();
  reachFinalNote(session);
  const rlimit limit{fault.fileSizeLimit, fault.fileSizeLimit};
  ASSERT_EQ(::prlimit(session.programPid(), RLIMIT_FSIZE, &limit, nullptr), 0);
  session.send("ABC\r");
  const std::string message = std::string("Cannot write KE-ABC.APP: ") + fault.reason;
  ASSERT_TRUE(session.waitForText(23, 1, message));
  EXPECT_EQ(session.cell(23, 1).style.fg, 12);
  session.send("\x03");
  EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGINT));
  EXPECT_NE(unbroken(session.standardError()).find(fault.note), std::string::npos)
      << unbroken(session.standardError());
  EXPECT_EQ(filesIn(session.directory()), (std::set<std::string>{"KE-ABC.APP"}));
  const auto kept = fault.directoryInTheWay ? target / "inside" : target;
  EXPECT_EQ(testing_support::readFile(kept), older);
  expectTerminalGivenBack(session);
}

INSTANTIATE_TEST_SUITE_P(
    Probe, FileFaults,
    ::testing::Values(FileFault{"FailedRenameOntoADirectory", RLIM_INFINITY, true, "Is a directory",
                                "The answers are kept in "},
                      // The limit also stops the draft's last save.
                      FileFault{"FileSizeLimit", 300, false, "File too large",
                                "The last answers could not be kept: cannot save the draft "
                                "in "}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Probe, TheFinishedFileIsSyncedAfterItsRenameWithItsDirectory) {
  // The process number in the name keeps runs at the same time from sharing a log.
  const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                    ("enrolvex-sync-" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(log);
  PtySession session(
      {.environment = {"LD_PRELOAD=" ENROLVEX_SYNC_LOG_LIBRARY, "ENROLVEX_SYNC_LOG=" + log.string(),
                       "ASAN_OPTIONS=verify_asan_link_order=0"}});
  session.start();
  reachFinalNote(session);
  session.send("ABC\r");
  // The log is read after the exit, when no more calls can be added to it.
  ASSERT_EQ(session.waitExit(), ExitStatus::exited(0));
  std::ifstream in(log);
  std::vector<std::string> calls;
  for (std::string line; std::getline(in, line);) calls.push_back(line);
  std::filesystem::remove(log);
  const auto renamed = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
    return call.starts_with("rename ") && call.ends_with("/KE-ABC.APP");
  });
  // Has to stop the probe, because the searches below use this position as a bound.
  ASSERT_NE(renamed, calls.end()) << "no rename to KE-ABC.APP";
  // Searches only the calls before the rename; find_if returns the end of its range, the rename
  // itself, when there is no match.
  EXPECT_NE(std::find_if(calls.begin(), renamed,
                         [](const std::string& call) {
                           return call.starts_with("fsync ") &&
                                  call.find("/.KE-ABC.APP.") != std::string::npos;
                         }),
            renamed)
      << "the file's bytes were not synced before the rename";
  // The whole line must match, so symbolic links in the temporary path are resolved first.
  const std::string directory = "fsync " + std::filesystem::canonical(session.directory()).string();
  EXPECT_NE(std::find(renamed, calls.end(), directory), calls.end())
      << "the directory was not synced after the rename";
}

// One line per probe, then the count, instead of the usual report.
class ProbeLines : public ::testing::EmptyTestEventListener {
 public:
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    // Later failures of the same probe are usually consequences, so the first is kept; an empty
    // string means none so far.
    if (result.failed() && firstFailure_.empty()) {
      std::istringstream lines(result.summary());
      // A summary can run over several lines, and taking one keeps the report at a line per probe.
      std::getline(lines, firstFailure_);
      // GoogleTest gives a null file name when the place of a failure is unknown.
      firstFailure_ = std::string(result.file_name() ? result.file_name() : "?") + ":" +
                      std::to_string(result.line_number()) + ": " + firstFailure_;
    }
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const ::testing::TestResult& result = *info.result();
    if (result.Skipped()) {
      ++skipped_;
      std::cout << "SKIP " << info.name() << std::endl;
      return;
    }
    const bool passed = result.Passed();
    ++(passed ? passed_ : failed_);
    std::cout << (passed ? "PASS " : "FAIL ") << info.name();
    if (!passed) std::cout << "  (" << firstFailure_ << ")";
    // Flushed after each probe, so the results so far are out even if a later one crashes the run.
    std::cout << std::endl;
    firstFailure_.clear();
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    std::cout << passed_ << " passed, " << failed_ << " failed";
    if (skipped_ > 0) std::cout << " (" << skipped_ << " skipped)";
    std::cout << std::endl;
  }

 private:
  int passed_ = 0, failed_ = 0, skipped_ = 0;
  std::string firstFailure_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
  // Release hands the default printer over to the caller, who must delete it; Append below passes
  // ownership of the new listener to GoogleTest.
  delete listeners.Release(listeners.default_result_printer());
  listeners.Append(new ProbeLines);
  // Nonzero if any probe failed, so a script can rely on the exit status without reading the
  // lines.
  return RUN_ALL_TESTS();
}
