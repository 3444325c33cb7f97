// Golden files, kept in tests/golden: what a test produces is compared with
// the file byte for byte, or, with ENROLVEX_UPDATE_GOLDEN=1 in the
// environment, written over it.
#pragma once

#include <string>

namespace testing_support {

// The file's bytes; a test failure when there is none.
std::string readGolden(const std::string& fileName);

void expectGolden(const std::string& actual, const std::string& fileName);

}  // namespace testing_support
