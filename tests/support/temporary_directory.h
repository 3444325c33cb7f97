// A fresh directory of a test's own under /tmp, removed with whatever is left
// in it once the test is done with it.
#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

class TemporaryDirectory {
 public:
  // Makes /tmp/<prefix>-XXXXXX; throws std::system_error when it cannot.
  explicit TemporaryDirectory(std::string_view prefix);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
