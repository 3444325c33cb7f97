/*
 * Works out the path of the directory, then opens it one part at a time, each relative to the
 * descriptor of the part before, so that the checks and the making concern the directory held open
 * and not whatever a path names a moment later. The result is either a descriptor, which the
 * caller then owns, or -1 and a problem. With -1 an empty problem means that the directory is not
 * there and was not to be made.
 */
#include "draft/state_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "model/shown_text.h"

namespace draft {
namespace {

constexpr mode_t kPrivateDirectory = S_IRWXU;

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// "/home/ann//" becomes "/home/ann", and "/" becomes the empty string, so that a part added with
// its own slash gives "/enrolvex" and not "//enrolvex".
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path == "/" ? std::string() : path;
}

std::string octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

std::string belongsToAnother(const struct stat& status) {
  return "belongs to another user (uid " + std::to_string(status.st_uid) + ")";
}

// Closes the descriptor and returns the problem.
OpenDirectory refused(int fd, std::string problem) {
  ::close(fd);
  return {-1, std::move(problem)};
}

}  // namespace

StateDirectory stateDirectory(const char* xdgStateHome, const char* home) {
  if (isAbsolute(xdgStateHome)) return {withoutTrailingSlashes(xdgStateHome) + "/enrolvex", {}, 0};
  if (isAbsolute(home)) {
    const std::string base = withoutTrailingSlashes(home);
    // For "/home/ann" the first 9 characters must exist already; a home of "/" gives 0, and the
    // walk starts at the root.
    return {base + "/.local/state/enrolvex", {}, base.size()};
  }
  return {{}, "neither XDG_STATE_HOME nor HOME names a directory", 0};
}

StateDirectory stateDirectoryFromEnvironment() {
  return stateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

OpenDirectory openStateDirectory(const StateDirectory& directory, bool make) {
  if (directory.path.empty()) return {-1, directory.problem};
  std::string reached = directory.path.substr(0, directory.existingPart);
  // The home directory may be a link, as the parts below it may be.
  int fd = ::open(reached.empty() ? "/" : reached.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && !reached.empty()) {
    return {-1, make ? "there is no home directory " + model::cp437::shownText(reached)
                     : std::string()};
  }
  if (fd < 0) return {-1, model::cp437::shownText(reached) + ": " + std::strerror(errno)};
  std::string_view rest = std::string_view(directory.path).substr(directory.existingPart);
  for (std::size_t start = 0; (start = rest.find_first_not_of('/')) != std::string_view::npos;) {
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find('/'), rest.size());
    const std::string name(rest.substr(0, end));
    rest.remove_prefix(end);
    // A link may stand for an earlier part but not for the last one; slashes after the last, as in
    // "/x/enrolvex/", do not change which one it is.
    const bool last = rest.find_first_not_of('/') == std::string_view::npos;
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (last ? O_NOFOLLOW : 0);
    int next = ::openat(fd, name.c_str(), flags);
    bool made = false;
    if (next < 0 && errno == ENOENT && make) {
      struct stat status {};
      if (::fstat(fd, &status) != 0) return refused(fd, std::strerror(errno));
      // Checked just when a part has to be made: the walk may pass through directories of other
      // users, but makes nothing in them.
      if (status.st_uid != ::geteuid())
        return refused(fd, model::cp437::shownText(reached.empty() ? "/" : reached) + " " +
                               belongsToAnother(status) + ", so nothing is made in it");
      // EEXIST is no failure: another run may have made the part since the openat above, and the
      // next openat takes it.
      if (::mkdirat(fd, name.c_str(), kPrivateDirectory) != 0 && errno != EEXIST)
        return refused(fd, std::strerror(errno));
      made = true;
      next = ::openat(fd, name.c_str(), flags);
    }
    if (next < 0) {
      // Kept because fstatat may overwrite errno, and the message needs the reason the open
      // failed.
      const int error = errno;
      if (error == ENOENT && !make) return refused(fd, {});
      struct stat status {};
      if (last && ::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(status.st_mode))
        return refused(fd, "it is a symbolic link");
      return refused(fd, std::strerror(error));
    }
    ::close(fd);
    fd = next;
    reached += '/' + name;
    // Whatever the umask took away.
    if (made && ::fchmod(fd, kPrivateDirectory) != 0) return refused(fd, std::strerror(errno));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) return refused(fd, std::strerror(errno));
  if (status.st_uid != ::geteuid()) return refused(fd, "it " + belongsToAnother(status));
  const mode_t mode = status.st_mode & 07777;
  // Comes first for the clearer message: 0755 & 077 leaves 055, so that mode is "open to others",
  // while 0500 passes here and is refused by the next check.
  if ((mode & 077) != 0)
    return refused(fd, "it is open to others (mode " + octal(mode) + ", not 0700)");
  if (mode != kPrivateDirectory) return refused(fd, "its mode is " + octal(mode) + ", not 0700");
  return {fd, {}};
}

}  // namespace draft
