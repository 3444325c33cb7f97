#include "appfile/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "model/shown_text.h"

namespace appfile {

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A write that takes nothing would repeat forever, so it counts as an input/output error.
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int readAll(int fd, std::string& into, std::size_t limit) {
  char buffer[4096];
  // The limit is tested between reads, so the text can pass it by up to one buffer: with 10000 and
  // full reads it stops at 12288. Bytes already in the string count too.
  while (into.size() <= limit) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return 0;
    into.append(buffer, static_cast<std::size_t>(count));
  }
  return 0;
}

std::string readRegularFile(const std::string& path, std::size_t limit) {
  const std::string shown = model::cp437::shownText(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot read " + shown + ": " + std::strerror(errno));
  struct stat status {};
  const int statError = ::fstat(fd, &status) == 0 ? 0 : errno;
  const char* const kind = statError != 0             ? nullptr
                           : S_ISDIR(status.st_mode)  ? "a directory"
                           : S_ISFIFO(status.st_mode) ? "a named pipe"
                           : S_ISSOCK(status.st_mode) ? "a socket"
                           : S_ISREG(status.st_mode)  ? nullptr
                                                      : "a device";
  std::string bytes;
  const int error = statError != 0 ? statError : kind ? 0 : readAll(fd, bytes, limit);
  ::close(fd);
  if (kind != nullptr) throw NotAFile(shown + " is " + kind + ", not a file");
  if (error != 0) throw std::runtime_error("cannot read " + shown + ": " + std::strerror(error));
  return bytes;
}

}  // namespace appfile
