// Runs that end early: an interrupt or a termination wherever the run waits,
// with the cursor hidden or shown, and a start without a terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <regex>
#include <string>

#include "pty/session_checks.h"
#include "support/line_width.h"
#include "support/pty_session.h"

namespace pty_testing {
namespace {

using testing_support::unbroken;

struct Interrupt {
  const char* name;
  std::function<void(PtySession&)> send;
  int signal;
};

const Interrupt kInterrupts[] = {
    {"SIGTERM", [](PtySession& session) { session.signal(SIGTERM); }, SIGTERM},
    {"Ctrl-C typed", [](PtySession& session) { session.send("\x03"); }, SIGINT},
};

// Where a run is interrupted: with the cursor hidden (the title, a selector,
// the wait for any key) or shown (the tag half typed, one Enter from the file).
struct Place {
  const char* name;
  std::function<void(PtySession&)> reach;
  bool cursorShown;
};

const Place kPlaces[] = {
    {"the title", [](PtySession& session) { expectScreen(session, "title"); }, false},
    {"the crash mail selector",
     [](PtySession& session) {
       session.send("x" + std::string(12 + 15, '\r'));
       EXPECT_TRUE(session.waitFor([&] {
         return session.text(7, 30, 21) == "BBS Information [1/2]" && !session.cursorVisible();
       }));
     },
     false},
    {"the wait for any key",
     [](PtySession& session) {
       session.send("x" + std::string(12 + 19, '\r') + "\r" + kCsi.right + "\r" + "\r\r");
       EXPECT_TRUE(session.waitForText(24, 1, "Press any key to continue..."));
     },
     false},
    {"the tag half typed",
     [](PtySession& session) {
       reachFinalNote(session);
       session.send("AB");
       EXPECT_TRUE(session.waitForText(10, 4, "AB"));
     },
     true},
};

TEST(Interrupted, TerminalGivenBackWithTheCursorShownAndNoFileWritten) {
  for (const Place& place : kPlaces) {
    for (const Interrupt& interrupt : kInterrupts) {
      SCOPED_TRACE(std::string(interrupt.name) + " at " + place.name);
      PtySession session;
      session.start();
      place.reach(session);
      EXPECT_EQ(session.cursorVisible(), place.cursorShown);
      interrupt.send(session);

      EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(interrupt.signal));
      EXPECT_NE(unbroken(session.standardError()).find("no application file was written"),
                std::string::npos)
          << unbroken(session.standardError());
      EXPECT_TRUE(filesIn(session.directory()).empty());
      EXPECT_TRUE(session.cursorVisible());
      expectTerminalGivenBack(session);
    }
  }
}

// Ctrl-\ is a key while the form runs (it sounds the tone); the signal sent
// from outside still ends the run. Its core dump, if any, is the system's.
TEST(Interrupted, QuitSignalFromOutsideStillGivesTheTerminalBack) {
  PtySession session;
  session.start();
  ASSERT_TRUE(session.waitForText(24, 6, "Press any key"));
  session.signal(SIGQUIT);
  EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGQUIT));
  EXPECT_NE(unbroken(session.standardError()).find("no application file was written"),
            std::string::npos)
      << unbroken(session.standardError());
  EXPECT_TRUE(session.cursorVisible());
  expectTerminalGivenBack(session);
}

struct NoTerminalCase {
  const char* name;
  bool inputFromTerminal;
  bool outputToTerminal;
};

TEST(NoTerminal, OneSentenceOnStandardErrorAndNothingElse) {
  const NoTerminalCase cases[] = {
      {"input /dev/null, output a pipe", false, false},
      {"output a pipe", true, false},
      {"input /dev/null", false, true},
  };
  for (const NoTerminalCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session(
        {.inputFromTerminal = c.inputFromTerminal, .outputToTerminal = c.outputToTerminal});
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
    EXPECT_TRUE(
        std::regex_match(unbroken(session.standardError()), std::regex("enrolvex: [^\n.]+\\.\n")))
        << unbroken(session.standardError());
    EXPECT_EQ(session.standardOutput(), "");
    EXPECT_EQ(session.terminalLog(), "");
    EXPECT_EQ(session.modesNow().c_lflag, session.modesBefore().c_lflag);
    EXPECT_TRUE(filesIn(session.directory()).empty());
  }
}

}  // namespace
}  // namespace pty_testing
