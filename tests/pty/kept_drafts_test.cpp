// How long a copy of the passwords lives: a kept draft is said at the start
// of every other run and once the file is written, a draft untouched for 30
// days and a temporary file no live run holds are removed at the next start,
// and a draft that cannot be read is set aside, never in the way of one
// that can.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draft/draft_end.h"
#include "draft/draft_text.h"
#include "pty/draft_files.h"
#include "pty/session_checks.h"
#include "support/line_width.h"
#include "support/pty_session.h"
#include "support/temporary_directory.h"

namespace pty_testing {
namespace {

using testing_support::unbroken;

namespace fs = std::filesystem;

// In seconds, 86,400. Drafts are planted 29 and 31 of these days back, on either side of the
// 30-day limit.
constexpr std::time_t kDay = 24 * 60 * 60;

std::string draftOf(const std::string& name) {
  forms::Application a;
  a.realName = name;
  a.sessionPassword = "s3c";
  return savedDraft(a);
}

// To be called before the session starts, so that the run finds the planted files. The mode is set
// by hand because create_directory leaves it to the umask, and the program refuses a directory
// that is open to others.
fs::path madeDraftDirectory(const PtySession& session) {
  const fs::path drafts = session.draftDirectory();
  fs::create_directory(drafts);
  fs::permissions(drafts, fs::perms::owner_all);
  return drafts;
}

// Unlike draftIn, this also returns a draft set aside as .unreadable. The names come as a sorted
// set, so with several drafts the lowest name wins.
std::string draftNameIn(const fs::path& directory) {
  for (const std::string& name : filesIn(directory))
    if (name.starts_with("draft-")) return name;
  return {};
}

TEST(KeptDrafts, AtTheStartOldDraftsAndLeftoversGoAndAKeptOneIsSaid) {
  PtySession session;
  const fs::path drafts = madeDraftDirectory(session);
  const std::time_t now = std::time(nullptr);
  // Age alone decides here: at 31 days both the readable draft and the one set aside go, while the
  // 29-day draft below stays.
  plantFile(drafts / "draft-1.000000000-71", draftOf("Old"), now - 31 * kDay);
  plantFile(drafts / "draft-2.000000000-72.unreadable", "set aside long ago", now - 31 * kDay);
  plantFile(drafts / "draft-6.000000000-76.unreadable", "set aside lately", now - kDay);
  // These bytes are no draft, yet the file is expected to keep its name: a run without --resume
  // reports what it cannot read and does not set it aside.
  plantFile(drafts / "draft-7.000000000-77", "saved by version 1.1.0", now - 3 * kDay);
  plantFile(drafts / "draft-3.000000000-73", draftOf("Recent"), now - 29 * kDay);
  plantFile(drafts / "draft-4.000000000-74", draftOf("Newer"), now - 2 * kDay);
  // Both temporary files are as new as can be, so their age cannot explain why one goes and the
  // other stays; the lock taken below is the one difference that counts.
  plantFile(drafts / ".draft-4.000000000-74", "a save a kill cut short", now);
  plantFile(drafts / ".draft-5.000000000-75", "a save under way", now);
  // A live run in the middle of that save holds its temporary file.
  const int held = ::open((drafts / ".draft-5.000000000-75").c_str(), O_RDONLY | O_CLOEXEC);
  // The lock belongs to this open descriptor, so it must stay open until the directory has been
  // compared. LOCK_NB makes a lock held elsewhere fail the test at once instead of hanging it.
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

  session.start();
  expectScreen(session, "title");
  EXPECT_EQ(unbroken(session.standardError()), "") << "said before the first paint, wiped by it";
  // Compared without a further wait, so the removals must be done by the time the title is on the
  // screen.
  EXPECT_EQ(filesIn(drafts),
            (std::set<std::string>{"draft-3.000000000-73", "draft-4.000000000-74",
                                   ".draft-5.000000000-75", "draft-6.000000000-76.unreadable",
                                   "draft-7.000000000-77"}));
  ::close(held);
  // Said where it stays: in the line that ends the run.
  session.signal(SIGTERM);
  EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGTERM));
  // The two readable drafts are named newest first, 2 days old before 29. Each unreadable one goes
  // 30 days after its own time: planted at now - 1 day it is due at now + 29 days, and planted at
  // now - 3 days at now + 27 days.
  EXPECT_TRUE(unbroken(session.standardError())
                  .ends_with("no application file was written. 2 unfinished applications are kept, "
                             "the newest of " +
                             dateText(now - 2 * kDay) + ", in " + drafts.string() +
                             " as draft-4.000000000-74 and draft-3.000000000-73: enrolvex --resume "
                             "continues it; the "
                             "draft " +
                             (drafts / "draft-6.000000000-76.unreadable").string() +
                             " cannot be read; the first run after " + dateText(now + 29 * kDay) +
                             " removes it; the draft " +
                             (drafts / "draft-7.000000000-77").string() +
                             " cannot be read; the first run after " + dateText(now + 27 * kDay) +
                             " removes it.\n"))
      << unbroken(session.standardError());
}

TEST(KeptDrafts, AnUnreadableDraftIsSetAsideAndTheNextOneTaken) {
  PtySession first({.arguments = {"--resume"}});
  const fs::path drafts = madeDraftDirectory(first);
  const std::time_t now = std::time(nullptr);
  const std::string unreadable = draft::withEndLine("not a draft at all\r\n", 1);
  // Saved 100 seconds ago against 200 for the readable draft, so this one is the newer and is
  // tried first.
  plantFile(drafts / "draft-2.000000000-72", unreadable, now - 100);
  plantFile(drafts / "draft-1.000000000-71", draftOf("Ann"), now - 200);
  first.start();
  first.send("x");
  EXPECT_TRUE(first.waitForText(9, 28, "Ann"));
  first.signal(SIGTERM);
  first.waitExit();
  // The start is compared because the run says more after this line, up to its ending on SIGTERM.
  EXPECT_TRUE(unbroken(first.standardError())
                  .starts_with(
                      "enrolvex: the draft " + (drafts / "draft-2.000000000-72").string() +
                      " cannot be read (line 1: expected \"# Enrolvex draft\"); it is set aside as "
                      "draft-2.000000000-72.unreadable.\n"))
      << unbroken(first.standardError());
  // Setting aside is a change of name: the bytes stay as they were for whoever wants to look at
  // them.
  EXPECT_EQ(readFile(drafts / "draft-2.000000000-72.unreadable"), unreadable);

  // Set aside for good: the next --resume goes straight to the draft it can read.
  PtySession second({.arguments = {"--resume"},
                     .directory = first.directory(),
                     .stateHome = drafts.parent_path()});
  second.start();
  second.send("x");
  EXPECT_TRUE(second.waitForText(9, 28, "Ann"));
  second.signal(SIGTERM);
  second.waitExit();
  EXPECT_EQ(unbroken(second.standardError()).find("cannot be read"), std::string::npos)
      << unbroken(second.standardError());
  // One draft and the one set aside. Dot files are counted by filesIn too, so this also shows that
  // no temporary file or copy of an earlier save was left by either run.
  EXPECT_EQ(filesIn(drafts).size(), 2u);
}

// A power cut after a save that was not synced, a failing disk or a hand
// edit cuts the draft: it is never taken for whole. The copy of the save
// before, which a killed run leaves beside it, is taken instead when there
// is one.
TEST(KeptDrafts, ACutDraftIsSetAsideAndTheSaveBeforeItTaken) {
  for (const bool withCopy : {true, false}) {
    SCOPED_TRACE(withCopy ? "the save before beside it" : "the draft alone");
    PtySession killed;
    killed.start();
    // Three answers make successive saves: the name, the age 42 and the area code 555. The copy
    // left beside the draft is therefore expected to hold the name and the age but not the area
    // code.
    killed.send("xAnn Nymous\r42\r555\r");
    const fs::path drafts = killed.draftDirectory();
    ASSERT_TRUE(killed.waitFor(
        [&] { return draftIn(drafts).find("voice_phone.area_code = 555") != std::string::npos; }));
    // SIGKILL cannot be caught, so the run has no chance to tidy up and the copy of the save
    // before stays. The wait above makes sure that the third save is already in the draft.
    killed.signal(SIGKILL);
    killed.waitExit();
    const std::string name = draftNameIn(drafts);
    const std::string saved = readFile(drafts / name);
    // The pattern "age = 42\n" is 9 characters long, so the cut falls right behind its line end.
    // What is left consists of whole lines, and the missing end line is what gives the cut away.
    std::ofstream(drafts / name, std::ios::binary) << saved.substr(0, saved.find("age = 42\n") + 9);
    // The copy has the draft's name with a dot in front; without it there is nothing to fall back
    // on, which is the second case.
    if (!withCopy) fs::remove(drafts / ("." + name));

    PtySession resumed({.arguments = {"--resume"},
                        .directory = killed.directory(),
                        .stateHome = drafts.parent_path()});
    resumed.start();
    const std::string setAside =
        "enrolvex: the draft " + (drafts / name).string() +
        " cannot be read (it has no end line: it was cut short, or saved by an earlier version, "
        "whose drafts have none); it is set aside as " +
        name + ".unreadable";
    if (withCopy) {
      // No key is sent first: the resumed run goes by itself to the question it stopped at.
      EXPECT_TRUE(resumed.waitFor([&] {
        return resumed.cursor() == Position{11, 28};
      })) << "on at the area code, as saved before it";
      EXPECT_EQ(resumed.text(10, 28, 2), "42");
      resumed.signal(SIGTERM);
      resumed.waitExit();
      EXPECT_TRUE(
          unbroken(resumed.standardError())
              .starts_with(
                  setAside +
                  ", and the save before it goes on.\nenrolvex: going on with the application "
                  "saved on "))
          << unbroken(resumed.standardError());
    } else {
      // With the one draft set aside and no copy, nothing is left to resume, so the run ends by
      // itself and needs no signal.
      EXPECT_EQ(resumed.waitExit(), ExitStatus::exited(2));
      // The draft set aside is named, and when it goes.
      struct stat status {};
      // The time is read from the file because the cut above rewrote it, at a moment the test did
      // not record. A rename keeps that time, so the 30 days count from the cut.
      ASSERT_EQ(::stat((drafts / (name + ".unreadable")).c_str(), &status), 0);
      EXPECT_EQ(unbroken(resumed.standardError()),
                setAside + ".\nenrolvex: there is no kept draft to resume in " + drafts.string() +
                    "; the draft " + (drafts / (name + ".unreadable")).string() +
                    " cannot be read; the first run after " +
                    dateText(status.st_mtim.tv_sec + 30 * kDay) + " removes it.\n");
    }
    // Holds in both cases: falling back on the copy must not alter or remove the draft that was
    // cut.
    EXPECT_EQ(readFile(drafts / (name + ".unreadable")),
              saved.substr(0, saved.find("age = 42\n") + 9));
  }
}

// On a read-only file system (an immutable draft is the same) the draft
// cannot be taken over, but it is read and gone on with, and stays.
TEST(KeptDrafts, ADraftInAReadOnlyDirectoryIsGoneOnWithAndStays) {
  // The state home is made apart from the sessions, so that both runs below find the same draft.
  const testing_support::TemporaryDirectory state("enrolvex-read-only");
  const fs::path drafts = state.path() / "enrolvex";
  fs::create_directory(drafts);
  fs::permissions(drafts, fs::perms::owner_all);
  const std::time_t saved = std::time(nullptr) - 3600;
  forms::Application answered;
  answered.realName = "Ann";
  // The next question is set to the age, so the resumed run opens there with the name already
  // filled in.
  const std::string draft = savedDraft(answered, forms::positionOf(&forms::Application::age));
  plantFile(drafts / "draft-1.000000000-71", draft, saved);
  // The directory keeps its mode 0700 on disk; the read-only errors expected below come from the
  // preloaded library, which is given the path. The ASAN_OPTIONS entry is for sanitizer builds,
  // where AddressSanitizer otherwise stops the program when another library is loaded ahead of its
  // runtime.
  const std::vector<std::string> readOnly = {"LD_PRELOAD=" ENROLVEX_FILE_SYSTEM_FAULTS_LIBRARY,
                                             "ENROLVEX_READ_ONLY=" + fs::canonical(drafts).string(),
                                             "ASAN_OPTIONS=verify_asan_link_order=0"};

  // The first run answers nothing and is there to show that a draft which cannot be changed is
  // still found and reported as kept.
  PtySession fresh({.stateHome = state.path(), .environment = readOnly});
  fresh.start();
  fresh.send("x");
  ASSERT_TRUE(fresh.waitForText(7, 31, "Personal Information"));
  fresh.signal(SIGTERM);
  fresh.waitExit();
  EXPECT_NE(unbroken(fresh.standardError())
                .find("An unfinished application of " + dateText(saved) + " is kept"),
            std::string::npos)
      << unbroken(fresh.standardError());

  PtySession resumed({.arguments = {"--resume"},
                      .directory = fresh.directory(),
                      .stateHome = state.path(),
                      .environment = readOnly});
  resumed.start();
  EXPECT_TRUE(resumed.waitForText(9, 28, "Ann"));
  resumed.send("42\r");
  // The cursor reaches the area code although the age could not be saved: a failed save does not
  // hold up the form and is told of at the end.
  EXPECT_TRUE(resumed.waitFor([&] { return resumed.cursor() == Position{11, 28}; }));
  resumed.signal(SIGTERM);
  EXPECT_EQ(resumed.waitExit(), ExitStatus::killedBy(SIGTERM));
  const std::string failure =
      "cannot save the draft in " + drafts.string() + ": Read-only file system";
  EXPECT_EQ(unbroken(resumed.standardError()),
            "enrolvex: the draft " + (drafts / "draft-1.000000000-71").string() +
                " cannot be taken over (Read-only file system); its answers are read where they "
                "are, and stay there.\nenrolvex: going on with the application saved on " +
                dateText(saved) +
                " of Ann.\nenrolvex: terminated; no application file was written. The last "
                "answers could not be kept: " +
                failure + "; the earlier ones are kept in " +
                (drafts / "draft-1.000000000-71").string() + ": enrolvex --resume continues.\n");
  // The draft has its old name, and no temporary file or set-aside copy has joined it. With the
  // equal bytes below, this shows that the age 42 went nowhere.
  EXPECT_EQ(filesIn(drafts), std::set<std::string>{"draft-1.000000000-71"});
  EXPECT_EQ(readFile(drafts / "draft-1.000000000-71"), draft);
}

TEST(KeptDrafts, TheLastMessageOfAWrittenFileSaysAnotherDraftRemains) {
  PtySession session;
  const fs::path drafts = madeDraftDirectory(session);
  const std::time_t saved = std::time(nullptr) - 3600;
  plantFile(drafts / "draft-1.000000000-71", draftOf("Ann"), saved);
  session.start();
  reachFinalNote(session);
  session.send("AB\r");
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
  // After a finished run the note belongs to the last message on the terminal, so standard error
  // has to stay empty.
  EXPECT_EQ(unbroken(session.standardError()), "");
  EXPECT_TRUE(unbroken(session.terminalLog())
                  .ends_with("Application written to KE-AB.APP; an unfinished application of " +
                             dateText(saved) + " is kept in " +
                             (drafts / "draft-1.000000000-71").string() +
                             ": enrolvex --resume continues it\r\n"))
      << session.terminalLog().substr(session.terminalLog().size() - 200);
  // The run's own draft is gone once its file is written; the planted one, which it never took
  // over, is left.
  EXPECT_EQ(filesIn(drafts), std::set<std::string>{"draft-1.000000000-71"});
}

TEST(KeptDrafts, TheDraftCarriesTheTimeOfItsSave) {
  PtySession session;
  session.start();
  // Taken before the keys are sent, and again once the save is seen, so the save lies between the
  // two. The date has whole seconds, and the second may turn in between, which is why either date
  // is accepted.
  const std::time_t before = std::time(nullptr);
  session.send("xAnn\r");
  ASSERT_TRUE(session.waitFor([&] {
    return draftIn(session.draftDirectory()).find("real_name = Ann\n") != std::string::npos;
  }));
  const std::time_t after = std::time(nullptr);
  const std::string draft = draftIn(session.draftDirectory());
  // "Filled out on: " is 15 characters long, so this is where the date starts; it runs to the end
  // of the line.
  const std::size_t at = draft.find("Filled out on: ") + 15;
  const std::string date = draft.substr(at, draft.find('\n', at) - at);
  EXPECT_TRUE(date == dateText(before) || date == dateText(after)) << date;
}

TEST(KeptDrafts, ResumeNamesTheRunThatHoldsTheOnlyDraft) {
  PtySession running;
  running.start();
  running.send("xAnn\r");
  // The second run may start only after the first has a draft on disk; before that there would be
  // nothing to name as held.
  ASSERT_TRUE(running.waitFor([&] { return !draftIn(running.draftDirectory()).empty(); }));
  // Built once, since a running holder and a stopped one must give the very same message.
  const std::string said =
      "enrolvex: there is no kept draft to resume in " + running.draftDirectory().string() + ": " +
      draftNameIn(running.draftDirectory()) + " is held by the run with process " +
      std::to_string(running.programPid()) + ".\n";
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "a stopped run" : "a running run");
    // A stopped process keeps its descriptors and locks but cannot answer, so the resuming run has
    // to find out the holder without its help and without waiting for it.
    if (stopped) running.signal(SIGSTOP);
    PtySession resume(
        {.arguments = {"--resume"}, .stateHome = running.draftDirectory().parent_path()});
    resume.start();
    EXPECT_EQ(resume.waitExit(), ExitStatus::exited(2));
    EXPECT_EQ(unbroken(resume.standardError()), said);
  }
  // Until it is continued, a stopped process does not act on signals such as SIGTERM, so it is set
  // going again before the session ends.
  running.signal(SIGCONT);
}

// A save fails once some have been made: the ending says which answers are
// kept, and line by line the failure is said at once.
TEST(KeptDrafts, ASaveThatFailsAfterEarlierOnesSaysTheyAreKept) {
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "line by line" : "on the screens");
    PtySession session(
        {.arguments = plain ? std::vector<std::string>{"--plain"} : std::vector<std::string>{}});
    session.start();
    session.send(plain ? "\rAnn\r" : "xAnn\r");
    ASSERT_TRUE(session.waitFor(
        [&] { return draftIn(session.draftDirectory()).find("Ann") != std::string::npos; }));
    // The limit of 100 bytes, soft and hard, is put on the live process after its first save has
    // succeeded, so it is the next save that fails. It stops new writes past that size and leaves
    // the existing draft alone.
    const rlimit limit{100, 100};
    ASSERT_EQ(::prlimit(session.programPid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    session.send("42\r");
    const std::string failure =
        "cannot save the draft in " + session.draftDirectory().string() + ": File too large";
    // Line by line there is no screen to spoil, so the failure is on standard error at once. On
    // the screens the test can just see the cursor move on, and the failure is read from the
    // ending.
    if (plain) {
      const std::string atOnce =
          "enrolvex: " + failure + "; the answers before this one are kept.\n";
      EXPECT_TRUE(session.waitFor([&] { return unbroken(session.standardError()) == atOnce; }))
          << unbroken(session.standardError());
    } else {
      EXPECT_TRUE(session.waitFor([&] { return session.cursor() == Position{11, 28}; }));
    }
    session.signal(SIGTERM);
    EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGTERM));
    // The command offered repeats --plain for a run that was started with it, so the user goes on
    // in the same way.
    EXPECT_TRUE(
        unbroken(session.standardError())
            .ends_with(
                "no application file was written. The last answers could not be kept: " + failure +
                "; the earlier ones are kept in " + draftPathIn(session.draftDirectory()) +
                ": enrolvex " + (plain ? "--plain " : "") + "--resume continues.\n"))
        << unbroken(session.standardError());
    const std::string kept = draftIn(session.draftDirectory());
    EXPECT_NE(kept.find("real_name = Ann\n"), std::string::npos) << kept;
    // The age is still blank: the failed save did not replace or cut the earlier draft, which
    // stays whole with the name in it.
    EXPECT_NE(kept.find("age =\n"), std::string::npos) << kept;
  }
}

// The descriptors of the draft are not held while the file is written:
// with as few as `ulimit -n 5` the file is written.
TEST(KeptDrafts, AFewOpenFilesAllowedStillWriteTheFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "not checked under the sanitizers, whose runtime takes descriptors of its own "
                  "(a pipe to test memory); the build without them checks it";
#endif
  // The limit is one more than the highest descriptor allowed: 5 permits 0 to 4, which leaves two
  // beside the three standard ones, and 6 leaves three.
  for (const rlim_t limit : {5, 6}) {
    SCOPED_TRACE("ulimit -n " + std::to_string(limit));
    PtySession session({.openFileLimit = limit});
    session.start();
    reachFinalNote(session);
    session.send("AB\r");
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(0)) << session.standardError();
    EXPECT_TRUE(fs::exists(session.directory() / "KE-AB.APP"));
  }
}

// The directory of drafts removed during the run and a link put in its
// place: the draft of the earlier answers is gone, and the ending says so.
TEST(KeptDrafts, ADirectoryReplacedByALinkDuringTheRunIsSaidAsItIs) {
  PtySession session;
  session.start();
  session.send("xAnn\r");
  const fs::path drafts = session.draftDirectory();
  ASSERT_TRUE(session.waitFor([&] { return draftIn(drafts).find("Ann") != std::string::npos; }));
  const testing_support::TemporaryDirectory elsewhere("enrolvex-elsewhere");
  // Mode 0700 makes the target acceptable in itself, so the link is the one reason left to refuse
  // it.
  fs::permissions(elsewhere.path(), fs::perms::owner_all);
  // The old directory has to go first, as a link cannot be made where something stands. The draft
  // with the name goes with it while the run is still going.
  fs::remove_all(drafts);
  fs::create_directory_symlink(elsewhere.path(), drafts);
  session.send("42\r");
  EXPECT_TRUE(session.waitFor([&] { return session.cursor() == Position{11, 28}; }));
  session.signal(SIGTERM);
  EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGTERM));
  // The ending must not promise that the earlier answers are kept, as it does when a save fails
  // with the draft still in place.
  EXPECT_TRUE(unbroken(session.standardError())
                  .ends_with("no application file was written. The answers could not be kept: "
                             "cannot save the draft in " +
                             drafts.string() +
                             ": it is a symbolic link; the draft of the earlier ones is no longer "
                             "there.\n"))
      << unbroken(session.standardError());
  // Nothing was written through the link, neither a draft nor a temporary file.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// A long path in the note is said whole.
TEST(KeptDrafts, TheEndingNoteIsNeverCut) {
  const testing_support::TemporaryDirectory made("enrolvex-deep");
  fs::path deep = made.path();
  // Twelve names of 60 letters, each with its slash, add 732 characters to the path, while each
  // name stays well below the usual limit of 255.
  for (int i = 0; i < 12; ++i) deep /= std::string(60, static_cast<char>('a' + i));
  fs::create_directories(deep);
  // A regular file under the name of the draft directory makes the save fail with "Not a
  // directory", and that failure puts the long path into the ending note.
  std::ofstream(deep / "enrolvex") << "a file where the directory must go";
  PtySession session({.stateHome = deep});
  answerANameThenTerminate(session);
  EXPECT_TRUE(unbroken(session.standardError())
                  .ends_with("cannot save the draft in " + (deep / "enrolvex").string() +
                             ": Not a directory.\n"))
      << unbroken(session.standardError());
}

}  // namespace
}  // namespace pty_testing
