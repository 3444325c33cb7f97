// Whole files through a descriptor: every byte written or read, going on
// after short transfers and interruptions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace appfile {

// 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes);

// Appends what the descriptor holds, up to just past the limit, so that a
// caller sees a file longer than it; 0, or the errno of the read that failed.
int readAll(int fd, std::string& into, std::size_t limit);

}  // namespace appfile
