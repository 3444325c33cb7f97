/*
 * Finds the drafts in a directory, then locks, reads and clears away the files of one. draftsIn
 * groups each draft with the copies beside it, newest group first; LockedSaves takes such a group,
 * locks its files and runs checkEnd on their contents, and newestWhole and removeOthers go by the
 * result. The locks last until the LockedSaves object is destroyed, so work on the files belongs
 * within its lifetime.
 */
#include "draft/draft_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <utility>

#include "appfile/file_bytes.h"
#include "draft/draft_end.h"

namespace draft {
namespace {

// Far longer than any draft; what is longer is not read further.
constexpr std::size_t kLongestDraft = std::size_t{64} * 1024;

// The file, open and locked, when no running program holds it and it is
// still the file of that name; else -1, with `held` telling a lock apart.
int lockIfFree(int directoryFd, const std::string& name, bool& held) {
  // O_NOFOLLOW makes a symbolic link fail to open, and O_NONBLOCK keeps a FIFO of that name from
  // blocking the call.
  const int fd =
      ::openat(directoryFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat opened {};
  struct stat named {};
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  held = !locked && errno == EWOULDBLOCK;
  // Between the open and the lock the name may have been removed or given to another file. Equal
  // inode and device numbers show that the locked file is still the one the name leads to.
  if (locked && ::fstat(fd, &opened) == 0 &&
      ::fstatat(directoryFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
    return fd;
  ::close(fd);
  return -1;
}

// The draft a file belongs to: itself, or the draft a copy of an earlier
// save is beside; empty for a draft set aside and for any other file.
std::string draftOf(const std::string& name) {
  if (name.ends_with(kUnreadable)) return {};
  if (name.starts_with(kDraftPrefix)) return name;
  if (!name.starts_with(kCopyPrefix)) return {};
  std::string_view copy = std::string_view(name).substr(1);
  for (const std::string_view suffix : {kSyncedSuffix, kSwapSuffix})
    if (copy.ends_with(suffix)) copy.remove_suffix(suffix.size());
  return std::string(copy);
}

}  // namespace

std::string ownName() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char name[64];
  std::snprintf(name, sizeof name, "%s%lld.%09ld-%d", kDraftPrefix.data(),
                static_cast<long long>(now.tv_sec), now.tv_nsec, static_cast<int>(::getpid()));
  return name;
}

// A name from ownName that ends in "1700000000.005000000-4242" gives "4242", the process id. Only
// the last dash counts; a name without one gives an empty text.
std::string holderOf(const std::string& name) {
  const std::size_t dash = name.rfind('-');
  return name.substr(dash == std::string::npos ? name.size() : dash + 1);
}

std::vector<Entry> filesIn(int directoryFd) {
  std::vector<Entry> files;
  // The listing needs a descriptor of its own: closedir closes the one fdopendir took over, and
  // directoryFd must stay open for the caller.
  const int fd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return files;
  DIR* const listing = ::fdopendir(fd);
  if (listing == nullptr) {
    ::close(fd);
    return files;
  }
  while (const dirent* entry = ::readdir(listing)) {
    struct stat status {};
    if (::fstatat(directoryFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode))
      files.push_back({entry->d_name, status});
  }
  ::closedir(listing);
  return files;
}

bool ours(const struct stat& status) {
  static const uid_t user = ::geteuid();
  return status.st_uid == user;
}

bool newer(const struct stat& a, const struct stat& b) {
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// The bytes of the file, then the directory's names, on the disk. 0 or the
// errno of the step that failed.
int syncToDisk(int fd, int directoryFd) {
  if (::fdatasync(fd) != 0) return errno;
  // EINVAL: a file system that cannot sync a directory.
  return ::fsync(directoryFd) == 0 || errno == EINVAL ? 0 : errno;
}

bool forgotten(const struct stat& status, std::time_t now) {
  return now - status.st_mtim.tv_sec > kForgottenAfter;
}
// The group must hold at least one file, since the iterator is dereferenced unchecked; draftsIn
// makes a group only when it has a file to put in it.
const struct stat& DraftFiles::newest() const {
  return std::max_element(files.begin(), files.end(),
                          [](const Entry& a, const Entry& b) { return newer(b.status, a.status); })
      ->status;
}

bool DraftFiles::ours() const {
  return std::ranges::all_of(files, [](const Entry& file) { return draft::ours(file.status); });
}

std::vector<std::string> DraftFiles::names() const {
  std::vector<std::string> names;
  for (const Entry& file : files) names.push_back(file.name);
  std::sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
    return (a == draft) != (b == draft) ? a == draft : a < b;
  });
  return names;
}

std::vector<DraftFiles> draftsIn(int directoryFd) {
  std::map<std::string, std::vector<Entry>> grouped;
  for (Entry& file : filesIn(directoryFd))
    if (std::string draft = draftOf(file.name); !draft.empty())
      grouped[draft].push_back(std::move(file));
  std::vector<DraftFiles> drafts;
  drafts.reserve(grouped.size());
  for (auto& [draft, files] : grouped) drafts.push_back({draft, std::move(files)});
  std::sort(drafts.begin(), drafts.end(), [](const DraftFiles& a, const DraftFiles& b) {
    // Files of equal time are ordered by draft name, the greater first, so that the order does not
    // depend on the listing.
    if (newer(a.newest(), b.newest()) || newer(b.newest(), a.newest()))
      return newer(a.newest(), b.newest());
    return a.draft > b.draft;
  });
  return drafts;
}

LockedSaves::LockedSaves(int directoryFd, const DraftFiles& draft) : draft_(draft.draft) {
  for (const Entry& file : draft.files) {
    const int fd = lockIfFree(directoryFd, file.name, held_);
    // All or nothing: one file that cannot be locked ends the loop. Those locked before it stay in
    // saves_ until the destructor closes them, which frees their locks.
    if (fd < 0) {
      locked_ = false;
      return;
    }
    std::string contents;
    appfile::readAll(fd, contents, kLongestDraft);
    const EndCheck end = checkEnd(contents);
    saves_.push_back({file.name, file.status, fd, contents, end.whole(), end.save, end.damage});
  }
}

LockedSaves::~LockedSaves() {
  for (const Save& save : saves_)
    if (save.fd >= 0) ::close(save.fd);
}

Save* LockedSaves::own() {
  const auto found = std::ranges::find(saves_, draft_, &Save::name);
  return found == saves_.end() ? nullptr : &*found;
}

// The highest save number wins, and on a tie the draft's own file beats a copy, whichever comes
// first. With copies at 11 and 12 and the draft at 12, the draft is returned; without a whole
// save, null.
Save* LockedSaves::newestWhole() {
  Save* best = nullptr;
  for (Save& save : saves_)
    if (save.whole && (best == nullptr || save.number > best->number ||
                       (save.number == best->number && save.name == draft_)))
      best = &save;
  return best;
}

// A damaged file under the draft's own name is left in place, while damaged copies go. When taken
// is null, the whole saves go too, with none spared.
void removeOthers(int directoryFd, LockedSaves& saves, const Save* taken) {
  for (Save& save : saves.saves())
    if (&save != taken && (save.whole || save.name != saves.draft()))
      ::unlinkat(directoryFd, save.name.c_str(), 0);
}

}  // namespace draft
