// Only drafts of the user's own are trusted: a draft directory or a draft of
// another user, one open to others or a link in its place is refused, with
// nothing in it or behind it changed, and no draft lands where it should not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "draft/draft_text.h"
#include "pty/draft_files.h"
#include "pty/session_checks.h"
#include "support/pty_session.h"
#include "support/temporary_directory.h"

namespace pty_testing {
namespace {

namespace fs = std::filesystem;

// A user id no account has: the other user of a shared machine.
constexpr uid_t kOtherUser = 12345;

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Every file of the directory with its mode, size and a hash of its bytes,
// to see that nothing changed.
std::map<std::string, std::string> snapshot(const fs::path& directory) {
  std::map<std::string, std::string> files;
  std::error_code none;
  for (const auto& entry : fs::directory_iterator(directory, none)) {
    const std::string bytes = readFile(entry.path());
    files[entry.path().filename().string()] =
        "mode " + std::to_string(modeOf(entry.path())) + ", " + std::to_string(bytes.size()) +
        " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

// What another user would plant: a whole draft with passwords of their choice.
std::string plantedDraft() {
  forms::Application a;
  a.realName = "Mallory";
  a.mailingAddress = "1 Attacker Lane";
  a.sessionPassword = "evil1";
  a.areaMgrPassword = "evil2";
  a.packetPassword = "evil3";
  return draft::draftText(a, 0, {});
}

void chownTo(const fs::path& path, uid_t user) {
  ASSERT_EQ(::lchown(path.c_str(), user, user), 0) << path << ": " << std::strerror(errno);
}

// The directory made with the mode, holding a draft another user planted.
fs::path withPlantedDraft(const fs::path& directory, fs::perms mode) {
  fs::create_directory(directory);
  fs::permissions(directory, mode);
  std::ofstream(directory / "draft-1700000000.000000000-77") << plantedDraft();
  chownTo(directory / "draft-1700000000.000000000-77", kOtherUser);
  return directory;
}

struct Untrusted {
  const char* name;
  // Prepares the draft directory in the state home; returns where the
  // drafts it shows stand.
  std::function<fs::path(const fs::path& stateHome)> prepare;
  const char* reason;
};

const Untrusted kUntrusted[] = {
    {"a directory of another user",
     [](const fs::path& home) {
       const fs::path drafts = withPlantedDraft(home / "enrolvex", fs::perms::owner_all);
       chownTo(drafts, kOtherUser);
       return drafts;
     },
     "it belongs to another user (uid 12345)"},
    {"a directory open to others, with another user's draft",
     [](const fs::path& home) { return withPlantedDraft(home / "enrolvex", fs::perms::all); },
     "it is open to others (mode 0777, not 0700)"},
    {"a link to another directory",
     [](const fs::path& home) {
       const fs::path elsewhere =
           withPlantedDraft(home / "elsewhere", static_cast<fs::perms>(0755));
       std::ofstream(elsewhere / ".draft-left") << "a file the link's target keeps";
       fs::create_directory_symlink(elsewhere, home / "enrolvex");
       return elsewhere;
     },
     "it is a symbolic link"},
};

TEST(TrustedDrafts, ResumeRefusesADirectoryNotOursWithNothingChanged) {
  for (const Untrusted& c : kUntrusted) {
    SCOPED_TRACE(c.name);
    PtySession session({.arguments = {"--resume"}});
    const fs::path stateHome = session.draftDirectory().parent_path();
    const fs::path drafts = c.prepare(stateHome);
    const auto before = snapshot(drafts);
    const mode_t modeBefore = modeOf(drafts);
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
    EXPECT_EQ(session.standardError(), "enrolvex: cannot take a draft from " +
                                           session.draftDirectory().string() + ": " + c.reason +
                                           ".\n");
    EXPECT_EQ(session.terminalLog(), "");
    EXPECT_EQ(snapshot(drafts), before);
    EXPECT_EQ(modeOf(drafts), modeBefore);
  }
}

TEST(TrustedDrafts, NoAnswerIsSavedInADirectoryNotOurs) {
  for (const Untrusted& c : kUntrusted) {
    SCOPED_TRACE(c.name);
    PtySession session;
    const fs::path drafts = c.prepare(session.draftDirectory().parent_path());
    const auto before = snapshot(drafts);
    const mode_t modeBefore = modeOf(drafts);
    answerANameThenTerminate(session);
    EXPECT_NE(
        session.standardError().find("The answers could not be kept: cannot save the "
                                     "draft in " +
                                     session.draftDirectory().string() + ": " + c.reason + ".\n"),
        std::string::npos)
        << session.standardError();
    EXPECT_EQ(snapshot(drafts), before);
    EXPECT_EQ(modeOf(drafts), modeBefore);
  }
}

// A draft another user put into our own directory is passed over.
TEST(TrustedDrafts, ADraftOfAnotherUserIsNeverTaken) {
  PtySession session({.arguments = {"--resume"}});
  const fs::path drafts = withPlantedDraft(session.draftDirectory(), fs::perms::owner_all);
  const auto before = snapshot(drafts);
  session.start();
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
  EXPECT_EQ(session.standardError(),
            "enrolvex: there is no kept draft to resume in " + drafts.string() +
                ": draft-1700000000.000000000-77 belongs to another user (uid 12345).\n");
  EXPECT_EQ(session.terminalLog(), "");
  EXPECT_EQ(snapshot(drafts), before);
}

// As root with a user's environment (sudo -E), or with a home directory that
// is not there: nothing is made in a home directory of another user, and a
// missing home directory is never made.
TEST(TrustedDrafts, NoStateDirectoryIsMadeInAHomeNotOursNorForAMissingHome) {
  const testing_support::TemporaryDirectory made("enrolvex-home");
  const fs::path othersHome = made.path() / "ann";
  fs::create_directory(othersHome);
  chownTo(othersHome, kOtherUser);
  const fs::path missingHome = made.path() / "nobody";
  struct Case {
    const char* name;
    fs::path home;
    std::string reason;
  };
  const Case cases[] = {
      {"a home of another user", othersHome,
       othersHome.string() + " belongs to another user (uid 12345), so nothing is made in it"},
      {"a missing home", missingHome, "there is no home directory " + missingHome.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session({.environment = {"HOME=" + c.home.string(), "XDG_STATE_HOME"}});
    answerANameThenTerminate(session);
    EXPECT_NE(session.standardError().find(
                  "The answers could not be kept: cannot save the draft in " + c.home.string() +
                  "/.local/state/enrolvex: " + c.reason + ".\n"),
              std::string::npos)
        << session.standardError();
    EXPECT_FALSE(fs::exists(missingHome));
    EXPECT_TRUE(fs::is_empty(othersHome));
  }
}

// A closed standard descriptor is never taken by a draft: the prompts or
// the ending line would be written into it. A closed standard error leaves
// the run going; a closed standard output ends it at the first prompt,
// saying so, before any answer.
TEST(TrustedDrafts, ClosedStandardDescriptorsNeverWriteIntoTheDraft) {
  {
    SCOPED_TRACE("standard error closed");
    PtySession session({.arguments = {"--plain"}, .closedDescriptors = {STDERR_FILENO}});
    session.start();
    session.send("Ann\r");
    forms::Application expected;
    expected.realName = "Ann";
    const std::string wanted = keyedLines(expected);
    const auto draft = [&] { return draftIn(session.draftDirectory()); };
    ASSERT_TRUE(session.waitFor([&] { return answersIn(draft()) == wanted; })) << draft();
    session.waitFor([] { return false; }, std::chrono::milliseconds(100));  // the next prompt out
    session.signal(SIGTERM);
    EXPECT_EQ(session.waitExit(), ExitStatus::killedBy(SIGTERM));
    EXPECT_EQ(answersIn(draft()), wanted) << draft();
  }
  {
    SCOPED_TRACE("standard output closed");
    PtySession session({.arguments = {"--plain"}, .closedDescriptors = {STDOUT_FILENO}});
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(1));
    EXPECT_EQ(session.standardError(),
              "enrolvex: standard output is closed; no application file was written.\n");
    EXPECT_FALSE(fs::exists(session.draftDirectory()) && !fs::is_empty(session.draftDirectory()));
  }
}

}  // namespace
}  // namespace pty_testing
