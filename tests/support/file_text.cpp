/*
 * Reads files back as raw bytes and puts a fixed placeholder where a text has its date.
 */
#include "support/file_text.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace testing_support {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string withoutDate(std::string text) {
  constexpr std::string_view kLabel = "Filled out on: ";
  constexpr std::string_view kPlaceholder = "MM-DD-YYYY at HH:MM:SS";
  const std::size_t label = text.find(kLabel);
  if (label == std::string::npos) return text;
  const std::size_t start = label + kLabel.size();
  // The date runs up to the carriage return, or to the end of the text when none follows.
  const std::size_t end = text.find('\r', start);
  return text.replace(start, (end == std::string::npos ? text.size() : end) - start, kPlaceholder);
}

}  // namespace testing_support
