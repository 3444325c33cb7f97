#include "support/temporary_directory.h"

#include <cstdlib>

#include <cerrno>
#include <string>
#include <system_error>

namespace testing_support {

TemporaryDirectory::TemporaryDirectory(std::string_view prefix) {
  std::string pattern = "/tmp/" + std::string(prefix) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
  path_ = pattern;
}

// Never throws: a test may have removed the directory itself.
TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
