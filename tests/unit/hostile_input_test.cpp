// A bounded run of the fuzz target's checks on random bytes, for every build.
#include "support/hostile_input.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(HostileInput, RandomBytesNeverBreakTheDecoderOrAField) {
  std::mt19937 random(4242);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int length = byte(random) * 4;
    for (int i = 0; i < length; ++i) {
      // Mostly escape sequences and printable text, where the faults would be.
      const int pick = byte(random);
      bytes += pick < 40   ? '\x1b'
               : pick < 60 ? '['
               : pick < 80 ? '\r'
                           : static_cast<char>(byte(random));
    }
    ASSERT_EQ(testing_support::typeHostileInput(bytes), "")
        << "round " << round << ": bytes " << testing::PrintToString(bytes);
  }
}

}  // namespace
