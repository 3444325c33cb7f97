// Terminal descriptions of a test's own, compiled by tic, extended
// capabilities (Ss, Se) included, into a fresh directory that TERMINFO can
// name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/temporary_directory.h"

namespace testing_support {

class MadeUpTerminfo {
 public:
  // Throws std::runtime_error naming the command when tic fails.
  explicit MadeUpTerminfo(std::string_view source);

  const std::filesystem::path& path() const { return directory_.path(); }
  // TERMINFO=<the directory>, for a child's environment.
  std::string setting() const { return "TERMINFO=" + path().string(); }

 private:
  TemporaryDirectory directory_{"enrolvex-terminfo"};
};

}  // namespace testing_support
