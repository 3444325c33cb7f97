// Keys as a real terminal sends them, typed into the first field of the
// Personal Information screen: none of them types anything.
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
      {"UTF-8 e acute", "\xc3\xa9", 1, false},
      {"lone Escape", "\x1b", 0, true},
      {"Left as ESC [ D", kCsi.left, 0, false},
      {"Right as ESC O C", kSs3.right, 0, false},
      {"Ctrl+Left", "\x1b[1;5D", 0, false},
      {"Ctrl-\\, code 28", "\x1c", 1, false},
      {"keypad 5, unknown", "\x1b[E", 0, false},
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

TEST(KeysOnTheTerminal, AnyKeyEndsTheTitleScreensWait) {
  const std::string keys[] = {"\x1b[25~", "\x1b[29~", "\x1b[E", std::string(1, '\0')};
  for (const std::string& key : keys) {
    SCOPED_TRACE(testing::PrintToString(key));
    PtySession session;
    session.start();
    expectScreen(session, "title");
    session.send(key);
    expectScreen(session, "personal");
    session.signal(SIGTERM);
    session.waitExit();
  }
}

}  // namespace
}  // namespace pty_testing
