/*
 * Types the sample run into one emulator and compares what it shows after each step with the
 * golden screen. walkSampleRun presses one screen's keys and waits in awaitScreen before it sends
 * the next, so the screens build on one another and must keep their order.
 */
#include "emulators/sample_walk.h"

#include <chrono>
#include <thread>

#include "pty/session_checks.h"
#include "support/temporary_directory.h"

namespace emulator_testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr auto kSettled = std::chrono::milliseconds(1500);  // the same for this long
constexpr auto kLongest = std::chrono::seconds(10);

ScreenDifference awaitScreen(Emulator& emulator, const std::string& expected) {
  const auto start = Clock::now();
  auto changed = start;
  std::string shown = emulator.screen();
  for (;;) {
    ScreenDifference difference = compareScreens(expected, shown);
    const auto now = Clock::now();
    // A screen that does not match ends the wait too, with its last difference: after 1.5 seconds
    // without a change, or after 10 seconds if it keeps changing.
    if (difference.none() || now - changed >= kSettled || now - start >= kLongest)
      return difference;
    std::this_thread::sleep_for(kPoll);
    std::string again = emulator.screen();
    if (again != shown) changed = Clock::now();
    shown = std::move(again);
  }
}

}  // namespace

Walk walkSampleRun(const EmulatorCase& which) {
  const testing_support::TemporaryDirectory directory("enrolvex-emulator");
  Started started = startEmulator(which, directory.path());
  Walk walk;
  if (!started.emulator) {
    walk.notChecked = started.whyNot;
    return walk;
  }
  for (const testing_support::SampleScreen& screen : testing_support::sampleScreens()) {
    started.emulator->press(screen.keys);
    walk.screens.push_back(
        {screen.golden,
         awaitScreen(*started.emulator, pty_testing::goldenOnTerminal(screen.golden))});
  }
  started.emulator.reset();
  return walk;
}

}  // namespace emulator_testing
