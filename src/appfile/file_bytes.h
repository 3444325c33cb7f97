// Whole files through a descriptor: every byte written or read, going on
// after short transfers and interruptions.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace appfile {

// 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes);

// Appends what the descriptor holds, up to just past the limit, so that a
// caller sees a file longer than it; 0, or the errno of the read that failed.
int readAll(int fd, std::string& into, std::size_t limit);

// A path that names no regular file: a directory, a named pipe, a socket
// or a device; the message says which.
class NotAFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the regular file at the path, up to just past the limit;
// opening it never waits (a named pipe, a terminal). Throws NotAFile, or
// std::runtime_error "cannot read PATH: reason"; the path is shown without
// anything that could act on the terminal.
std::string readRegularFile(const std::string& path, std::size_t limit);

}  // namespace appfile
