// The texts the terminal backend sends besides the screen.
#include <gtest/gtest.h>

#include "console/terminal.h"

namespace {

TEST(TerminalTexts, LinuxConsoleBellGetsTheToneOfARefusedCharacter) {
  // 1100 Hz for half a clock tick: 27 ms.
  EXPECT_EQ(console::linuxConsoleTone(1100, 0.5), "\x1b[10;1100]\x1b[11;27]\a");
}

TEST(TerminalTexts, EnlargeMessageIsCentredAndNamesBothSizes) {
  EXPECT_EQ(console::enlargeMessage({20, 70}),
            "\x1b[0m\x1b[H\x1b[2J\x1b[?25l\x1b[10;6H"
            "Please enlarge the terminal to at least 80x24 (it is 70x20)");
}

}  // namespace
