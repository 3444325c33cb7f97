// Before the first question: can the application file be created in the
// directory at all? Found out at the end, every answer would be typed in vain.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace appfile {

// No application file is longer: 52 lines with every answer at its widest.
inline constexpr std::size_t kLargestApplicationFile = 2048;

// Creates a temporary file in the directory as the writer does, writes as
// many bytes as the largest application file into it, and removes it.
// Nothing when that works, else "cannot create a file in DIR: REASON".
std::optional<std::string> checkFileCanBeCreated(const std::filesystem::path& directory = ".");

}  // namespace appfile
