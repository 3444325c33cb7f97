// Only drafts of the user's own are trusted: a draft directory or a draft of
// another user, one open to others or a link in its place is refused, with
// nothing in it or behind it changed, and no draft lands where it should not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "draft/draft_text.h"
#include "pty/draft_files.h"
#include "pty/session_checks.h"
#include "support/line_width.h"
#include "support/other_user.h"
#include "support/pty_session.h"
#include "support/temporary_directory.h"

namespace pty_testing {
namespace {

namespace fs = std::filesystem;
using testing_support::BoundOver;
using testing_support::OtherUser;
using testing_support::TemporaryDirectory;
using testing_support::unbroken;

constexpr const char* kPlantedDraft = "draft-1700000000.000000000-77";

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
  return savedDraft(a);
}

std::string belongsToAnother(const OtherUser& other) {
  return "belongs to another user (uid " + std::to_string(other.uid()) + ")";
}

// Why a test skips the cases it could not check.
std::string notChecked(const OtherUser& other, const std::string& what) {
  return "not checked: " + what + ": " + other.unavailable() + "; as root it is checked";
}

// The directory made with the mode, holding a draft another user planted
// (the user's own where no file can be given away).
fs::path withPlantedDraft(const fs::path& directory, fs::perms mode, const OtherUser& other,
                          std::vector<BoundOver>& bound) {
  fs::create_directory(directory);
  fs::permissions(directory, mode);
  std::ofstream(directory / kPlantedDraft) << plantedDraft();
  other.give(directory / kPlantedDraft, bound);
  return directory;
}

struct Untrusted {
  const char* name;
  bool needsOtherUser;
  // Prepares the draft directory in the state home; returns where the
  // drafts it shows stand.
  fs::path (*prepare)(const fs::path& stateHome, const OtherUser& other,
                      std::vector<BoundOver>& bound);
  std::string (*reason)(const OtherUser& other);
};

const Untrusted kUntrusted[] = {
    {"a directory of another user", true,
     [](const fs::path& home, const OtherUser& other, std::vector<BoundOver>& bound) {
       const fs::path drafts =
           withPlantedDraft(home / "enrolvex", fs::perms::owner_all, other, bound);
       other.give(drafts, bound);
       return drafts;
     },
     [](const OtherUser& other) { return "it " + belongsToAnother(other); }},
    {"a directory open to others, with another user's draft", false,
     [](const fs::path& home, const OtherUser& other, std::vector<BoundOver>& bound) {
       return withPlantedDraft(home / "enrolvex", fs::perms::all, other, bound);
     },
     [](const OtherUser&) -> std::string { return "it is open to others (mode 0777, not 0700)"; }},
    {"a link to another directory", false,
     [](const fs::path& home, const OtherUser& other, std::vector<BoundOver>& bound) {
       const fs::path elsewhere =
           withPlantedDraft(home / "elsewhere", static_cast<fs::perms>(0755), other, bound);
       std::ofstream(elsewhere / ".draft-left") << "a file the link's target keeps";
       fs::create_directory_symlink(elsewhere, home / "enrolvex");
       return elsewhere;
     },
     [](const OtherUser&) -> std::string { return "it is a symbolic link"; }},
};

TEST(TrustedDrafts, ResumeRefusesADirectoryNotOursWithNothingChanged) {
  const OtherUser other;
  for (const Untrusted& c : kUntrusted) {
    if (c.needsOtherUser && !other.unavailable().empty()) continue;
    SCOPED_TRACE(c.name);
    const TemporaryDirectory stateHome("enrolvex-state");
    std::vector<BoundOver> bound;
    const fs::path drafts = c.prepare(stateHome.path(), other, bound);
    const auto before = snapshot(drafts);
    const mode_t modeBefore = modeOf(drafts);
    PtySession session(
        {.arguments = {"--resume"}, .stateHome = stateHome.path(), .boundOver = bound});
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
    EXPECT_EQ(unbroken(session.standardError()), "enrolvex: cannot take a draft from " +
                                                     session.draftDirectory().string() + ": " +
                                                     c.reason(other) + ".\n");
    EXPECT_EQ(session.terminalLog(), "");
    EXPECT_EQ(snapshot(drafts), before);
    EXPECT_EQ(modeOf(drafts), modeBefore);
  }
  if (!other.unavailable().empty())
    GTEST_SKIP() << notChecked(other, "--resume refusing a draft directory of another user");
}

TEST(TrustedDrafts, NoAnswerIsSavedInADirectoryNotOurs) {
  const OtherUser other;
  for (const Untrusted& c : kUntrusted) {
    if (c.needsOtherUser && !other.unavailable().empty()) continue;
    SCOPED_TRACE(c.name);
    const TemporaryDirectory stateHome("enrolvex-state");
    std::vector<BoundOver> bound;
    const fs::path drafts = c.prepare(stateHome.path(), other, bound);
    const auto before = snapshot(drafts);
    const mode_t modeBefore = modeOf(drafts);
    PtySession session({.stateHome = stateHome.path(), .boundOver = bound});
    answerANameThenTerminate(session);
    EXPECT_NE(unbroken(session.standardError())
                  .find("The answers could not be kept: cannot save the "
                        "draft in " +
                        session.draftDirectory().string() + ": " + c.reason(other) + ".\n"),
              std::string::npos)
        << unbroken(session.standardError());
    EXPECT_EQ(snapshot(drafts), before);
    EXPECT_EQ(modeOf(drafts), modeBefore);
  }
  if (!other.unavailable().empty())
    GTEST_SKIP() << notChecked(other, "no answer saved in a draft directory of another user");
}

// A draft another user put into our own directory is passed over.
TEST(TrustedDrafts, ADraftOfAnotherUserIsNeverTaken) {
  const OtherUser other;
  if (!other.unavailable().empty())
    GTEST_SKIP() << notChecked(other, "--resume passing over a draft of another user");
  const TemporaryDirectory stateHome("enrolvex-state");
  std::vector<BoundOver> bound;
  const fs::path drafts =
      withPlantedDraft(stateHome.path() / "enrolvex", fs::perms::owner_all, other, bound);
  const auto before = snapshot(drafts);
  PtySession session(
      {.arguments = {"--resume"}, .stateHome = stateHome.path(), .boundOver = bound});
  session.start();
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
  EXPECT_EQ(unbroken(session.standardError()), "enrolvex: there is no kept draft to resume in " +
                                                   drafts.string() + ": " + kPlantedDraft + " " +
                                                   belongsToAnother(other) + ".\n");
  EXPECT_EQ(session.terminalLog(), "");
  EXPECT_EQ(snapshot(drafts), before);
}

// As root with a user's environment (sudo -E), or with a home directory that
// is not there: nothing is made in a home directory of another user, and a
// missing home directory is never made.
TEST(TrustedDrafts, NoStateDirectoryIsMadeInAHomeNotOursNorForAMissingHome) {
  const OtherUser other;
  const TemporaryDirectory made("enrolvex-home");
  const fs::path othersHome = made.path() / "ann";
  fs::create_directory(othersHome);
  std::vector<BoundOver> bound;
  other.give(othersHome, bound);
  const fs::path missingHome = made.path() / "nobody";
  struct Case {
    const char* name;
    bool needsOtherUser;
    fs::path home;
    std::string reason;
  };
  const Case cases[] = {
      {"a home of another user", true, othersHome,
       othersHome.string() + " " + belongsToAnother(other) + ", so nothing is made in it"},
      {"a missing home", false, missingHome, "there is no home directory " + missingHome.string()},
  };
  for (const Case& c : cases) {
    if (c.needsOtherUser && !other.unavailable().empty()) continue;
    SCOPED_TRACE(c.name);
    PtySession session(
        {.environment = {"HOME=" + c.home.string(), "XDG_STATE_HOME"}, .boundOver = bound});
    answerANameThenTerminate(session);
    EXPECT_NE(unbroken(session.standardError())
                  .find("The answers could not be kept: cannot save the draft in " +
                        c.home.string() + "/.local/state/enrolvex: " + c.reason + ".\n"),
              std::string::npos)
        << unbroken(session.standardError());
    EXPECT_FALSE(fs::exists(missingHome));
    EXPECT_TRUE(fs::is_empty(othersHome));
  }
  if (!other.unavailable().empty())
    GTEST_SKIP() << notChecked(other, "nothing made in a home directory of another user");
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
    session.send("\rAnn\r");  // past the title, then the name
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
    EXPECT_EQ(unbroken(session.standardError()),
              "enrolvex: standard output is closed; no application file was written.\n");
    EXPECT_FALSE(fs::exists(session.draftDirectory()) && !fs::is_empty(session.draftDirectory()));
  }
}

}  // namespace
}  // namespace pty_testing
