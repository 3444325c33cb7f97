#include "draft/draft_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "appfile/file_bytes.h"
#include "draft/draft_end.h"
#include "draft/draft_files.h"
#include "model/shown_text.h"
#include "process/endings.h"

namespace draft {
namespace {

// Files of the saves removed should a signal end the run, as they hold the
// passwords: a file being made before the save is done, and after it the
// spare, an older save; and the synced copy once the draft is synced.
process::RemovedOnEnding gRemovedOnEnding;
process::RemovedOnEnding gOldSyncedRemovedOnEnding;

}  // namespace

DraftStore::DraftStore(StateDirectory directory) : directory_(std::move(directory)) {
  openDirectory(false, &refusal_);
  if (directory_.path.empty()) return;
  name_ = ownName();
}

// A run that ends by itself leaves the draft alone, on the disk; one ended
// by a signal leaves the copies beside it too, for the next run to tidy.
DraftStore::~DraftStore() {
  if (openDirectory(false) && ownDraft_) {
    const int fd = ::openat(directoryFd_, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && syncToDisk(fd, directoryFd_) == 0) removeCopies();
    if (fd >= 0) ::close(fd);
  }
  closeFiles();
  letGoOfTheLock();
}

// The directory is kept open from one call to the next, and checked at each
// to be still the one found trustworthy, under its path; otherwise it is
// opened and checked part by part again.
bool DraftStore::openDirectory(bool make, std::string* problem) const {
  if (directoryFd_ >= 0) {
    struct stat status {};
    if (::lstat(directory_.path.c_str(), &status) == 0 && status.st_dev == trusted_.device &&
        status.st_ino == trusted_.inode && ours(status) && (status.st_mode & 07777) == S_IRWXU)
      return true;
    closeFiles();  // of a directory no longer there
  }
  OpenDirectory opened = openStateDirectory(directory_, make);
  directoryFd_ = opened.fd;
  if (problem != nullptr) *problem = std::move(opened.problem);
  struct stat status {};
  if (directoryFd_ >= 0 && ::fstat(directoryFd_, &status) == 0)
    trusted_ = {status.st_dev, status.st_ino};
  return directoryFd_ >= 0;
}

void DraftStore::closeFile(int& fd) const {
  if (fd >= 0 && fd != held_) ::close(fd);
  fd = -1;
}

void DraftStore::closeFiles() const {
  for (int* fd : {&draftFd_, &spareFd_, &syncedFd_, &directoryFd_}) closeFile(*fd);
}

void DraftStore::release() { closeFiles(); }

// The lock, and with it the file of the draft that may be its descriptor.
void DraftStore::letGoOfTheLock() {
  for (int* fd : {&draftFd_, &spareFd_, &syncedFd_})
    if (*fd == held_) *fd = -1;
  if (held_ >= 0) ::close(held_);
  held_ = -1;
}

std::string DraftStore::spareName() const { return '.' + name_; }
std::string DraftStore::syncedName() const { return spareName() + std::string(kSyncedSuffix); }

void DraftStore::removeCopies() const {
  ::unlinkat(directoryFd_, spareName().c_str(), 0);
  ::unlinkat(directoryFd_, syncedName().c_str(), 0);
}

void DraftStore::tidy() const {
  if (!openDirectory(false)) return;
  const std::time_t now = std::time(nullptr);
  for (const Entry& file : filesIn(directoryFd_)) {
    if (!file.name.starts_with(kDraftPrefix) || !file.name.ends_with(kUnreadable) ||
        !ours(file.status) || !forgotten(file.status, now))
      continue;
    ::unlinkat(directoryFd_, file.name.c_str(), 0);
  }
  for (const DraftFiles& draft : draftsIn(directoryFd_)) {
    if (!draft.ours()) continue;
    const bool alone = draft.files.size() == 1 && draft.files.front().name == draft.draft;
    if (alone && !forgotten(draft.newest(), now)) continue;
    LockedSaves saves(directoryFd_, draft);
    if (!saves.locked()) continue;
    // Earlier saves are of no use beside a whole draft, nor without any
    // whole save; a draft nobody came back to goes with them.
    const Save* best = forgotten(draft.newest(), now) ? nullptr : saves.newestWhole();
    if (best != nullptr && best != saves.own()) continue;  // for --resume to take
    if (best == nullptr && saves.own() != nullptr && !forgotten(draft.newest(), now))
      continue;  // for --resume to set aside
    // The copies go only once the draft they stand in for is on the disk.
    if (best != nullptr && syncToDisk(best->fd, directoryFd_) != 0) continue;
    for (const Save& save : saves.saves())
      if (&save != best) ::unlinkat(directoryFd_, save.name.c_str(), 0);
  }
}

// A file of this run's saves, open for writing; made, and locked, when it is
// not there yet, and then removed by a signal that ends the run before the
// save is done. The descriptor, or -1 with errno.
int DraftStore::openCopy(const std::string& name) {
  const int fd = ::openat(directoryFd_, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  // Made and named for removal in one step: a run never ends with an empty
  // copy left behind.
  const process::EndingsHeld held;
  makingPath_ = directory_.path + "/" + name;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int made = ::openat(directoryFd_, name.c_str(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
    if (made < 0) return -1;
    gRemovedOnEnding.set(makingPath_.c_str());
    // A run starting meanwhile may take it for a leftover in the moment
    // before it is locked: then it is made again.
    if (::flock(made, LOCK_EX | LOCK_NB) == 0) return made;
    ::unlinkat(directoryFd_, name.c_str(), 0);
    gRemovedOnEnding.set(nullptr);
    ::close(made);
  }
  errno = EEXIST;
  return -1;
}

// Swaps the names of two files, or, on a file system that cannot, moves
// them round through a third name; a kill in between leaves each save
// under a name of the draft's. 0 or the errno of the step that failed.
int DraftStore::swap(const std::string& a, const std::string& b) {
  const int fd = directoryFd_;
  if (::renameat2(fd, a.c_str(), fd, b.c_str(), RENAME_EXCHANGE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  const std::string between = '.' + name_ + std::string(kSwapSuffix);
  if (::renameat(fd, b.c_str(), fd, between.c_str()) != 0) return errno;
  if (::renameat(fd, a.c_str(), fd, b.c_str()) != 0) return errno;
  return ::renameat(fd, between.c_str(), fd, a.c_str()) == 0 ? 0 : errno;
}

// Writes the contents into a copy, then swaps it with the draft in one
// rename: a kill at any moment leaves the old draft or the new one. The old
// draft becomes the copy, so that a save makes and removes no file, which on
// a journalling file system costs far more than the write; a copy is cut
// short only where the new contents are shorter.
//
// A synced save is on the disk, with the name of the draft, before the run
// goes on; the others are not, as a sync would cost several milliseconds at
// each answer. The last synced save is written over only by the next one:
// the first save after it is written into the synced copy, the save synced
// before, and moves the last synced save to that name; the saves after go
// into the spare. So after a crash of the system the draft or a copy is
// whole and as new as the last synced save. A signal that ends the run
// removes the spare, an older save, and the synced copy unless the draft
// is newer than it. 0 or the errno of the step that failed.
int DraftStore::replaceDraft(std::string_view contents, Durability durability) {
  const bool synced = durability == Durability::kSynced;
  const bool intoSynced = !synced && syncedInDraft_;
  int& fd = intoSynced ? syncedFd_ : spareFd_;
  const std::string copy = intoSynced ? syncedName() : spareName();
  if (fd < 0 && (fd = openCopy(copy)) < 0) return errno;
  int error = ::lseek(fd, 0, SEEK_SET) == 0 ? appfile::writeAll(fd, contents) : errno;
  const auto size = static_cast<off_t>(contents.size());
  struct stat written {};
  if (error == 0 && ::fstat(fd, &written) != 0) error = errno;
  if (error == 0 && written.st_size > size && ::ftruncate(fd, size) != 0) error = errno;
  if (error == 0 && synced && ::fdatasync(fd) != 0) error = errno;
  if (error == 0 && ownDraft_ && (error = swap(copy, name_)) == 0) std::swap(fd, draftFd_);
  if (error == 0 && !ownDraft_) {
    if (::renameat(directoryFd_, copy.c_str(), directoryFd_, name_.c_str()) != 0) {
      error = errno;
    } else {
      closeFile(draftFd_);
      std::swap(fd, draftFd_);
    }
  }
  if (error == 0 && synced && ::fsync(directoryFd_) != 0 && errno != EINVAL) error = errno;
  if (error == 0) {
    draft_ = {written.st_dev, written.st_ino};
    syncedCopy_ = !synced && (syncedCopy_ || syncedInDraft_);
    syncedInDraft_ = synced;
    // The lock of the first file made holds every save of the draft.
    if (held_ < 0) held_ = draftFd_;
  } else {
    // Which file has which name is known again from the names.
    for (int* open : {&draftFd_, &spareFd_, &syncedFd_}) closeFile(*open);
  }
  // A signal that ends the run removes what no longer holds the answers.
  const std::string spare = directory_.path + "/" + spareName();
  const std::string oldSynced = directory_.path + "/" + syncedName();
  gRemovedOnEnding.set(spare.c_str());
  gOldSyncedRemovedOnEnding.set(syncedInDraft_ ? oldSynced.c_str() : nullptr);
  return error;
}

void DraftStore::save(std::string_view lines, Durability durability) {
  const std::string contents = withEndLine(lines, ++saves_);
  int error = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string problem;
    if (!openDirectory(true, &problem)) {
      failure_ = directory_.path.empty()
                     ? problem
                     : "cannot save the draft in " + model::cp437::shownText(directory_.path) +
                           ": " + problem;
      return;
    }
    error = replaceDraft(contents, durability);
    if (error != ENOENT) break;
    // The directory or the draft went away: made again.
    closeFiles();
    if (resumedFrom_.empty()) letGoOfTheLock();
    ownDraft_ = false;
    syncedInDraft_ = syncedCopy_ = false;
  }
  if (error != 0) {
    failure_ = "cannot save the draft in " + model::cp437::shownText(directory_.path) + ": " +
               std::strerror(error);
    return;
  }
  failure_.clear();
  ownDraft_ = true;
}

void DraftStore::remove() {
  if (openDirectory(false) && ownDraft_) {
    removeCopies();
    ::unlinkat(directoryFd_, name_.c_str(), 0);
  }
  if (directoryFd_ >= 0 && !resumedFrom_.empty()) ::unlinkat(directoryFd_, resumedFrom_.c_str(), 0);
  closeFiles();
  letGoOfTheLock();
  ownDraft_ = false;
  resumedFrom_.clear();
}

std::vector<KeptDraft> DraftStore::keptDrafts() const {
  std::vector<KeptDraft> kept;
  if (!openDirectory(false)) return kept;
  for (const DraftFiles& draft : draftsIn(directoryFd_)) {
    if (!draft.ours() || draft.draft == name_) continue;
    LockedSaves saves(directoryFd_, draft);
    if (!saves.locked()) continue;
    if (const Save* best = saves.newestWhole())
      kept.push_back({draft.draft, best->status.st_mtim.tv_sec, draft.names()});
  }
  return kept;
}

std::vector<UnreadableDraft> DraftStore::unreadableDrafts() const {
  std::vector<UnreadableDraft> unreadable;
  if (!openDirectory(false)) return unreadable;
  for (const Entry& file : filesIn(directoryFd_))
    if (file.name.starts_with(kDraftPrefix) && file.name.ends_with(kUnreadable) &&
        ours(file.status))
      unreadable.push_back({file.name, file.status.st_mtim.tv_sec + kForgottenAfter});
  for (const DraftFiles& draft : draftsIn(directoryFd_)) {
    if (!draft.ours() || draft.draft == name_) continue;
    LockedSaves saves(directoryFd_, draft);
    if (saves.locked() && saves.newestWhole() == nullptr && saves.own() != nullptr)
      unreadable.push_back({draft.draft, draft.newest().st_mtim.tv_sec + kForgottenAfter});
  }
  return unreadable;
}

Resumable DraftStore::takeNewest() {
  Resumable found;
  if (!openDirectory(false)) return found;
  for (const DraftFiles& draft : draftsIn(directoryFd_)) {
    if (draft.draft == name_ || draft.draft == resumedFrom_) continue;
    if (!draft.ours()) {
      const auto other = std::ranges::find_if(
          draft.files, [](const Entry& file) { return !draft::ours(file.status); });
      found.passedOver.push_back(model::cp437::shownText(draft.draft) +
                                 " belongs to another user (uid " +
                                 std::to_string(other->status.st_uid) + ")");
      continue;
    }
    // Locked, then renamed: of two runs resuming at once only one gets it.
    LockedSaves saves(directoryFd_, draft);
    if (saves.held())
      found.passedOver.push_back(model::cp437::shownText(draft.draft) +
                                 " is held by the run with process " + holderOf(draft.draft));
    if (!saves.locked()) continue;
    Save* const best = saves.newestWhole();
    Save* const own = saves.own();
    if (own != nullptr && !own->whole) {
      const std::string aside = own->name + std::string(kUnreadable);
      const bool moved =
          ::renameat(directoryFd_, own->name.c_str(), directoryFd_, aside.c_str()) == 0;
      found.setAside.push_back({own->name, own->damage, moved ? aside : std::string(),
                                moved ? "" : std::strerror(errno)});
    }
    if (best == nullptr) {
      removeOthers(directoryFd_, saves, nullptr);
      continue;
    }
    TakenDraft taken{best->contents, {draft.draft, best->status.st_mtim.tv_sec, {}}, {}};
    const FileId id{best->status.st_dev, best->status.st_ino};
    if (::renameat(directoryFd_, best->name.c_str(), directoryFd_, name_.c_str()) == 0) {
      draft_ = id;
      // On the disk under its new name, the saves of this run going on from
      // it, before the others go: older saves, or cut short as well.
      syncedInDraft_ = syncToDisk(best->fd, directoryFd_) == 0;
      removeOthers(directoryFd_, saves, best);
      ownDraft_ = true;
    } else {
      // Read where it is (a read-only file system, an immutable file): the
      // saves of this run go into a draft of its own, when they can.
      taken.notTakenOver = std::strerror(errno);
      resumedFrom_ = best->name;
      resumed_ = id;
    }
    letGoOfTheLock();
    held_ = std::exchange(best->fd, -1);  // kept open and locked from now on
    saves_ = best->number;
    found.taken = std::move(taken);
    return found;
  }
  return found;
}

bool DraftStore::stillThere(const std::string& name, FileId id) const {
  struct stat status {};
  return ::stat((directory_.path + "/" + name).c_str(), &status) == 0 &&
         status.st_dev == id.device && status.st_ino == id.inode;
}

std::vector<std::string> DraftStore::keptFiles(Ending ending) const {
  std::vector<std::string> files;
  // Told after each save for a signal: a draft just saved is there.
  const bool justSaved = ending == Ending::kBySignal && failure_.empty();
  if (ownDraft_ && (justSaved || stillThere(name_, draft_))) {
    files.push_back(file());
    if (ending == Ending::kBySignal && syncedCopy_)
      files.push_back(directory_.path + "/" + syncedName());
  }
  if (!resumedFrom_.empty() && stillThere(resumedFrom_, resumed_))
    files.push_back(directory_.path + "/" + resumedFrom_);
  return files;
}

SetAside DraftStore::setAside(const KeptDraft& taken, const std::string& damage) {
  const std::string aside = taken.name + std::string(kUnreadable);
  const std::string& current = resumedFrom_.empty() ? name_ : resumedFrom_;
  openDirectory(false);
  // Held still when it cannot be renamed, so that it is not taken again.
  if (::renameat(directoryFd_, current.c_str(), directoryFd_, aside.c_str()) != 0)
    return {taken.name, damage, {}, std::strerror(errno)};
  letGoOfTheLock();
  ownDraft_ = false;
  resumedFrom_.clear();
  return {taken.name, damage, aside, {}};
}

}  // namespace draft
