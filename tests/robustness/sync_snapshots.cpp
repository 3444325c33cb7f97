// Preloaded into the program by a test of power cuts: what each fsync and
// fdatasync put on the disk in the directory named by ENROLVEX_SNAPSHOT_OF,
// kept in the directory named by ENROLVEX_SNAPSHOTS. A file's bytes go to
// a file named by its inode number; a directory's names, one "inode name"
// a line, to "names". Every other sync is passed on alone.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

template <typename Function>
Function* next(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

// The path of the descriptor when it is in the watched directory (or is it).
bool watched(int fd) {
  const char* of = std::getenv("ENROLVEX_SNAPSHOT_OF");
  if (of == nullptr || std::getenv("ENROLVEX_SNAPSHOTS") == nullptr) return false;
  char path[4096];
  const ssize_t length =
      ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  if (length <= 0) return false;
  const std::string opened(path, static_cast<std::size_t>(length));
  const std::string directory(of);
  return opened == directory || opened.starts_with(directory + "/");
}

// Replaces the snapshot whole, so that a kill never leaves half of one.
void keep(const std::string& name, const std::string& bytes) {
  const std::string path = std::string(std::getenv("ENROLVEX_SNAPSHOTS")) + "/" + name;
  const std::string temporary = path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::close(fd);
  ::rename(temporary.c_str(), path.c_str());
}

void snapshot(int fd) {
  struct stat status {};
  if (!watched(fd) || ::fstat(fd, &status) != 0) return;
  if (S_ISREG(status.st_mode)) {
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    const ssize_t read = ::pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    keep(std::to_string(status.st_ino), bytes);
    return;
  }
  const int listed = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* const listing = listed < 0 ? nullptr : ::fdopendir(listed);
  if (listing == nullptr) return;
  std::string names;
  while (const dirent* entry = ::readdir(listing))
    if (entry->d_name[0] != '.' || entry->d_name[1] != '\0')
      if (std::string(entry->d_name) != "..")
        names += std::to_string(entry->d_ino) + " " + entry->d_name + "\n";
  ::closedir(listing);
  keep("names", names);
}

}  // namespace

extern "C" int fsync(int fd) {
  const int result = next<int(int)>("fsync")(fd);
  if (result == 0) snapshot(fd);
  return result;
}

extern "C" int fdatasync(int fd) {
  const int result = next<int(int)>("fdatasync")(fd);
  if (result == 0) snapshot(fd);
  return result;
}
