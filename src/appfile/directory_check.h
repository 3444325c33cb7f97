// Before the first question: can the application file be written in the
// directory at all? Found out at the end, every answer would be typed in vain.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace appfile {

// The size of the largest file the pages can produce: every text answer as
// long as its field, every protocol, of each choice the longest text.
std::size_t largestApplicationFile();

// Creates a temporary file in the directory as the writer does, writes as
// many bytes as the largest application file into it, and removes it.
// Nothing when that works, else why not, for example "cannot create a file
// in DIR: REASON"; an append-only directory, where no file could be put in
// place, is refused before anything is made in it.
std::optional<std::string> checkFileCanBeCreated(const std::string& directory = ".");

}  // namespace appfile
