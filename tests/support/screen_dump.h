// Golden screens: the grid written out as it looks, so that a failing
// comparison reads like the screen itself.
//
// The file holds 25 lines of glyphs, then 25 lines of foreground colours and
// 25 of backgrounds (one hexadecimal digit per cell), then the cursor.
#pragma once

#include <string>

#include "model/screen.h"

namespace testing_support {

std::string dumpScreen(const model::Screen& screen);

// Compares the screen with tests/golden/<name>.screen. With
// ENROLVEX_UPDATE_GOLDEN=1 in the environment the file is written instead.
void expectGoldenScreen(const model::Screen& screen, const std::string& name);

}  // namespace testing_support
