// Preloaded into the program by a probe: a signal sent to the program the
// moment it has created a file whose name holds the text in
// ENROLVEX_RAISE_ON, given as "SIGNAL:text" ("15:.draft-"), so that the
// signal lands in the middle of a save or a check; or the moment it has
// renamed a file to a name holding the text in ENROLVEX_RAISE_ON_RENAME
// ("15:KE-ABC.APP"), just as the application file is in place.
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

// The result, after the signal of the variable when the call succeeded on a
// name holding its text.
int signalIfNamed(const char* variable, int result, const char* name) {
  const char* wanted = std::getenv(variable);
  const char* colon = wanted == nullptr ? nullptr : std::strchr(wanted, ':');
  if (result >= 0 && colon != nullptr && std::strstr(name, colon + 1) != nullptr)
    ::kill(::getpid(), std::atoi(wanted));
  return result;
}

int signalIfNamed(int fd, const char* name) { return signalIfNamed("ENROLVEX_RAISE_ON", fd, name); }

int signalIfRenamedTo(int result, const char* name) {
  return signalIfNamed("ENROLVEX_RAISE_ON_RENAME", result, name);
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

extern "C" int rename(const char* from, const char* to) {
  return signalIfRenamedTo(next<int(const char*, const char*)>("rename")(from, to), to);
}

extern "C" int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
  return signalIfRenamedTo(next<int(int, const char*, int, const char*)>("renameat")(
                               fromDirectory, from, toDirectory, to),
                           to);
}

extern "C" int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
                         unsigned int flags) {
  return signalIfRenamedTo(next<int(int, const char*, int, const char*, unsigned int)>("renameat2")(
                               fromDirectory, from, toDirectory, to, flags),
                           to);
}
