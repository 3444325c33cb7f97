#include "appfile/file_bytes.h"

#include <unistd.h>

#include <cerrno>

namespace appfile {

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int readAll(int fd, std::string& into, std::size_t limit) {
  char buffer[4096];
  while (into.size() <= limit) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return 0;
    into.append(buffer, static_cast<std::size_t>(count));
  }
  return 0;
}

}  // namespace appfile
