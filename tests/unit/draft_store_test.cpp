// The kept draft on disk: where it lives, its modes, whole replacement, what
// a failed save leaves, and which draft a resuming run takes.
#include "draft/draft_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/file_text.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

struct DirectoryCase {
  const char* xdgStateHome;
  const char* home;
  const char* path;  // empty: no directory
};

TEST(StateDirectory, FromXdgStateHomeElseHome) {
  const DirectoryCase cases[] = {
      {"/state", "/home/ann", "/state/enrolvex"},
      {nullptr, "/home/ann", "/home/ann/.local/state/enrolvex"},
      {"", "/home/ann", "/home/ann/.local/state/enrolvex"},
      {"relative/state", "/home/ann", "/home/ann/.local/state/enrolvex"},
      {nullptr, nullptr, ""},
      {"", "", ""},
      {"relative", "relative", ""},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(std::string(c.xdgStateHome ? c.xdgStateHome : "(unset)") + ", " +
                 (c.home ? c.home : "(unset)"));
    const draft::StateDirectory found = draft::stateDirectory(c.xdgStateHome, c.home);
    EXPECT_EQ(found.path, c.path);
    EXPECT_EQ(found.problem.empty(), *c.path != '\0');
  }
}

class DraftStore : public ::testing::Test {
 protected:
  draft::DraftStore store() { return draft::DraftStore({directory.string(), {}, 0}); }

  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
      names.insert(entry.path().filename().string());
    return names;
  }
  static void setSaved(const fs::path& path, long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }

  testing_support::TemporaryDirectory root{"enrolvex-draft"};
  fs::path directory = root.path() / "state" / "enrolvex";
};

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST_F(DraftStore, SavesOneFileOfTheOwnerAloneInADirectoryOfTheOwnerAlone) {
  const mode_t umaskBefore = ::umask(0);  // whatever the umask lets through
  draft::DraftStore draft = store();
  draft.save("first");
  draft.save("the second, longer");
  draft.save("2nd");  // shorter than the spare it is written into
  ::umask(umaskBefore);

  EXPECT_TRUE(draft.kept());
  EXPECT_EQ(draft.failure(), "");
  EXPECT_EQ(modeOf(root.path() / "state"), 0700u);
  EXPECT_EQ(modeOf(directory), 0700u);
  const std::string name = fs::path(draft.file()).filename().string();
  EXPECT_EQ(modeOf(draft.file()), 0600u);
  EXPECT_EQ(testing_support::readFile(draft.file()), "2nd");
  // The save before stays beside it while the run goes on, to be written over by the next one.
  EXPECT_EQ(files(), (std::set<std::string>{name, "." + name}));
  EXPECT_EQ(modeOf(directory / ("." + name)), 0600u);

  draft.remove();
  EXPECT_FALSE(draft.kept());
  EXPECT_TRUE(files().empty());
}

TEST_F(DraftStore, AFailedSaveIsRememberedUntilOneSucceeds) {
  std::ofstream(root.path() / "state") << "a file where the directory must go";
  draft::DraftStore draft = store();
  draft.save("answers");
  EXPECT_FALSE(draft.kept());
  EXPECT_EQ(draft.failure(),
            "cannot save the draft in " + directory.string() + ": Not a directory");

  fs::remove(root.path() / "state");
  draft.save("answers");
  EXPECT_TRUE(draft.kept());
  EXPECT_EQ(draft.failure(), "");
  EXPECT_EQ(testing_support::readFile(draft.file()), "answers");
}

TEST_F(DraftStore, WithoutADirectoryEverySaveFailsWithTheReason) {
  draft::DraftStore draft(draft::stateDirectory(nullptr, nullptr));
  draft.save("answers");
  EXPECT_FALSE(draft.kept());
  EXPECT_EQ(draft.failure(), "neither XDG_STATE_HOME nor HOME names a directory");
  EXPECT_FALSE(draft.takeNewest().taken);
}

TEST_F(DraftStore, TwoRunsKeepTwoDrafts) {
  draft::DraftStore one = store();
  draft::DraftStore other = store();
  one.save("one");
  other.save("other");
  one.save("one again");
  EXPECT_NE(one.file(), other.file());
  EXPECT_EQ(testing_support::readFile(one.file()), "one again");
  EXPECT_EQ(testing_support::readFile(other.file()), "other");
}

// Runs that have ended left two drafts; a run still going holds a third.
TEST_F(DraftStore, ResumingTakesTheNewestDraftNoRunningProgramHolds) {
  {
    draft::DraftStore older = store();
    draft::DraftStore newer = store();
    newer.save("newer");
    older.save("older");
    setSaved(older.file(), std::time(nullptr) - 2000);
    setSaved(newer.file(), std::time(nullptr) - 1000);
  }
  draft::DraftStore running = store();
  running.save("still being filled in");
  const fs::path saving = directory / ".draft-Xy12ab";
  std::ofstream(saving) << "a save under way is never taken";
  const int underWay = ::open(saving.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(underWay, LOCK_EX | LOCK_NB), 0);
  std::ofstream(directory / ".draft-Old123") << "left by a run killed while saving";

  draft::DraftStore first = store();
  first.tidy();
  EXPECT_EQ(first.takeNewest().taken->contents, "newer");
  EXPECT_TRUE(first.kept());
  EXPECT_EQ(files().size(), 4u) << "taken over, not copied; the leftover removed";
  EXPECT_TRUE(fs::exists(saving));
  first.save("newer, one more answer");
  EXPECT_EQ(testing_support::readFile(first.file()), "newer, one more answer");

  draft::DraftStore second = store();
  EXPECT_EQ(second.takeNewest().taken->contents, "older");
  draft::DraftStore third = store();
  const draft::Resumable none = third.takeNewest();
  EXPECT_FALSE(none.taken);
  EXPECT_EQ(none.passedOver.size(), 3u) << "each held by a run";
  EXPECT_FALSE(third.kept());
  EXPECT_EQ(testing_support::readFile(running.file()), "still being filled in");
  ::close(underWay);
}

}  // namespace
