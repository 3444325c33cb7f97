// The files of the drafts in the state directory, as every run finds them:
// how they are named, grouped with the copies of earlier saves beside them,
// locked and read.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace draft {

constexpr std::string_view kDraftPrefix = "draft-";
// A copy of an earlier save: the draft's name after a dot.
constexpr std::string_view kCopyPrefix = ".draft-";
constexpr std::string_view kUnreadable = ".unreadable";
// After a copy's name: the copy of the last save synced to the disk, while
// the draft is newer; and a copy while two names are moved round.
constexpr std::string_view kSyncedSuffix = ".synced";
constexpr std::string_view kSwapSuffix = ".swap";
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;
// A draft nobody came back to in this time is not coming back: it goes,
// with its passwords.
constexpr std::time_t kForgottenAfter = std::time_t{30} * 24 * 60 * 60;

// A name no other run has: the moment this run started and its process id.
std::string ownName();
// The run a draft's name was made by, and that holds it.
std::string holderOf(const std::string& name);

struct Entry {
  std::string name;
  struct stat status;
};

// The regular files of the directory, links and all else left out.
std::vector<Entry> filesIn(int directoryFd);
bool ours(const struct stat& status);
bool newer(const struct stat& a, const struct stat& b);
bool forgotten(const struct stat& status, std::time_t now);
// The bytes of the file, then the directory's names, on the disk. 0 or the
// errno of the step that failed.
int syncToDisk(int fd, int directoryFd);

// A draft and the copies of earlier saves beside it, as one run left them.
struct DraftFiles {
  std::string draft;
  std::vector<Entry> files;

  // The newest of its files.
  const struct stat& newest() const;
  bool ours() const;
  // The draft's own name first, then its copies.
  std::vector<std::string> names() const;
};

// Every draft of the directory with its copies, newest first.
std::vector<DraftFiles> draftsIn(int directoryFd);

// One save of a draft, open, locked and read: the draft's own file or a copy.
struct Save {
  std::string name;
  struct stat status;
  int fd;
  std::string contents;
  bool whole = false;
  unsigned long number = 0;
  std::string damage;
};

// Every save of a draft, each locked while this lives, so that no other run
// takes or removes one meanwhile.
class LockedSaves {
 public:
  LockedSaves(int directoryFd, const DraftFiles& draft);
  ~LockedSaves();
  LockedSaves(const LockedSaves&) = delete;
  LockedSaves& operator=(const LockedSaves&) = delete;

  // Whether every save is locked; when not, whether a running program holds one.
  bool locked() const { return locked_; }
  bool held() const { return held_; }
  std::vector<Save>& saves() { return saves_; }
  const std::string& draft() const { return draft_; }
  // The draft's own file, when it is there.
  Save* own();
  // The newest whole save; the draft's own file before a copy of the same.
  Save* newestWhole();

 private:
  std::string draft_;
  std::vector<Save> saves_;
  bool locked_ = true;
  bool held_ = false;
};

// The saves of a draft other than the one taken: older, or cut short as
// well; a draft cut short that could not be set aside stays where it is.
void removeOthers(int directoryFd, LockedSaves& saves, const Save* taken);

}  // namespace draft
