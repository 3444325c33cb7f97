/*
 * Compares a test's text with a file under ENROLVEX_GOLDEN_DIR, or writes the file when the
 * environment asks for it.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "support/file_text.h"

namespace testing_support {
namespace {

std::string pathOf(const std::string& fileName) {
  return std::string(ENROLVEX_GOLDEN_DIR) + "/" + fileName;
}

bool updating() {
  const char* update = std::getenv("ENROLVEX_UPDATE_GOLDEN");
  // Only the exact value "1" turns writing on; with "0" or an empty value the files are still
  // compared.
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace

std::string readGolden(const std::string& fileName) {
  if (!std::filesystem::exists(pathOf(fileName))) {
    ADD_FAILURE() << "no golden file " << pathOf(fileName)
                  << " (run with ENROLVEX_UPDATE_GOLDEN=1 to write it)";
    // ADD_FAILURE does not end the test, so the caller goes on with an empty text.
    return {};
  }
  return readFile(pathOf(fileName));
}

void expectGolden(const std::string& actual, const std::string& fileName) {
  if (updating()) {
    std::ofstream(pathOf(fileName), std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(readGolden(fileName), actual) << "differs from " << pathOf(fileName);
}

}  // namespace testing_support
