// Prints the README's table of terminals: the sample run in every emulator of
// the tests, each emulator's version, the TERM it ran with, and whether its
// screens were right or which cells were wrong.
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "emulators/sample_walk.h"

namespace {

using emulator_testing::EmulatorCase;
using emulator_testing::Walk;

std::string resultOf(const Walk& walk) {
  if (!walk.notChecked.empty()) return "not checked: " + walk.notChecked;
  std::string wrong;
  for (const auto& screen : walk.screens) {
    const auto& difference = screen.difference;
    if (difference.none()) continue;
    wrong += wrong.empty() ? "" : "; ";
    wrong += screen.golden + ": " + std::to_string(difference.cells) + " cells";
    if (!difference.rows.empty())
      wrong += " in rows " + emulator_testing::rowRanges(difference.rows);
    if (difference.cursor) wrong += difference.cells ? ", the cursor" : " but the cursor";
  }
  return wrong.empty() ? "right: every screen, cell for cell" : "wrong: " + wrong;
}

}  // namespace

int main() {
  const std::vector<EmulatorCase>& cases = emulator_testing::emulatorCases();
  std::vector<std::future<Walk>> walks;
  for (const EmulatorCase& which : cases)
    walks.push_back(std::async(std::launch::async, emulator_testing::walkSampleRun, which));
  std::printf("| Emulator | TERM inside | The six screens |\n|---|---|---|\n");
  for (std::size_t i = 0; i < cases.size(); ++i)
    std::printf("| %s | %s | %s |\n", emulator_testing::emulatorVersion(cases[i].emulator).c_str(),
                cases[i].term.c_str(), resultOf(walks[i].get()).c_str());
}
