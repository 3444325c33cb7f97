/*
 * Makes a path look like another user's, by a change of owner for root and by a bind mount in a
 * new namespace for anyone else. The constructor settles which way applies, and tries the
 * namespace in a forked child so that the calling process stays in its own. For root, give acts at
 * once; otherwise it only adds to a list, which takes effect when a child passes it to
 * bindInNamespaceOfItsOwn.
 */
#include "support/other_user.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace testing_support {
namespace {

// A user id no account has: the other user of a shared machine.
constexpr uid_t kNoAccount = 12345;

// Root's, on every system: the stand-ins of another user's directory and file.
constexpr const char* kSystemDirectory = "/etc";
constexpr const char* kSystemFile = "/etc/passwd";

std::string failed(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool writeFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The kernel wants an id map in a single write, so a short one is a failure and is not
  // continued.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// Tries it in a child, binding the system's directory over itself: empty and
// the stand-ins' owner as seen there, or why it cannot be done.
std::string tryNamespace(uid_t& seenOwner) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return failed("pipe2");
  const pid_t child = ::fork();
  if (child < 0) return failed("fork");
  if (child == 0) {
    // Bound over itself, the directory tries the mount without hiding anything.
    std::string outcome = bindInNamespaceOfItsOwn({{kSystemDirectory, kSystemDirectory}});
    struct stat status {};
    if (outcome.empty() && ::stat(kSystemDirectory, &status) != 0) outcome = failed("stat");
    if (outcome.empty()) outcome = "uid " + std::to_string(status.st_uid);
    [[maybe_unused]] const ssize_t sent = ::write(report[1], outcome.data(), outcome.size());
    ::_exit(0);
  }
  ::close(report[1]);
  // The parent's write end is closed by now; otherwise the read below would never come to the
  // pipe's end.
  std::string outcome;
  char buffer[256];
  for (ssize_t count; (count = ::read(report[0], buffer, sizeof buffer)) != 0;) {
    if (count > 0) outcome.append(buffer, static_cast<std::size_t>(count));
    if (count < 0 && errno != EINTR) break;
  }
  ::close(report[0]);
  ::waitpid(child, nullptr, 0);
  // "uid 65534" gives 65534; any other text is the reason for the failure.
  if (!outcome.starts_with("uid ")) return outcome.empty() ? "the probe ended early" : outcome;
  seenOwner = static_cast<uid_t>(std::stoul(outcome.substr(4)));
  return {};
}

}  // namespace

std::string bindInNamespaceOfItsOwn(const std::vector<BoundOver>& binds) {
  // Read before unshare, since in the new namespace the ids show as the overflow ids until the
  // maps are written.
  const std::string uid = std::to_string(::geteuid());
  const std::string gid = std::to_string(::getegid());
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return failed("unshare");
  // An unprivileged process may write gid_map only after setgroups is denied. A map such as "1000
  // 1000 1" covers one id, the user's own, which leaves root's without a place in the namespace.
  if (!writeFile("/proc/self/setgroups", "deny") ||
      !writeFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
      !writeFile("/proc/self/gid_map", gid + " " + gid + " 1"))
    return failed("the namespace's id maps");
  // Nothing bound here is seen outside.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return failed("mount --make-rprivate /");
  for (const BoundOver& bind : binds)
    if (::mount(bind.standIn.c_str(), bind.place.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
      return failed("mount --bind " + bind.standIn.string() + " " + bind.place.string());
  return {};
}

OtherUser::OtherUser() : root_(::geteuid() == 0) {
  if (root_) {
    uid_ = kNoAccount;
    return;
  }
  struct stat status {};
  if (::stat(kSystemDirectory, &status) != 0 || status.st_uid == ::geteuid()) {
    unavailable_ = std::string("a user cannot give a file away, and the system's ") +
                   kSystemDirectory + ", which would stand in for one, is the user's own";
    return;
  }
  const std::string why = tryNamespace(uid_);
  if (!why.empty())
    unavailable_ =
        "a user cannot give a file away, and no user and mount namespace, where one of the "
        "system's would stand in, can be made here (" +
        why + ")";
}

void OtherUser::give(const std::filesystem::path& path, std::vector<BoundOver>& binds) const {
  if (!unavailable_.empty()) return;
  if (!root_) {
    // A directory can be bound only over a directory, and a file only over a file.
    binds.push_back({std::filesystem::is_directory(path) ? kSystemDirectory : kSystemFile, path});
    return;
  }
  if (::lchown(path.c_str(), uid_, uid_) != 0)
    throw std::system_error(errno, std::generic_category(), "chown " + path.string());
}

}  // namespace testing_support
