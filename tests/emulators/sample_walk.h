// The sample run of the tests typed into an emulator, every screen up to the
// Final Note read back from it and compared with its golden screen.
#pragma once

#include <string>
#include <vector>

#include "emulators/emulators.h"
#include "emulators/screen_text.h"

namespace emulator_testing {

struct ScreenCheck {
  std::string golden;  // tests/golden/<golden>.screen
  ScreenDifference difference;
};

struct Walk {
  std::string notChecked;  // why the emulator could not start
  std::vector<ScreenCheck> screens;
};

// Waits for each screen until the emulator shows it or has shown the same for
// a while, ten seconds at most.
Walk walkSampleRun(const EmulatorCase& which);

}  // namespace emulator_testing
