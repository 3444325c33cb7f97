// Preloaded into the program by a probe: every fsync and rename, in order,
// appended to the file named by ENROLVEX_SYNC_LOG, as "fsync <path>" and
// "rename <new path>".
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

void note(const std::string& line) {
  const char* log = std::getenv("ENROLVEX_SYNC_LOG");
  if (log == nullptr) return;
  const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
  ::close(fd);
}

template <typename Function>
Function* next(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  char path[4096];
  const ssize_t length =
      ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  note("fsync " + std::string(path, length > 0 ? static_cast<std::size_t>(length) : 0));
  return next<int(int)>("fsync")(fd);
}

extern "C" int rename(const char* from, const char* to) {
  note(std::string("rename ") + to);
  return next<int(const char*, const char*)>("rename")(from, to);
}
