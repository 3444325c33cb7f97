/*
 * Writes the source to a file and runs tic on it, both in the same directory.
 */
#include "support/made_up_terminfo.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testing_support {

MadeUpTerminfo::MadeUpTerminfo(std::string_view source) {
  const std::filesystem::path file = path() / "made-up.src";
  // The unnamed stream closes here, so tic reads the whole text.
  std::ofstream(file) << source;
  const std::string compile = "tic -x -o " + path().string() + " " + file.string();
  if (std::system(compile.c_str()) != 0) throw std::runtime_error("failed: " + compile);
}

}  // namespace testing_support
