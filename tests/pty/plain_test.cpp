// The line-by-line mode on a terminal, as a screen reader hears it: plain
// lines with no escape sequence, a password that is never shown, and the
// answers read back before the file is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "pty/draft_files.h"
#include "pty/session_checks.h"
#include "support/file_text.h"
#include "support/golden.h"
#include "support/line_width.h"
#include "support/pty_session.h"
#include "support/temporary_directory.h"

namespace {

using pty_testing::draftPathIn;
using testing_support::unbroken;

using pty_testing::ExitStatus;
using pty_testing::filesIn;
using pty_testing::PtySession;

// The title's offer of its introduction, which Enter alone passes.
constexpr std::string_view kTitlePrompt = "i reads the introduction; Enter alone goes on: ";

// Every question ends with a prompt ending in ": ", and before the review
// nothing else the mode writes does; counted after the title's.
int promptsIn(const std::string& log) {
  const std::size_t title = log.find(kTitlePrompt);
  int count = 0;
  for (std::size_t at = title == std::string::npos ? 0 : title + kTitlePrompt.size();
       (at = log.find(": ", at)) != std::string::npos; ++at)
    ++count;
  return count;
}

// A fresh run on a terminal: past the title, at the first question.
void startAtTheQuestions(PtySession& session) {
  session.start();
  ASSERT_TRUE(session.waitFor([&] { return session.terminalLog().ends_with(kTitlePrompt); }))
      << session.terminalLog();
  session.send("\r");
}

constexpr std::string_view kReviewPrompt = "the file: ";
constexpr int kTagPrompt = 36;  // with No to other networks

// Answers the questions from first to last, each once its prompt is out,
// as a person would type: Enter alone unless answerTo says otherwise, No
// to other networks (question 33) and T for the tag. Prompts asked again
// come on top of the count.
void answerQuestions(PtySession& session, int first, int last,
                     const std::function<std::string(int)>& answerTo = {}, int askedAgain = 0) {
  for (int question = first; question <= last; ++question) {
    ASSERT_TRUE(session.waitFor([&] {
      return promptsIn(session.terminalLog()) >= question + askedAgain;
    })) << "question "
        << question << " never came; the terminal shows:\n"
        << session.terminalLog();
    std::string answer = answerTo ? answerTo(question) : "";
    if (answer.empty()) answer = question == 33 ? "2" : question == kTagPrompt ? "T" : "";
    session.send(answer + "\r");
  }
}

void writeAtTheReview(PtySession& session) {
  ASSERT_TRUE(session.waitFor([&] { return session.terminalLog().ends_with(kReviewPrompt); }))
      << session.terminalLog();
  session.send("\r");
}

// Written at the review, the file holds the session and AreaMgr passwords
// given, which the terminal never showed.
void expectWrittenWithPasswordsUnseen(PtySession& session, const std::string& sessionPassword,
                                      const std::string& areaMgrPassword) {
  writeAtTheReview(session);
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
  const std::string& log = session.terminalLog();
  for (const std::string& password : {sessionPassword, areaMgrPassword}) {
    if (password.empty()) continue;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
  }
  const std::string file = testing_support::readFile(session.directory() / "KE-T.APP");
  const std::size_t from = file.find("Session: ");
  EXPECT_EQ(file.substr(from, file.find("* BBS") - from),
            "Session: " + sessionPassword + "\r\n \xC3 AreaMgr: " + areaMgrPassword +
                "\r\n \xC0 Packet : \r\n");
}

TEST(PlainOnATerminal, NoEscapeSequenceAndNoEchoOfAPassword) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  startAtTheQuestions(session);
  answerQuestions(session, 1, kTagPrompt, [](int prompt) -> std::string {
    return prompt == 1 ? "Ann" : prompt == 10 ? "Zq7#pw" : "";
  });
  // Every answer was just asked: the review lists them on request.
  ASSERT_TRUE(session.waitFor([&] { return session.terminalLog().ends_with(kReviewPrompt); }));
  EXPECT_EQ(session.terminalLog().find("Your answers:"), std::string::npos);
  session.send("l\r");
  ASSERT_TRUE(session.waitFor(
      [&] { return session.terminalLog().find("Your answers:") != std::string::npos; }));
  writeAtTheReview(session);
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
  const std::string& log = session.terminalLog();
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
  EXPECT_TRUE(std::all_of(log.begin(), log.end(), [](char ch) {
    return ch == '\r' || ch == '\n' || static_cast<unsigned char>(ch) >= ' ';
  })) << log;
  // The prompt's last line has room for an answer as long as the field.
  EXPECT_NE(log.find("Your Real Full Name, up to 33 letters A to Z, spaces and\r\n"
                     "underscores: Ann\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("headquarters.\r\nPassword for the session: \r\n"), std::string::npos);
  EXPECT_NE(log.find("10) Password for the session: set\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Zq7#pw"), std::string::npos) << log;
  EXPECT_EQ(testing_support::linesTooWide(log), std::vector<std::string>());
  EXPECT_TRUE(std::filesystem::exists(session.directory() / "KE-T.APP"));
  EXPECT_EQ(session.modesNow().c_lflag, session.modesBefore().c_lflag);
}

// Ctrl-C at the password: the echo comes back, the message starts on a
// line of its own and says that the answers are kept, and the interrupt
// ends the program as it would any other.
TEST(PlainOnATerminal, InterruptedAtAPasswordGivesTheEchoBack) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  startAtTheQuestions(session);
  answerQuestions(session, 1, 9);
  ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= 10; }));
  session.send("\x03");
  EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGINT));
  EXPECT_EQ(unbroken(session.standardError()),
            "enrolvex: interrupted; no application file was written. The answers are kept in " +
                draftPathIn(session.draftDirectory()) + ": enrolvex --plain --resume continues.\n");
  EXPECT_TRUE(session.terminalLog().ends_with("headquarters.\r\nPassword for the session: \r\n"))
      << session.terminalLog();
  EXPECT_FALSE(std::filesystem::is_empty(session.draftDirectory()));
  EXPECT_EQ(session.modesNow().c_lflag, session.modesBefore().c_lflag);
  EXPECT_TRUE(std::filesystem::is_empty(session.directory()));
}

// Ctrl-Z halfway through a password, then fg: what was typed of it never
// reaches the shell, and the prompt is asked again with the echo off.
TEST(PlainOnATerminal, StoppedAtAPasswordAsksItAgainAfterFg) {
  PtySession session(PtySession::Options{.jobControl = true, .arguments = {"--plain"}});
  startAtTheQuestions(session);
  answerQuestions(session, 1, 9);
  ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= 10; }));
  session.send("Zq");
  session.send("\x1a");
  ASSERT_TRUE(session.waitFor([&] { return (session.modesNow().c_lflag & ECHO) != 0; }));
  session.writeAsOtherProgram("$ fg\r\n");
  session.foreground();
  ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= 11; }))
      << session.terminalLog();
  EXPECT_TRUE(session.terminalLog().ends_with("headquarters.\r\nPassword for the session: "));
  ASSERT_TRUE(session.waitFor([&] { return (session.modesNow().c_lflag & ECHO) == 0; }));
  session.send("pw1\r");
  answerQuestions(session, 11, kTagPrompt, {}, 1);
  expectWrittenWithPasswordsUnseen(session, "pw1", "");
}

// A password typed before its prompt was shown as it was typed: it is not
// taken. One typed while the password before it was read is never shown,
// and is taken.
TEST(PlainOnATerminal, APasswordTypedAheadIsDroppedOrNeverShown) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  startAtTheQuestions(session);
  answerQuestions(session, 1, 8);
  ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= 9; }));
  session.send("K1A\rshown\r");  // the postal code, then the session password too early
  ASSERT_TRUE(session.waitFor([&] { return promptsIn(session.terminalLog()) >= 10; }));
  ASSERT_TRUE(session.waitFor([&] {
    return unbroken(session.standardError()).find("is not taken") != std::string::npos;
  })) << unbroken(session.standardError());
  session.send("pw1\rpw2\r");  // the session password, and the next one ahead of its prompt
  answerQuestions(session, 12, kTagPrompt);
  expectWrittenWithPasswordsUnseen(session, "pw1", "pw2");
}

// On a terminal a failed write asks the tag again, as the screens do.
TEST(PlainOnATerminal, AFailedWriteAsksTheTagAgain) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  std::filesystem::create_directory(session.directory() / "KE-T.APP");
  startAtTheQuestions(session);
  answerQuestions(session, 1, kTagPrompt);
  writeAtTheReview(session);
  ASSERT_TRUE(session.waitFor([&] {
    return unbroken(session.terminalLog())
        .ends_with(
            "Tag, now \"T\", 1 to 5 letters A to Z, digits and underscores; Enter alone "
            "keeps it: ");
  })) << session.terminalLog();
  session.send("U\r");
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
  EXPECT_EQ(unbroken(session.standardError()), "Cannot write KE-T.APP: Is a directory\n");
  EXPECT_TRUE(std::filesystem::exists(session.directory() / "KE-U.APP"));
}

}  // namespace

namespace {

// Sends each answer once the terminal's output ends with the text before
// it (its lines joined where they were broken between words), newly written
// since the answer before, and returns what was written meanwhile.
class Conversation {
 public:
  explicit Conversation(PtySession& session) : session_(session) {}
  std::string answer(std::string_view after, std::string_view answer) {
    const bool came = session_.waitFor([&] {
      // As read, where a line was broken between words.
      return session_.terminalLog().size() > mark_ &&
             unbroken(session_.terminalLog().substr(mark_)).ends_with(after);
    });
    EXPECT_TRUE(came) << "\"" << after << "\" never came; the terminal shows:\n"
                      << session_.terminalLog().substr(mark_);
    std::string shown = session_.terminalLog().substr(mark_);
    mark_ = session_.terminalLog().size();
    session_.send(std::string(answer) + "\r");
    return shown;
  }

 private:
  PtySession& session_;
  std::size_t mark_ = 0;
};

constexpr std::string_view kNetworksQuestion = "(Enter alone for No): ";

// The review asks an answer again by its number, and the questions its new
// answer brings in: Yes to other networks asks the table, No leaves it out
// of the list and of the file, and Yes again brings it back as it was.
TEST(PlainReview, ChangesAnAnswerAndTheNetworksYesToNoAndBack) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  startAtTheQuestions(session);
  answerQuestions(session, 1, kTagPrompt,
                  [](int question) -> std::string { return question == 1 ? "Ann" : ""; });
  Conversation talk(session);
  talk.answer(kReviewPrompt, "33");
  talk.answer(kNetworksQuestion, "yes");
  talk.answer("to finish: ", "FidoNet");
  talk.answer("full stops: ", "1:1/1");
  talk.answer("Network Name 2 of 5, up to 39: ", "");
  // The answers numbered anew: all of them again.
  const std::string withYes = talk.answer(kReviewPrompt, "33");
  EXPECT_NE(withYes.find("34) Network Name 1 of 5: FidoNet; 35) Your Address 1 of 5: 1:1/1\r\n"
                         "36) Network Name 2 of 5: (empty)\r\n"),
            std::string::npos)
      << withYes;
  talk.answer("(Enter alone for Yes): ", "n");
  const std::string withNo = talk.answer(kReviewPrompt, "33");
  EXPECT_NE(withNo.find("33) Are you a member of any other Echomail Networks? No\r\n34) How much"),
            std::string::npos)
      << withNo;
  talk.answer(kNetworksQuestion, "1");
  talk.answer("a tilde (~) alone to finish here: ", "");
  talk.answer("a tilde (~) alone empties it: ", "");
  talk.answer("Network Name 2 of 5, up to 39: ", "");
  talk.answer(kReviewPrompt, "1");
  talk.answer("a tilde (~) alone empties it: ", "Bea");
  // Only the answer that changed, then the question.
  const std::string renamed = talk.answer(kReviewPrompt, "l");
  EXPECT_TRUE(renamed.starts_with("Bea\r\n1) Your Real Full Name: Bea\r\nA number from 1 to 39"))
      << renamed;
  const std::string listed = talk.answer(kReviewPrompt, "");
  EXPECT_NE(listed.find("Your answers:\r\n1) Your Real Full Name: Bea\r\n2) Your Age:"),
            std::string::npos)
      << listed;
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
  const std::string text = testing_support::readFile(session.directory() / "KE-T.APP");
  EXPECT_NE(text.find("Bea\r\n"), std::string::npos);
  EXPECT_NE(text.find("FidoNet at address: 1:1/1\r\n"), std::string::npos) << text;
}

TEST(PlainReview, LeftWithQTheAnswersAreKeptAndNoFileWritten) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  startAtTheQuestions(session);
  answerQuestions(session, 1, kTagPrompt);
  Conversation talk(session);
  talk.answer(kReviewPrompt, "37");  // no such answer: asked again
  const std::string again = talk.answer(kReviewPrompt, "q");
  EXPECT_TRUE(again.starts_with("37\r\nA number from 1 to 36 changes that answer;")) << again;
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(1));
  EXPECT_EQ(unbroken(session.standardError()),
            "\"37\" is not the number of an answer.\n"
            "enrolvex: left at the review; no application file was written. The answers are "
            "kept in " +
                draftPathIn(session.draftDirectory()) + ": enrolvex --plain --resume continues.\n");
  EXPECT_TRUE(std::filesystem::is_empty(session.directory()));
  // Ended by itself, the run leaves its draft alone, the copies of earlier saves gone.
  EXPECT_EQ(filesIn(session.draftDirectory()).size(), 1u);
}

namespace fs = std::filesystem;

// With every answer there, a run on a terminal goes straight to the review:
// to change one answer of a file written before, or after q at the review.
TEST(PlainReview, EveryAnswerThereGoesStraightToTheReview) {
  const testing_support::TemporaryDirectory directory("enrolvex-review");
  const testing_support::TemporaryDirectory state("enrolvex-review-state");
  {
    std::ofstream file(directory.path() / "KE-Ab_1.APP", std::ios::binary);
    file << testing_support::readGolden("full_run.app");
  }
  PtySession from({.arguments = {"--plain", "--from", "KE-Ab_1.APP"},
                   .directory = directory.path(),
                   .stateHome = state.path()});
  from.start();
  Conversation talk(from);
  const std::string first = talk.answer(kReviewPrompt, "q");
  EXPECT_EQ(first.find("Personal Information"), std::string::npos) << first;
  EXPECT_NE(first.find("1) Your Real Full Name: Ann Nymous\r\n"), std::string::npos) << first;
  // The two questions of a paragraph by the file's few words.
  EXPECT_NE(first.find("\n44) How much help: New to this and totally confused\r\n"
                       "45) Become a Hub: No\r\n"),
            std::string::npos)
      << first;
  EXPECT_EQ(from.waitExit(), ExitStatus::exited(1));

  fs::remove(directory.path() / "KE-Ab_1.APP");

  PtySession left(
      {.arguments = {"--plain"}, .directory = directory.path(), .stateHome = state.path()});
  startAtTheQuestions(left);
  answerQuestions(left, 1, kTagPrompt);
  Conversation leaving(left);
  leaving.answer(kReviewPrompt, "q");
  EXPECT_EQ(left.waitExit(), ExitStatus::exited(1));
  PtySession resumed({.arguments = {"--plain", "--resume"},
                      .directory = directory.path(),
                      .stateHome = state.path()});
  resumed.start();
  Conversation again(resumed);
  const std::string review = again.answer(kReviewPrompt, "7");
  EXPECT_EQ(review.find("Final Note"), std::string::npos) << review;
  again.answer("City, up to 33 letters A to Z, spaces and underscores: ", "Elmwood");
  again.answer(kReviewPrompt, "");
  EXPECT_EQ(resumed.waitExit(), ExitStatus::exited(0)) << unbroken(resumed.standardError());
  EXPECT_NE(testing_support::readFile(directory.path() / "KE-T.APP").find("City      : Elmwood"),
            std::string::npos);
}

// The title's introduction, heard at every run, is read on a terminal
// only when asked for; a file of answers has no line for the asking.
TEST(PlainOnATerminal, TheTitlesIntroductionIsReadOnRequest) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  session.start();
  Conversation talk(session);
  const std::string title = talk.answer(kTitlePrompt, "Ann");
  EXPECT_NE(title.find("K E L T O R I A\r\nEnrolvex v1.0\r\n"), std::string::npos) << title;
  EXPECT_EQ(title.find("Thank you for choosing Kelto."), std::string::npos) << title;
  EXPECT_EQ(talk.answer(kTitlePrompt, "I"), "Ann\r\n" + std::string(kTitlePrompt));
  EXPECT_NE(unbroken(session.standardError()).find("\"Ann\" is neither i nor Enter alone."),
            std::string::npos)
      << session.standardError();
  const std::string introduction = talk.answer("spaces and underscores: ", "");
  EXPECT_TRUE(introduction.starts_with("I\r\nThank you for choosing Kelto. A network dedicated"))
      << introduction;
  EXPECT_NE(introduction.find("like the network! Apply now!\r\n\r\nPersonal Information\r\n"),
            std::string::npos)
      << introduction;
  session.signal(SIGTERM);
  session.waitExit();
}

// The answers ended at the title: no question was reached, and the
// ending says so rather than calling the introduction one.
TEST(PlainOnATerminal, EndedAtTheTitleSaysNoQuestionWasReached) {
  PtySession session(PtySession::Options{.arguments = {"--plain"}});
  session.start();
  ASSERT_TRUE(session.waitFor([&] { return session.terminalLog().ends_with(kTitlePrompt); }))
      << session.terminalLog();
  session.send("\x04");  // Ctrl-D
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(1));
  EXPECT_EQ(unbroken(session.standardError()),
            "enrolvex: the answers ended before the first question. No application file was "
            "written.\n");
}

// A screen reader's user who set ACCESSIBLE, as for other programs'
// accessible modes, gets the line mode on any terminal.
TEST(PlainOnATerminal, AccessibleSetAsksLineByLine) {
  for (const char* accessible : {"ACCESSIBLE=1", "ACCESSIBLE="}) {
    SCOPED_TRACE(accessible);
    PtySession session({.environment = {accessible}});
    session.start();
    const bool lineByLine = std::string_view(accessible) != "ACCESSIBLE=";
    if (lineByLine) {
      EXPECT_TRUE(session.waitFor([&] { return session.terminalLog().ends_with(kTitlePrompt); }))
          << session.terminalLog();
      EXPECT_EQ(session.terminalLog().find('\x1b'), std::string::npos) << session.terminalLog();
    } else {
      EXPECT_TRUE(
          session.waitFor([&] { return session.terminalLog().find('\x1b') != std::string::npos; }));
    }
    session.signal(SIGTERM);
    session.waitExit();
  }
}

}  // namespace
