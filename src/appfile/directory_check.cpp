#include "appfile/directory_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "appfile/file_bytes.h"
#include "process/endings.h"

namespace appfile {
namespace {

// The directory as the user knows it; a removed working directory has no
// path of its own any more, but the kernel still remembers where it was.
std::string describe(const std::filesystem::path& directory) {
  std::error_code error;
  const std::filesystem::path absolute =
      std::filesystem::absolute(directory, error).lexically_normal();
  if (!error) return (absolute.has_filename() ? absolute : absolute.parent_path()).string();
  char link[4096];
  const ssize_t length = ::readlink("/proc/self/cwd", link, sizeof link - 1);
  if (directory == "." && length > 0) return {link, static_cast<std::size_t>(length)};
  return directory.string();
}

// 0 or the errno of the first step that failed.
int tryTemporaryFile(const std::filesystem::path& directory) {
  std::string temporary = (directory / ".KE-check.XXXXXX").string();
  // Held, so that a signal never leaves the check's file behind.
  const process::EndingsHeld held;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  process::removeOnEnding(process::Temporary::kDirectoryCheck, temporary.c_str());
  int error = writeAll(fd, std::string(kLargestApplicationFile, ' '));
  if (::close(fd) != 0 && error == 0) error = errno;
  if (::unlink(temporary.c_str()) != 0 && error == 0) error = errno;
  process::removeOnEnding(process::Temporary::kDirectoryCheck, nullptr);
  return error;
}

}  // namespace

std::optional<std::string> checkFileCanBeCreated(const std::filesystem::path& directory) {
  const int error = tryTemporaryFile(directory);
  if (error == 0) return std::nullopt;
  return "cannot create a file in " + describe(directory) + ": " + std::strerror(error);
}

}  // namespace appfile
