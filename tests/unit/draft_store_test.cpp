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

#include "draft/draft_end.h"
#include "support/file_text.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

// Runs the draft store against real files in a temporary directory and compares what it reports
// with what is on disk. The fixture hands out stores that share one directory, so several store
// objects in one test stand for several runs of the program. A store holds its draft for as long
// as the object lives, so the scope of a store decides which drafts a later one may take. The
// directory does not exist until a first save creates it, so listing the files has to come after a
// save.
struct DirectoryCase {
  const char* xdgStateHome;
  const char* home;
  const char* path;  // empty: no directory
};

TEST(StateDirectory, FromXdgStateHomeElseHome) {
  // A relative path counts as unset, just as null and empty do: "relative/state" falls through to
  // the home directory, and two relative values leave no directory.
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
    // A std::string must not be built from a null pointer, so the unset values get a word of their
    // own.
    SCOPED_TRACE(std::string(c.xdgStateHome ? c.xdgStateHome : "(unset)") + ", " +
                 (c.home ? c.home : "(unset)"));
    const draft::StateDirectory found = draft::stateDirectory(c.xdgStateHome, c.home);
    EXPECT_EQ(found.path, c.path);
    // Path and problem exclude each other: a reason is given exactly when the path is empty.
    EXPECT_EQ(found.problem.empty(), *c.path != '\0');
  }
}

class DraftStore : public ::testing::Test {
 protected:
  draft::DraftStore store() { return draft::DraftStore({directory.string(), {}, 0}); }

  // The lines of a save, without its end line; or why it is not whole.
  static std::string linesIn(const std::string& saved) {
    const draft::EndCheck end = draft::checkEnd(saved);
    return end.whole() ? std::string(end.lines) : end.damage;
  }
  static std::string linesOf(const fs::path& path) {
    return linesIn(testing_support::readFile(path));
  }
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
  // What a killed run leaves: its draft of two saves, and beside it the
  // copy of the first. The draft's name.
  std::string killedRunWithACopy() {
    std::string name;
    {
      draft::DraftStore killed = store();
      killed.save("first answer\n");
      killed.save("second answer\n");
      name = fs::path(killed.file()).filename().string();
    }
    // The run ended, its copy gone; a kill would have left it.
    std::ofstream(directory / ("." + name), std::ios::binary)
        << draft::withEndLine("first answer\n", 1);
    return name;
  }

  // Must stay above directory, whose initialiser reads its path.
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
  draft.save("first\n");
  draft.save("the second, longer\n");
  draft.save("2nd\n");  // shorter than the spare it is written into
  ::umask(umaskBefore);

  EXPECT_TRUE(draft.kept());
  EXPECT_EQ(draft.failure(), "");
  EXPECT_EQ(modeOf(root.path() / "state"), 0700u);
  EXPECT_EQ(modeOf(directory), 0700u);
  const std::string name = fs::path(draft.file()).filename().string();
  EXPECT_EQ(modeOf(draft.file()), 0600u);
  EXPECT_EQ(testing_support::readFile(draft.file()), draft::withEndLine("2nd\n", 3));
  // The save before stays beside it while the run goes on, to be written over by the next one.
  EXPECT_EQ(files(), (std::set<std::string>{name, "." + name}));
  EXPECT_EQ(modeOf(directory / ("." + name)), 0600u);
  EXPECT_EQ(linesOf(directory / ("." + name)), "the second, longer\n");

  draft.remove();
  EXPECT_FALSE(draft.kept());
  EXPECT_TRUE(files().empty());
}

TEST_F(DraftStore, AFailedSaveIsRememberedUntilOneSucceeds) {
  std::ofstream(root.path() / "state") << "a file where the directory must go";
  draft::DraftStore draft = store();
  draft.save("answers\n");
  EXPECT_FALSE(draft.kept());
  EXPECT_EQ(draft.failure(),
            "cannot save the draft in " + directory.string() + ": Not a directory");

  fs::remove(root.path() / "state");
  draft.save("answers\n");
  EXPECT_TRUE(draft.kept());
  EXPECT_EQ(draft.failure(), "");
  EXPECT_EQ(linesOf(draft.file()), "answers\n");
}

TEST_F(DraftStore, WithoutADirectoryEverySaveFailsWithTheReason) {
  draft::DraftStore draft(draft::stateDirectory(nullptr, nullptr));
  draft.save("answers\n");
  EXPECT_FALSE(draft.kept());
  EXPECT_EQ(draft.failure(), "neither XDG_STATE_HOME nor HOME names a directory");
  EXPECT_FALSE(draft.takeNewest().taken);
}

TEST_F(DraftStore, TwoRunsKeepTwoDrafts) {
  draft::DraftStore one = store();
  draft::DraftStore other = store();
  one.save("one\n");
  other.save("other\n");
  one.save("one again\n");
  EXPECT_NE(one.file(), other.file());
  EXPECT_EQ(linesOf(one.file()), "one again\n");
  EXPECT_EQ(linesOf(other.file()), "other\n");
}

// Runs that have ended left two drafts; a run still going holds a third.
TEST_F(DraftStore, ResumingTakesTheNewestDraftNoRunningProgramHolds) {
  {
    draft::DraftStore older = store();
    draft::DraftStore newer = store();
    newer.save("newer\n");
    older.save("older\n");
    setSaved(older.file(), std::time(nullptr) - 2000);
    setSaved(newer.file(), std::time(nullptr) - 1000);
  }
  draft::DraftStore running = store();
  running.save("still being filled in\n");
  // The first save of a run, under way: its copy is there, its draft not yet.
  const fs::path saving = directory / ".draft-2.000000000-72";
  std::ofstream(saving) << "a save under way is never taken";
  const int underWay = ::open(saving.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(underWay, LOCK_EX | LOCK_NB), 0);
  std::ofstream(directory / ".draft-1.000000000-71") << "left by a run killed while saving";

  draft::DraftStore first = store();
  first.tidy();
  EXPECT_EQ(linesIn(first.takeNewest().taken->contents), "newer\n");
  EXPECT_TRUE(first.kept());
  EXPECT_EQ(files().size(), 4u) << "taken over, not copied; the leftover removed";
  EXPECT_TRUE(fs::exists(saving));
  first.save("newer, one more answer\n");
  EXPECT_EQ(linesOf(first.file()), "newer, one more answer\n");

  draft::DraftStore second = store();
  EXPECT_EQ(linesIn(second.takeNewest().taken->contents), "older\n");
  draft::DraftStore third = store();
  const draft::Resumable none = third.takeNewest();
  EXPECT_FALSE(none.taken);
  EXPECT_EQ(none.passedOver.size(), 4u) << "each held by a run";
  EXPECT_FALSE(third.kept());
  EXPECT_EQ(linesOf(running.file()), "still being filled in\n");
  ::close(underWay);
}

// What a power cut or a failing disk leaves: the newest save cut short
// beside the copy of the save before it, or a copy newer than the draft.
TEST_F(DraftStore, OfADraftAndItsCopiesTheNewestWholeSaveIsTakenAndACutOneSetAside) {
  const std::string name = killedRunWithACopy();
  const std::string newest = testing_support::readFile(directory / name);
  std::ofstream(directory / name, std::ios::binary) << newest.substr(0, newest.size() / 2);

  draft::DraftStore other = store();
  other.tidy();
  EXPECT_EQ(files().size(), 2u) << "the copy stays beside a cut draft";
  ASSERT_EQ(other.keptDrafts().size(), 1u);
  EXPECT_EQ(other.keptDrafts().front().files, (std::vector<std::string>{name, "." + name}));

  draft::DraftStore resumed = store();
  const draft::Resumable found = resumed.takeNewest();
  ASSERT_TRUE(found.taken);
  EXPECT_EQ(linesIn(found.taken->contents), "first answer\n");
  ASSERT_EQ(found.setAside.size(), 1u);
  EXPECT_EQ(found.setAside.front().name, name);
  EXPECT_EQ(found.setAside.front().aside, name + ".unreadable");
  EXPECT_EQ(found.setAside.front().damage,
            "it has no end line: it was cut short, or saved by an earlier version, whose drafts "
            "have none");
  const std::string taken = fs::path(resumed.file()).filename().string();
  EXPECT_EQ(files(), (std::set<std::string>{taken, name + ".unreadable"}));
  resumed.save("first answer\nand the next\n");
  EXPECT_EQ(testing_support::readFile(resumed.file()),
            draft::withEndLine("first answer\nand the next\n", 2))
      << "the saves go on from the number of the one taken";

  // A copy newer than a whole draft: the draft's rename reached the disk, its bytes not.
  const std::string aside = name + ".unreadable";
  fs::remove(directory / aside);
  resumed.remove();
  std::ofstream(directory / name, std::ios::binary) << draft::withEndLine("older\n", 4);
  std::ofstream(directory / ("." + name), std::ios::binary) << draft::withEndLine("newer\n", 5);
  draft::DraftStore again = store();
  EXPECT_EQ(linesIn(again.takeNewest().taken->contents), "newer\n");
  EXPECT_EQ(files().size(), 1u) << "the older save removed";
}

// After a kill, the copy beside a whole draft is of no more use.
TEST_F(DraftStore, TheCopyBesideAWholeDraftGoesAtTheNextStart) {
  const std::string name = killedRunWithACopy();
  store().tidy();
  EXPECT_EQ(files(), std::set<std::string>{name});
}

}  // namespace
