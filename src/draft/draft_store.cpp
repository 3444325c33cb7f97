#include "draft/draft_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "appfile/file_bytes.h"
#include "model/shown_text.h"
#include "process/endings.h"

namespace draft {
namespace {

// The spare of a save under way, removed should a signal end the run: it
// holds the passwords.
process::RemovedOnEnding gRemovedOnEnding;

constexpr std::string_view kDraftPrefix = "draft-";
constexpr std::string_view kTemporaryPrefix = ".draft-";
constexpr std::string_view kUnreadable = ".unreadable";
// Far longer than any draft; what is longer is not read further.
constexpr std::size_t kLongestDraft = std::size_t{64} * 1024;
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;
// A draft nobody came back to in this time is not coming back: it goes,
// with its passwords.
constexpr std::time_t kForgottenAfter = std::time_t{30} * 24 * 60 * 60;

// A name no other run has: the moment this run started and its process id.
std::string ownName() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char name[64];
  std::snprintf(name, sizeof name, "%s%lld.%09ld-%d", kDraftPrefix.data(),
                static_cast<long long>(now.tv_sec), now.tv_nsec, static_cast<int>(::getpid()));
  return name;
}

struct Entry {
  std::string name;
  struct stat status;
};

// The regular files of the directory, links and all else left out.
std::vector<Entry> filesIn(int directoryFd) {
  std::vector<Entry> files;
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

bool isDraft(const std::string& name) {
  return name.starts_with(kDraftPrefix) && !name.ends_with(kUnreadable);
}

bool ours(const struct stat& status) { return status.st_uid == ::geteuid(); }

bool newerFirst(const Entry& a, const Entry& b) {
  if (a.status.st_mtim.tv_sec != b.status.st_mtim.tv_sec)
    return a.status.st_mtim.tv_sec > b.status.st_mtim.tv_sec;
  if (a.status.st_mtim.tv_nsec != b.status.st_mtim.tv_nsec)
    return a.status.st_mtim.tv_nsec > b.status.st_mtim.tv_nsec;
  return a.name > b.name;
}

std::vector<Entry> draftsIn(int directoryFd) {
  std::vector<Entry> drafts = filesIn(directoryFd);
  std::erase_if(drafts, [](const Entry& entry) { return !isDraft(entry.name); });
  std::sort(drafts.begin(), drafts.end(), newerFirst);
  return drafts;
}

// The file, open and locked, when no running program holds it and it is
// still the file of that name; else -1, with `held` telling a lock apart.
int lockIfFree(int directoryFd, const std::string& name, bool* held = nullptr,
               int access = O_RDONLY) {
  const int fd = ::openat(directoryFd, name.c_str(), access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat opened {};
  struct stat named {};
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (held != nullptr) *held = !locked && errno == EWOULDBLOCK;
  if (locked && ::fstat(fd, &opened) == 0 &&
      ::fstatat(directoryFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
    return fd;
  ::close(fd);
  return -1;
}

// The run a draft's name was made by, and that holds it.
std::string holderOf(const std::string& name) {
  const std::size_t dash = name.rfind('-');
  return name.substr(dash == std::string::npos ? name.size() : dash + 1);
}

}  // namespace

DraftStore::DraftStore(StateDirectory directory) : directory_(std::move(directory)) {
  const OpenDirectory opened = openStateDirectory(directory_, false);
  directoryFd_ = opened.fd;
  refusal_ = opened.problem;
  if (directory_.path.empty()) return;
  name_ = ownName();
  temporaryName_ = '.' + name_;
  temporaryPath_ = directory_.path + "/" + temporaryName_;
}

DraftStore::~DraftStore() {
  dropSpare();  // an older copy of the answers
  if (held_ >= 0) ::close(held_);
  if (directoryFd_ >= 0) ::close(directoryFd_);
}

void DraftStore::tidy() const {
  if (directoryFd_ < 0) return;
  const std::time_t now = std::time(nullptr);
  for (const Entry& file : filesIn(directoryFd_)) {
    const bool leftover = file.name.starts_with(kTemporaryPrefix);
    const bool forgotten =
        file.name.starts_with(kDraftPrefix) && now - file.status.st_mtim.tv_sec > kForgottenAfter;
    if (!(leftover || forgotten) || !ours(file.status)) continue;
    const int fd = lockIfFree(directoryFd_, file.name);
    if (fd < 0) continue;
    ::unlinkat(directoryFd_, file.name.c_str(), 0);
    ::close(fd);
  }
}

bool DraftStore::openForSaving() {
  if (directoryFd_ >= 0) return true;
  const OpenDirectory opened = openStateDirectory(directory_, true);
  directoryFd_ = opened.fd;
  if (directoryFd_ >= 0) return true;
  failure_ = directory_.path.empty()
                 ? opened.problem
                 : "cannot save the draft in " + model::cp437::shownText(directory_.path) + ": " +
                       opened.problem;
  return false;
}

// The spare file beside the draft, open and locked: where the next save is
// written first. 0 or the errno of the step that failed.
int DraftStore::openSpare() {
  if (spare_ >= 0) return 0;
  // Made and named for removal in one step: a run never ends with a
  // temporary copy of the passwords left behind.
  const process::EndingsHeld held;
  for (int attempt = 0; attempt < 2; ++attempt) {
    spare_ = ::openat(directoryFd_, temporaryName_.c_str(),
                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
    if (spare_ < 0 && errno == EEXIST) {  // left by a save of this run that failed
      ::unlinkat(directoryFd_, temporaryName_.c_str(), 0);
      continue;
    }
    if (spare_ < 0) return errno;
    gRemovedOnEnding.set(temporaryPath_.c_str());
    // A run starting meanwhile may take it for a leftover in the moment
    // before it is locked: then it is made again.
    if (::flock(spare_, LOCK_EX | LOCK_NB) == 0) return 0;
    dropSpare();
  }
  return EEXIST;
}

void DraftStore::dropSpare() {
  if (spare_ < 0) return;
  ::unlinkat(directoryFd_, temporaryName_.c_str(), 0);
  ::close(spare_);
  spare_ = -1;
  gRemovedOnEnding.set(nullptr);
}

// Writes the contents into the spare file, then swaps it with the draft in
// one rename: a kill at any moment leaves the old draft or the new one, and
// a signal that ends the run removes the spare, whichever it holds. The old
// draft becomes the spare, so that a save makes and removes no file, which
// on a journalling file system costs far more than the write; the spare is
// cut short only where the new contents are shorter. 0 or the errno of the
// step that failed.
int DraftStore::replaceDraft(std::string_view contents) {
  if (const int error = openSpare(); error != 0) return error;
  int error = ::lseek(spare_, 0, SEEK_SET) == 0 ? appfile::writeAll(spare_, contents) : errno;
  const auto size = static_cast<off_t>(contents.size());
  struct stat written {};
  if (error == 0 && ::fstat(spare_, &written) != 0) error = errno;
  if (error == 0 && written.st_size > size && ::ftruncate(spare_, size) != 0) error = errno;
  if (error != 0) return error;
  // No fsync: a killed run leaves the old draft or the new one without it,
  // and at each answer it would cost several milliseconds on a disk.
  const char* const spare = temporaryName_.c_str();
  const char* const draft = name_.c_str();
  if (held_ >= 0 && ::renameat2(directoryFd_, spare, directoryFd_, draft, RENAME_EXCHANGE) == 0) {
    std::swap(held_, spare_);
    return 0;
  }
  // The first save, or a file system that cannot swap two names.
  if (::renameat(directoryFd_, spare, directoryFd_, draft) != 0) return errno;
  if (held_ >= 0) ::close(held_);
  held_ = spare_;
  spare_ = -1;
  gRemovedOnEnding.set(nullptr);
  return 0;
}

void DraftStore::save(std::string_view contents) {
  if (!openForSaving()) return;
  int error = replaceDraft(contents);
  if (error == ENOENT) {  // the directory or the spare file went away: made again
    dropSpare();
    ::close(directoryFd_);
    directoryFd_ = -1;
    if (!openForSaving()) return;
    error = replaceDraft(contents);
  }
  if (error != 0) {
    failure_ = "cannot save the draft in " + model::cp437::shownText(directory_.path) + ": " +
               std::strerror(error);
    return;
  }
  failure_.clear();
  kept_ = true;
}

void DraftStore::remove() {
  if (directoryFd_ >= 0 && kept_) ::unlinkat(directoryFd_, name_.c_str(), 0);
  dropSpare();
  if (held_ >= 0) ::close(held_);
  held_ = -1;
  kept_ = false;
}

std::vector<KeptDraft> DraftStore::keptDrafts() const {
  std::vector<KeptDraft> kept;
  if (directoryFd_ < 0) return kept;
  for (const Entry& draft : draftsIn(directoryFd_)) {
    if (!ours(draft.status) || draft.name == name_) continue;
    const int fd = lockIfFree(directoryFd_, draft.name);
    if (fd < 0) continue;
    ::close(fd);
    kept.push_back({draft.name, draft.status.st_mtim.tv_sec});
  }
  return kept;
}

Resumable DraftStore::takeNewest() {
  Resumable found;
  if (directoryFd_ < 0) return found;
  for (const Entry& draft : draftsIn(directoryFd_)) {
    if (!ours(draft.status)) {
      found.passedOver.push_back(model::cp437::shownText(draft.name) +
                                 " belongs to another user (uid " +
                                 std::to_string(draft.status.st_uid) + ")");
      continue;
    }
    // Locked, then renamed: of two runs resuming at once only one gets it.
    bool held = false;
    // Open for writing too: the saves of the run that takes it go on in it.
    const int fd = lockIfFree(directoryFd_, draft.name, &held, O_RDWR);
    if (held)
      found.passedOver.push_back(model::cp437::shownText(draft.name) +
                                 " is held by the run with process " + holderOf(draft.name));
    if (fd < 0) continue;
    if (::renameat(directoryFd_, draft.name.c_str(), directoryFd_, name_.c_str()) != 0) {
      ::close(fd);
      continue;
    }
    if (held_ >= 0) ::close(held_);
    held_ = fd;
    kept_ = true;
    TakenDraft taken{{}, {draft.name, draft.status.st_mtim.tv_sec}};
    appfile::readAll(fd, taken.contents, kLongestDraft);
    found.taken = std::move(taken);
    return found;
  }
  return found;
}

std::string DraftStore::setAside(const KeptDraft& taken) {
  std::string aside = taken.name + std::string(kUnreadable);
  if (::renameat(directoryFd_, name_.c_str(), directoryFd_, aside.c_str()) != 0) return name_;
  ::close(held_);
  held_ = -1;
  kept_ = false;
  return aside;
}

}  // namespace draft
