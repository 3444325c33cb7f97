// No answer is lost: a run killed at any point leaves a draft of exactly the
// answers confirmed, --resume brings them back, and --from starts from a
// written file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "appfile/application_file.h"
#include "draft/draft_text.h"
#include "pty/draft_files.h"
#include "pty/session_checks.h"
#include "support/file_text.h"
#include "support/golden.h"
#include "support/line_width.h"
#include "support/pty_session.h"
#include "support/temporary_directory.h"

namespace pty_testing {
namespace {

using testing_support::unbroken;

namespace fs = std::filesystem;
using forms::Application;

using testing_support::readFile;
using testing_support::withoutDate;

// Keys that confirm one answer, and that answer.
struct Answer {
  // The keys end in Enter, which is what confirms the answer; without it the text would count as
  // typed but not confirmed.
  std::string keys;
  // Makes the same change to a record that the keys make in the program. It does nothing where
  // plain Enter accepts what a fresh Application already holds.
  std::function<void(Application&)> stored;
};

// A whole run, answer by answer, after the title screen's key.
std::vector<Answer> wholeRun() {
  // The order is the order of the questions, and a test names a point in the run by its index
  // here: "Ann Nymous" is 0, "s3c?" is 9, "Byte Barn" is 11 and the last step is 36. A step added
  // or removed shifts the points chosen in AKillAtAnyPointLosesNoConfirmedAnswer.
  std::vector<Answer> run = {
      {"Ann Nymous\r", [](Application& a) { a.realName = "Ann Nymous"; }},
      {"42\r", [](Application& a) { a.age = "42"; }},
  };
  for (int i = 0; i < 7; ++i) run.push_back({"\r", [](Application&) {}});
  run.push_back({"s3c?\r", [](Application& a) { a.sessionPassword = "s3c?"; }});
  run.push_back({"\r\r", [](Application&) {}});  // two passwords, as one step
  run.push_back({"Byte Barn\r", [](Application& a) { a.bbsName = "Byte Barn"; }});
  for (int i = 0; i < 14; ++i) run.push_back({"\r", [](Application&) {}});
  // An arrow key first moves off the choice that Enter alone would take, so this step and the
  // similar ones below store a value that differs from the default.
  run.push_back({kCsi.right + "\r", [](Application& a) { a.crashmail = false; }});
  run.push_back({"USR\r", [](Application& a) { a.modemBrand = "USR"; }});
  run.push_back(
      {kCsi.left + "\r", [](Application& a) { a.modemSpeed = forms::ModemSpeed::k16800; }});
  // Two boxes are marked with Right between them, which gives bits 0 and 1 of the flags.
  run.push_back({" " + kCsi.right + " \r", [](Application& a) { a.protocolFlags = 0b11; }});
  run.push_back(
      {kCsi.right + "\r", [](Application& a) { a.notifyBy = forms::NotifyBy::kVoiceCall; }});
  run.push_back({"\r", [](Application&) {}});  // other networks: Yes
  run.push_back({"FidoNet\r", [](Application& a) { a.networkNames[0] = "FidoNet"; }});
  run.push_back({"1:2/3\r", [](Application& a) { a.networkAddresses[0] = "1:2/3"; }});
  run.push_back({"\r", [](Application&) {}});  // the table ends
  run.push_back(
      {kCsi.down + "\r", [](Application& a) { a.helpLevel = forms::HelpLevel::kFewQuestions; }});
  run.push_back({kCsi.right + "\r", [](Application& a) { a.becomeHub = false; }});
  return run;
}

// The record after the first n answers.
Application answered(const std::vector<Answer>& run, std::size_t n) {
  // Starts from a default record, so the steps with an empty function rely on the defaults being
  // what Enter confirms. n must not exceed run.size(), as the index is not checked.
  Application a;
  for (std::size_t i = 0; i < n; ++i) run[i].stored(a);
  return a;
}

// The qualified call reaches the overload that takes a directory. Unqualified, the name would find
// this function first, which hides the outer one and takes no path.
std::string draftIn(const PtySession& session) {
  return pty_testing::draftIn(session.draftDirectory());
}

// One way to end a run from outside; the name appears in the trace and also picks out SIGKILL, the
// one case with no ending message.
struct Kill {
  const char* name;
  std::function<void(PtySession&)> kill;
};

// After the answers have been kept, Enter on every step keeps them, and the
// tag is typed once Enter alone no longer moves on.
void enterThroughEverything(PtySession& session) { session.send(std::string(60, '\r') + "ABC\r"); }

TEST(KeptDraft, AKillAtAnyPointLosesNoConfirmedAnswer) {
  const Kill kills[] = {
      {"SIGTERM", [](PtySession& s) { s.signal(SIGTERM); }},
      {"SIGHUP", [](PtySession& s) { s.signal(SIGHUP); }},
      {"a closed terminal", [](PtySession& s) { s.hangUp(); }},
      {"SIGKILL", [](PtySession& s) { s.signal(SIGKILL); }},
  };
  const std::vector<Answer> run = wholeRun();
  // Counts of confirmed answers, not indexes: 10 stops after "s3c?" (index 9), 28 after "USR", and
  // 33 after "FidoNet" with its address still open. The last, 36, leaves one step unanswered, so
  // every resumed run still has a question to go on with.
  const std::size_t points[] = {1, 10, 11, 27, 28, 29, 33, 36};
  std::size_t next = 0;
  for (const std::size_t point : points) {
    // The kills take turns over the points: SIGTERM falls on 1 and 28, SIGHUP on 10 and 29, the
    // closed terminal on 11 and 33, SIGKILL on 27 and 36.
    const Kill& kill = kills[next++ % std::size(kills)];
    SCOPED_TRACE(std::string(kill.name) + " after answer " + std::to_string(point));
    const Application expected = answered(run, point);

    PtySession killed;
    killed.start();
    std::string keys = "x";
    for (std::size_t i = 0; i < point; ++i) keys += run[i].keys;
    killed.send(keys + "Zz");  // and the start of an answer not confirmed
    const std::string expectedDraft = keyedLines(expected);
    // send() does not wait for the program to act on the keys, so the kill must wait until the
    // draft holds these answers. Otherwise the run could die with keys still unread and the test
    // would fail for no fault of the draft.
    EXPECT_TRUE(killed.waitFor([&] { return answersIn(draftIn(killed)) == expectedDraft; }))
        << draftIn(killed);
    kill.kill(killed);
    killed.waitExit();
    // The ending names each file that holds the answers.
    if (kill.name != std::string("SIGKILL")) {
      // SIGKILL cannot be caught, so only the other endings leave the program time to say where
      // the answers are.
      const std::string said = unbroken(killed.standardError());
      EXPECT_NE(said.find("The answers are kept in " + draftPathIn(killed.draftDirectory())),
                std::string::npos)
          << said;
      for (const std::string& file : filesIn(killed.draftDirectory()))
        EXPECT_NE(said.find(file), std::string::npos) << file << " is not named: " << said;
    }
    // Checked again after the end, because an ending that the program handles could still change
    // the draft, for instance by adding the unconfirmed "Zz".
    EXPECT_EQ(answersIn(draftIn(killed)), expectedDraft);

    // The second run shares both places with the first: the state home, so that it finds the
    // draft, and the working directory. draftDirectory() is the state home plus "enrolvex", so its
    // parent is the value to pass on.
    PtySession resumed({.arguments = {"--resume"},
                        .directory = killed.directory(),
                        .stateHome = killed.draftDirectory().parent_path()});
    resumed.start();
    enterThroughEverything(resumed);
    ASSERT_EQ(resumed.waitExit(), ExitStatus::exited(0)) << unbroken(resumed.standardError());
    // The tag is typed only in the resumed run, so it is not among the answers replayed by
    // answered().
    Application whole = expected;
    whole.fileTag = "ABC";
    EXPECT_EQ(withoutDate(readFile(resumed.directory() / "KE-ABC.APP")),
              withoutDate(appfile::formatApplication(whole, {})));
    EXPECT_TRUE(fs::is_empty(resumed.draftDirectory())) << "the draft is removed";
  }
}

// The modification time, to the second, of the first file found whose name starts with "draft-".
// Directory order is unspecified, so this counts on a single draft. With none, the returned text
// makes the caller's comparison fail readably.
std::string savedOn(const fs::path& draftDirectory) {
  for (const auto& entry : fs::directory_iterator(draftDirectory)) {
    if (!entry.path().filename().string().starts_with("draft-")) continue;
    struct stat status {};
    if (::stat(entry.path().c_str(), &status) == 0) return dateText(status.st_mtim.tv_sec);
  }
  return "no draft";
}

// --resume says which draft it takes and goes on at the first question not
// confirmed, on its page drawn with the answers before it.
TEST(KeptDraft, ResumeSaysWhichDraftAndGoesOnWhereTheRunStopped) {
  PtySession killed;
  killed.start();
  // "55" has no Enter after it, so the area code is on the screen but not confirmed.
  killed.send("xAnn Nymous\r42\r55");
  EXPECT_TRUE(
      killed.waitFor([&] { return draftIn(killed).find("age = 42\n") != std::string::npos; }));
  struct stat status {};
  ASSERT_EQ(::stat(killed.draftDirectory().c_str(), &status), 0);
  // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID and
  // sticky, so an unexpected one of those fails too.
  EXPECT_EQ(status.st_mode & 07777, 0700u);
  for (const auto& entry : fs::directory_iterator(killed.draftDirectory())) {
    ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u) << entry.path();
  }
  killed.signal(SIGTERM);
  killed.waitExit();
  // Read after the first run has ended and before the second starts, since either may write the
  // draft and so change its time.
  const std::string saved = savedOn(killed.draftDirectory());

  PtySession resumed({.arguments = {"--resume"},
                      .directory = killed.directory(),
                      .stateHome = killed.draftDirectory().parent_path()});
  resumed.start();
  EXPECT_TRUE(resumed.waitForText(7, 31, "Personal Information"));
  // Row 11, column 28 is the start of the area code, the first question without a confirmed
  // answer.
  EXPECT_TRUE(resumed.waitFor([&] { return resumed.cursor() == Position{11, 28}; }));
  EXPECT_EQ(resumed.text(9, 28, 10), "Ann Nymous");
  EXPECT_EQ(resumed.cell(9, 28).style.fg, 3);
  EXPECT_EQ(resumed.text(10, 28, 2), "42");
  EXPECT_EQ(resumed.text(11, 28, 3), "\u00b7\u00b7\u00b7") << "what was not confirmed is not kept";
  resumed.send("5\r");
  EXPECT_TRUE(resumed.waitFor([&] { return resumed.cursor() == Position{11, 32}; }));
  resumed.signal(SIGTERM);
  resumed.waitExit();
  EXPECT_TRUE(unbroken(resumed.standardError())
                  .starts_with("enrolvex: going on with the application saved on " + saved +
                               " of Ann Nymous.\n"))
      << unbroken(resumed.standardError());
  // The resumed run's own draft must hold the old answers along with the new one, so that a second
  // interruption loses nothing either.
  EXPECT_NE(draftIn(resumed).find("real_name = Ann Nymous\nage = 42\n"
                                  "voice_phone.area_code = 5\n"),
            std::string::npos)
      << draftIn(resumed);
}

// Where an answer may hold the text the file puts after it, --resume gives
// back each answer as it was typed, not as the file's line splits.
TEST(KeptDraft, AnswersThatHoldTheirSeparatorComeBackAsTyped) {
  PtySession killed;
  killed.start();
  // The exchange "1", its line "-2"; the software "Po", its version " v1".
  killed.send("xAnn\r\r\r1\r-2\r" + std::string(7, '\r') + std::string(5, '\r') + "Po\r v1\r");
  // Two spaces follow the equals sign: the first belongs to the draft's layout, the second is the
  // first character of the answer " v1".
  EXPECT_TRUE(killed.waitFor([&] {
    return draftIn(killed).find("bbs_software.version =  v1\n") != std::string::npos;
  })) << draftIn(killed);
  killed.signal(SIGTERM);
  killed.waitExit();

  PtySession resumed({.arguments = {"--resume"},
                      .directory = killed.directory(),
                      .stateHome = killed.draftDirectory().parent_path()});
  resumed.start();
  EXPECT_TRUE(resumed.waitFor([&] { return resumed.cursor() == Position{13, 22}; }));
  // The dot right after "Po" shows that the name ends there and has taken in nothing of the
  // version.
  EXPECT_EQ(resumed.text(12, 22, 3), "Po\u00b7");
  EXPECT_EQ(resumed.text(12, 63, 4), " v1\u00b7");
  enterThroughEverything(resumed);
  ASSERT_EQ(resumed.waitExit(), ExitStatus::exited(0)) << unbroken(resumed.standardError());
  const std::string file = readFile(resumed.directory() / "KE-ABC.APP");
  // The file's line is ambiguous: "1--2" could be "1" and "-2" or "1-" and "2". Likewise "Po v v1"
  // below could split as "Po" and " v1" or as "Po v" and "1".
  EXPECT_NE(file.find("Voice #   : () 1--2\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Software  : Po v v1\r\n"), std::string::npos) << file;
}

// XDG_STATE_HOME names a file: no draft can be saved, yet the run goes on.
TEST(KeptDraft, ADraftThatCannotBeSavedNeverStopsTheRunAndTheEndingSaysWhy) {
  const testing_support::TemporaryDirectory made("enrolvex-nostate");
  const fs::path notADirectory = made.path() / "state";
  // The temporary stream closes at the end of the statement, so the file is in place before any
  // session starts.
  std::ofstream(notADirectory) << "a file";
  for (const bool interrupted : {true, false}) {
    SCOPED_TRACE(interrupted ? "Ctrl-C on the Final Note" : "the file written");
    PtySession session({.stateHome = notADirectory});
    session.start();
    reachFinalNote(session);
    session.send(interrupted ? "AB\x03" : "AB\r");
    if (interrupted) {
      // The run must end by the signal itself, not by an exit code, so that a parent process can
      // tell it was interrupted.
      EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGINT));
      EXPECT_NE(unbroken(session.standardError())
                    .find("The answers could not be kept: cannot save the draft in " +
                          (notADirectory / "enrolvex").string() + ": Not a directory.\n"),
                std::string::npos)
          << unbroken(session.standardError());
    } else {
      EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
      EXPECT_TRUE(fs::exists(session.directory() / "KE-AB.APP"));
    }
  }
}

TEST(FromAFile, EnterThroughEveryStepWritesTheSameFile) {
  // The constructor only makes the working directory; the program reads KE-ABC.APP after start(),
  // which leaves time to write the file in between.
  PtySession session({.arguments = {"--from", "KE-ABC.APP"}});
  const std::string before = testing_support::readGolden("full_run.app");
  std::ofstream(session.directory() / "KE-ABC.APP", std::ios::binary) << before;
  session.start();
  session.send("x" + std::string(60, '\r'));  // the tag starts as ABC, from the name
  ASSERT_EQ(session.waitExit(), ExitStatus::exited(0)) << unbroken(session.standardError());
  // The run writes to the name it read from, so the result is compared with the text kept in
  // memory.
  EXPECT_EQ(withoutDate(readFile(session.directory() / "KE-ABC.APP")), withoutDate(before));
}

struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  std::string file;  // written as KE-OLD.APP first, when not empty
  // Compared as a prefix, because the first case goes on with a directory that differs from run to
  // run.
  std::string message;
};

TEST(StartRefused, OneLineAndStatusTwoBeforeTheTerminalIsTouched) {
  // Cut just before "CrashMail", this text is whole up to that label, so the refusal must name the
  // line where the label was expected.
  const std::string good = testing_support::readGolden("full_run.app");
  const Refusal cases[] = {
      {"no draft", {"--resume"}, "", "enrolvex: there is no kept draft to resume in "},
      {"a damaged file",
       {"--from", "KE-OLD.APP"},
       good.substr(0, good.find("CrashMail")),
       "enrolvex: KE-OLD.APP: line 30: the file ends here; expected \"CrashMail : \""},
      {"no such file",
       {"--from", "KE-NONE.APP"},
       "",
       "enrolvex: cannot read KE-NONE.APP: No such file or directory.\n"},
      {"an argument that would set the terminal's title",
       {"\x1b]0;pwned\a"},
       "",
       "enrolvex: unrecognized argument '<Escape>]0;pwned<Ctrl-G>'; try 'enrolvex --help'.\n"},
      {"--plain with --charset, which is for the pages",
       {"--plain", "--charset=ascii"},
       "",
       "enrolvex: --plain and --charset cannot be used together; try 'enrolvex --help'.\n"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session({.arguments = c.arguments});
    // Must come before start(), as the program reads its arguments' file at once. The cases with
    // an empty text run without KE-OLD.APP.
    if (!c.file.empty()) std::ofstream(session.directory() / "KE-OLD.APP") << c.file;
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
    const std::string message = unbroken(session.standardError());
    EXPECT_TRUE(message.starts_with(c.message)) << message;
    // Exactly one line break also means that nothing, such as a usage text, follows the message.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    // Standard error is collected apart from the terminal, so a single byte here would mean that
    // the program had begun to draw or change modes before refusing.
    EXPECT_EQ(session.terminalLog(), "");
    if (!c.file.empty()) {
      EXPECT_EQ(readFile(session.directory() / "KE-OLD.APP"), c.file) << "the file is unchanged";
    }
  }
}

}  // namespace
}  // namespace pty_testing
