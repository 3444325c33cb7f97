// The sample run in real emulators: every screen as the emulator shows it,
// glyphs and colours cell by cell, against its golden screen.
#include <gtest/gtest.h>

#include "emulators/sample_walk.h"

namespace emulator_testing {
namespace {

class InAnEmulator : public testing::TestWithParam<EmulatorCase> {};

TEST_P(InAnEmulator, EveryScreenAsTheGoldenScreen) {
  const EmulatorCase& which = GetParam();
  const Walk walk = walkSampleRun(which);
  if (!walk.notChecked.empty())
    GTEST_SKIP() << "the screens in " << which.name() << " were not checked: " << walk.notChecked;
  for (const ScreenCheck& screen : walk.screens)
    EXPECT_TRUE(screen.difference.none())
        << which.name() << " (" << emulatorVersion(which.emulator) << "), screen " << screen.golden
        << ": " << screen.difference.cells
        << " cells differ (\".\": a blank's foreground; \"?\": a colour the emulator does not "
           "tell)\n"
        << screen.difference.report;
}

std::string caseName(const testing::TestParamInfo<EmulatorCase>& info) {
  std::string name = info.param.emulator + "_" + info.param.term;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Emulators, InAnEmulator, testing::ValuesIn(emulatorCases()), caseName);

}  // namespace
}  // namespace emulator_testing
