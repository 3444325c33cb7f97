// Runs that end early: an interrupt or a termination on the last screen, and
// a start without a terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <regex>
#include <string>

#include "pty/session_checks.h"
#include "support/pty_session.h"

namespace pty_testing {
namespace {

struct InterruptCase {
  const char* name;
  std::function<void(PtySession&)> interrupt;
  int signal;
};

TEST(Interrupted, TerminalGivenBackAndNoFileWritten) {
  const InterruptCase cases[] = {
      {"SIGTERM", [](PtySession& session) { session.signal(SIGTERM); }, SIGTERM},
      {"Ctrl-C typed", [](PtySession& session) { session.send("\x03"); }, SIGINT},
  };
  for (const InterruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session;
    session.start();
    reachFinalNote(session);
    session.send("AB");  // the tag half typed: the file is one Enter away
    EXPECT_TRUE(session.waitForText(10, 4, "AB"));
    c.interrupt(session);

    EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(c.signal));
    EXPECT_NE(session.standardError().find("no application file was written"), std::string::npos)
        << session.standardError();
    EXPECT_TRUE(filesIn(session.directory()).empty());
    EXPECT_TRUE(session.cursorVisible());
    expectTerminalGivenBack(session);
  }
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
    EXPECT_TRUE(std::regex_match(session.standardError(), std::regex("enrolvex: [^\n.]+\\.\n")))
        << session.standardError();
    EXPECT_EQ(session.standardOutput(), "");
    EXPECT_EQ(session.terminalLog(), "");
    EXPECT_EQ(session.modesNow().c_lflag, session.modesBefore().c_lflag);
    EXPECT_TRUE(filesIn(session.directory()).empty());
  }
}

}  // namespace
}  // namespace pty_testing
