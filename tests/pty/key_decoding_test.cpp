// Keys that only a real terminal can bring, typed into the first field of
// the Personal Information screen: none of them types anything. The decoder's
// unit tests take every other sequence.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "pty/session_checks.h"
#include "support/pty_session.h"

namespace pty_testing {
namespace {

struct KeyCase {
  const char* name;
  std::string bytes;
  int bells;
  bool thenSilence;  // the key is told apart by the pause after it
};

TEST(KeysOnTheTerminal, TypeNothingIntoAField) {
  const KeyCase cases[] = {
      {"lone Escape", "\x1b", 0, true},
      {"Ctrl-\\, code 28, the terminal's quit key", "\x1c", 1, false},
      {"Ctrl-Space, NUL", std::string(1, '\0'), 0, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session;
    session.start();
    expectScreen(session, "title");
    session.send("x");
    expectScreen(session, "personal");
    session.send(c.bytes);
    // A person pressing Escape alone leaves the line silent long after the
    // program's 50 ms wait for the rest of a sequence.
    if (c.thenSilence) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    session.send("a");

    EXPECT_TRUE(session.waitFor([&] { return session.cursor() == Position{9, 29}; }));
    EXPECT_EQ(session.text(9, 28, 3), "a··");  // the a in the first cell, the fill after it
    EXPECT_EQ(bellsIn(session.terminalLog()), c.bells);
    session.signal(SIGTERM);
    session.waitExit();
  }
}

// NUL, Ctrl-Space, reaches the program only when the terminal passes it.
TEST(KeysOnTheTerminal, NulEndsTheTitleScreensWait) {
  PtySession session;
  session.start();
  expectScreen(session, "title");
  session.send(std::string(1, '\0'));
  expectScreen(session, "personal");
  session.signal(SIGTERM);
  session.waitExit();
}

}  // namespace
}  // namespace pty_testing
