// Files as the tests read them back.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// The whole file as bytes; empty when it cannot be opened.
std::string readFile(const std::filesystem::path& path);

// The text with the date and time of its "Filled out on: " line, the one
// that changes every run, as the golden files hold them.
std::string withoutDate(std::string text);

}  // namespace testing_support
