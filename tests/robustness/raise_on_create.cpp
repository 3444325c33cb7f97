// Preloaded into the program by a probe: a signal sent to the program the
// moment it has created a file whose name holds the text in
// ENROLVEX_RAISE_ON, given as "SIGNAL:text" ("15:.draft-"), so that the
// signal lands in the middle of a save or a check.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function* next(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

int signalIfNamed(int fd, const char* name) {
  const char* wanted = std::getenv("ENROLVEX_RAISE_ON");
  const char* colon = wanted == nullptr ? nullptr : std::strchr(wanted, ':');
  if (fd >= 0 && colon != nullptr && std::strstr(name, colon + 1) != nullptr)
    ::kill(::getpid(), std::atoi(wanted));
  return fd;
}

}  // namespace

extern "C" int mkostemp(char* name, int flags) {
  return signalIfNamed(next<int(char*, int)>("mkostemp")(name, flags), name);
}

extern "C" int openat(int directory, const char* name, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  const int fd = next<int(int, const char*, int, ...)>("openat")(directory, name, flags, mode);
  return (flags & O_CREAT) != 0 ? signalIfNamed(fd, name) : fd;
}
