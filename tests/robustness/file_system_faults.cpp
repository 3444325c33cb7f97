// Preloaded into the program by a test, faults of file systems made for
// root too:
// - ENROLVEX_READ_ONLY=DIR: the directory behaves as on a read-only file
//   system: every call that would make, rename, remove or open for writing
//   a file in it, or the directory itself, fails with EROFS;
// - ENROLVEX_NO_EXCHANGE=1: renameat2 cannot swap two names (EINVAL), as on
//   a file system without RENAME_EXCHANGE.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename Function>
Function* next(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

std::string pathOf(int directory, const char* name) {
  if (name[0] == '/') return name;
  char path[4096];
  ssize_t length = -1;
  if (directory == AT_FDCWD) {
    length = ::getcwd(path, sizeof path) == nullptr ? -1 : static_cast<ssize_t>(std::strlen(path));
  } else {
    length =
        ::readlink(("/proc/self/fd/" + std::to_string(directory)).c_str(), path, sizeof path - 1);
  }
  if (length <= 0) return name;
  return std::string(path, static_cast<std::size_t>(length)) + "/" + name;
}

// Whether the path is the read-only directory or in it; then errno is EROFS.
bool readOnly(int directory, const char* name) {
  const char* readOnly = std::getenv("ENROLVEX_READ_ONLY");
  if (readOnly == nullptr) return false;
  std::string path = pathOf(directory, name);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.ends_with("/.")) path.resize(path.size() - 2);
  const std::string root(readOnly);
  if (path != root && !path.starts_with(root + "/")) return false;
  errno = EROFS;
  return true;
}

bool writes(int flags) { return (flags & (O_CREAT | O_WRONLY | O_RDWR | O_TRUNC)) != 0; }

mode_t modeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" int openat(int directory, const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  if (writes(flags) && readOnly(directory, name)) return -1;
  return next<int(int, const char*, int, ...)>("openat")(directory, name, flags, mode);
}

extern "C" int open(const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  if (writes(flags) && readOnly(AT_FDCWD, name)) return -1;
  return next<int(const char*, int, ...)>("open")(name, flags, mode);
}

extern "C" int renameat2(int from, const char* fromName, int to, const char* toName,
                         unsigned flags) {
  if (readOnly(from, fromName) || readOnly(to, toName)) return -1;
  if ((flags & RENAME_EXCHANGE) != 0 && std::getenv("ENROLVEX_NO_EXCHANGE") != nullptr) {
    errno = EINVAL;
    return -1;
  }
  return next<int(int, const char*, int, const char*, unsigned)>("renameat2")(from, fromName, to,
                                                                              toName, flags);
}

extern "C" int renameat(int from, const char* fromName, int to, const char* toName) {
  if (readOnly(from, fromName) || readOnly(to, toName)) return -1;
  return next<int(int, const char*, int, const char*)>("renameat")(from, fromName, to, toName);
}

extern "C" int rename(const char* from, const char* to) {
  if (readOnly(AT_FDCWD, from) || readOnly(AT_FDCWD, to)) return -1;
  return next<int(const char*, const char*)>("rename")(from, to);
}

extern "C" int unlinkat(int directory, const char* name, int flags) {
  if (readOnly(directory, name)) return -1;
  return next<int(int, const char*, int)>("unlinkat")(directory, name, flags);
}

extern "C" int unlink(const char* name) {
  if (readOnly(AT_FDCWD, name)) return -1;
  return next<int(const char*)>("unlink")(name);
}

extern "C" int mkdirat(int directory, const char* name, mode_t mode) {
  if (readOnly(directory, name)) return -1;
  return next<int(int, const char*, mode_t)>("mkdirat")(directory, name, mode);
}
