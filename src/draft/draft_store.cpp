#include "draft/draft_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "appfile/file_bytes.h"
#include "process/endings.h"

namespace draft {
namespace {

constexpr std::string_view kDraftPrefix = "draft-";
constexpr std::string_view kTemporaryPrefix = ".draft-";
// Far longer than any draft; what is longer is not read further.
constexpr std::size_t kLongestDraft = std::size_t{64} * 1024;
constexpr mode_t kPrivateDirectory = S_IRWXU;
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// A name no other run has: the moment this run started and its process id.
std::string ownName() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char name[64];
  std::snprintf(name, sizeof name, "%s%lld.%09ld-%d", kDraftPrefix.data(),
                static_cast<long long>(now.tv_sec), now.tv_nsec, static_cast<int>(::getpid()));
  return name;
}

// Every missing directory of the path, each the owner's alone; the last one
// made the owner's alone also when it was there already. 0 or the errno.
int makePrivateDirectory(const std::filesystem::path& path) {
  std::filesystem::path made;
  for (const auto& part : path) {
    made /= part;
    if (::mkdir(made.c_str(), kPrivateDirectory) != 0 && errno != EEXIST) return errno;
  }
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  if ((status.st_mode & 07777) != kPrivateDirectory &&
      ::chmod(path.c_str(), kPrivateDirectory) != 0)
    return errno;
  return 0;
}

// Writes a new temporary file beside the target, locks it and renames it
// onto the target. The new file stays open in `held`, the one it replaces
// is let go. 0 or the errno of the step that failed, with nothing left behind.
int replaceFile(const std::filesystem::path& target, std::string_view contents, int& held) {
  std::string temporary =
      (target.parent_path() / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  process::removeOnEnding(process::Temporary::kDraft, temporary.c_str());
  int error = appfile::writeAll(fd, contents);
  if (error == 0 && ::fchmod(fd, kPrivateFile) != 0) error = errno;
  // No fsync: a killed run leaves the old draft or the new one without it,
  // and at each answer it would cost several milliseconds on a disk.
  if (error == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  process::removeOnEnding(process::Temporary::kDraft, nullptr);
  if (error != 0) {
    ::close(fd);
    return error;
  }
  if (held >= 0) ::close(held);
  held = fd;
  return 0;
}

// The draft at the path, open and locked, when no running program holds it
// and it is still the file of that name; else -1.
int lockIfFree(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  struct stat opened {};
  struct stat named {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
      ::stat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
      opened.st_dev == named.st_dev)
    return fd;
  ::close(fd);
  return -1;
}

struct Candidate {
  std::filesystem::path path;
  timespec saved;
};

bool newerFirst(const Candidate& a, const Candidate& b) {
  if (a.saved.tv_sec != b.saved.tv_sec) return a.saved.tv_sec > b.saved.tv_sec;
  if (a.saved.tv_nsec != b.saved.tv_nsec) return a.saved.tv_nsec > b.saved.tv_nsec;
  return a.path > b.path;
}

// A save takes milliseconds: a temporary file older than this was left by
// a run killed in the middle of one (SIGKILL, a power cut). It holds the
// passwords, so it goes.
constexpr time_t kLeftoverSeconds = 60;

void removeLeftovers(const std::filesystem::path& directory) {
  std::error_code error;
  const time_t now = std::time(nullptr);
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    struct stat status {};
    if (entry.path().filename().string().starts_with(kTemporaryPrefix) &&
        ::lstat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        now - status.st_mtim.tv_sec > kLeftoverSeconds)
      ::unlink(entry.path().c_str());
  }
}

std::vector<Candidate> draftsIn(const std::filesystem::path& directory) {
  std::vector<Candidate> drafts;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (!entry.path().filename().string().starts_with(kDraftPrefix)) continue;
    struct stat status {};
    if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    drafts.push_back({entry.path(), status.st_mtim});
  }
  std::sort(drafts.begin(), drafts.end(), newerFirst);
  return drafts;
}

}  // namespace

StateDirectory stateDirectory(const char* xdgStateHome, const char* home) {
  if (isAbsolute(xdgStateHome)) return {std::filesystem::path(xdgStateHome) / "enrolvex", {}};
  if (isAbsolute(home)) return {std::filesystem::path(home) / ".local/state/enrolvex", {}};
  return {{}, "neither XDG_STATE_HOME nor HOME names a directory"};
}

StateDirectory stateDirectoryFromEnvironment() {
  return stateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

DraftStore::DraftStore(StateDirectory directory) : directory_(std::move(directory)) {
  if (!directory_.path.empty()) file_ = directory_.path / ownName();
}

DraftStore::~DraftStore() {
  if (held_ >= 0) ::close(held_);
}

void DraftStore::save(std::string_view contents) {
  if (directory_.path.empty()) {
    failure_ = directory_.problem;
    return;
  }
  // A run never ends with a temporary copy of the passwords left behind.
  const process::EndingsHeld held;
  int error = makePrivateDirectory(directory_.path);
  if (error == 0) error = replaceFile(file_, contents, held_);
  if (error != 0) {
    failure_ = "cannot save the draft in " + directory_.path.string() + ": " + std::strerror(error);
    return;
  }
  failure_.clear();
  kept_ = true;
}

void DraftStore::remove() {
  if (!file_.empty()) ::unlink(file_.c_str());
  if (!directory_.path.empty()) removeLeftovers(directory_.path);
  if (held_ >= 0) ::close(held_);
  held_ = -1;
  kept_ = false;
}

std::optional<std::string> DraftStore::takeNewest() {
  if (directory_.path.empty()) return std::nullopt;
  removeLeftovers(directory_.path);
  for (const Candidate& draft : draftsIn(directory_.path)) {
    // Locked, then renamed: of two runs resuming at once only one gets it.
    const int fd = lockIfFree(draft.path);
    if (fd < 0) continue;
    if (std::rename(draft.path.c_str(), file_.c_str()) != 0) {
      ::close(fd);
      continue;
    }
    held_ = fd;
    kept_ = true;
    std::string contents;
    appfile::readAll(fd, contents, kLongestDraft);
    return contents;
  }
  return std::nullopt;
}

}  // namespace draft
