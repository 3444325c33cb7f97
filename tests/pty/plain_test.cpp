// The line-by-line mode on a terminal, as a screen reader hears it: plain
// lines with no escape sequence, and a password that is never shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "support/pty_session.h"

namespace {

using pty_testing::ExitStatus;
using pty_testing::PtySession;

// Every prompt ends its line with "): " (a field) or "]: " (a question of
// options), nothing else the mode writes does.
int promptsIn(const std::string& log) {
  int count = 0;
  for (std::size_t at = 0; (at = log.find(": ", at)) != std::string::npos; ++at)
    if (at > 0 && (log[at - 1] == ')' || log[at - 1] == ']')) ++count;
  return count;
}

TEST(PlainOnATerminal, NoEscapeSequenceAndNoEchoOfAPassword) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  session.start();
  // The answers by prompt, from 1; Enter for the others.
  const auto answerTo = [](int prompt) -> std::string {
    switch (prompt) {
      case 1: return "Ann";
      case 10: return "Zq7#pw";  // the session password
      case 33: return "2";       // no other networks
      case 36: return "T";       // the tag, the last prompt
      default: return "";
    }
  };
  for (int prompt = 1; prompt <= 36; ++prompt) {
    // Typed only once the prompt is out, as a person would: echo is off by then.
    ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= prompt; }))
        << "prompt " << prompt << " never came; the terminal shows:\n"
        << session.terminalLog();
    session.send(answerTo(prompt) + "\r");
  }
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
  const std::string& log = session.terminalLog();
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
  EXPECT_TRUE(std::all_of(log.begin(), log.end(), [](char ch) {
    return ch == '\r' || ch == '\n' || static_cast<unsigned char>(ch) >= ' ';
  })) << log;
  EXPECT_NE(log.find("Your Real Full Name (up to 33 letters, blanks and _): Ann\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("Session Password (up to 8 letters, digits, blanks and - : / \\ . # ?): \r\n"),
            std::string::npos);
  EXPECT_EQ(log.find("Zq7#pw"), std::string::npos) << log;
  EXPECT_TRUE(std::filesystem::exists(session.directory() / "KE-T.APP"));
  EXPECT_EQ(session.modesNow().c_lflag, session.modesBefore().c_lflag);
}

}  // namespace

namespace {

// Ctrl-C at the password: the echo comes back, one line says so and that
// the answers are kept, and the interrupt ends the program as it would any
// other.
TEST(PlainOnATerminal, InterruptedAtAPasswordGivesTheEchoBack) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  session.start();
  for (int prompt = 1; prompt < 10; ++prompt) {
    ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= prompt; }));
    session.send("\r");
  }
  ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= 10; }));
  session.send("\x03");
  EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGINT));
  EXPECT_EQ(session.standardError(),
            "enrolvex: interrupted; no application file was written. The answers are kept: "
            "enrolvex --resume continues.\n");
  EXPECT_FALSE(std::filesystem::is_empty(session.draftDirectory()));
  EXPECT_EQ(session.modesNow().c_lflag, session.modesBefore().c_lflag);
  EXPECT_TRUE(std::filesystem::is_empty(session.directory()));
}

// On a terminal a failed write asks the tag again, as the screens do.
TEST(PlainOnATerminal, AFailedWriteAsksTheTagAgain) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  std::filesystem::create_directory(session.directory() / "KE-T.APP");
  session.start();
  for (int prompt = 1; prompt <= 36; ++prompt) {
    ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= prompt; }));
    session.send(prompt == 33 ? "2\r" : prompt == 36 ? "T\r" : "\r");
  }
  ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= 37; }));
  EXPECT_NE(session.terminalLog().find("Tag (up to 5 letters, digits and _) [T]: "),
            std::string::npos);
  session.send("U\r");
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
  EXPECT_EQ(session.standardError(), "Cannot write KE-T.APP: Is a directory\n");
  EXPECT_TRUE(std::filesystem::exists(session.directory() / "KE-U.APP"));
}

}  // namespace
