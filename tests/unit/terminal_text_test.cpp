// The texts the terminal backend sends besides the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/terminal.h"

namespace {

TEST(TerminalTexts, LinuxConsoleBellGetsTheToneOfARefusedCharacter) {
  // 1100 Hz for half a clock tick: 27 ms.
  EXPECT_EQ(terminal::linuxConsoleTone(1100, 0.5), "\x1b[10;1100]\x1b[11;27]\a");
  // Ticks of 18.2 a second, to the nearest millisecond: 5.49 and 54.95.
  EXPECT_EQ(terminal::linuxConsoleTone(440, 0.1), "\x1b[10;440]\x1b[11;5]\a");
  // 54.95 must round up to 55, so a conversion that merely cut off the fraction would fail here.
  EXPECT_EQ(terminal::linuxConsoleTone(440, 1), "\x1b[10;440]\x1b[11;55]\a");
}

TEST(TerminalTexts, EnlargeMessageIsCentredAndNamesBothSizes) {
  // The size is rows first, but the text names columns first. The 60-character sentence starts at
  // column (70 - 60) / 2 + 1 = 6, and the two lines start at row (20 - 2) / 2 + 1 = 10.
  EXPECT_EQ(terminal::enlargeMessage({20, 70}),
            "\x1b[0m\x1b[H\x1b[2J\x1b[?25l"
            "\x1b[10;6HPlease enlarge the terminal to at least 80x24 (it is 70x20)."
            "\x1b[11;29HCtrl-C quits.");
}

TEST(TerminalTexts, EnlargeMessageLinesFitAnyWidth) {
  struct Case {
    terminal::TerminalSize size;
    std::vector<std::string> lines;
  };
  // Words wrap greedily, a line may fill the width exactly ("80x24 (it is" at 12), and a word
  // longer than the width is split. The Ctrl-C sentence starts its own line even where it would
  // fit, as at 40.
  const Case cases[] = {
      {{24, 40},
       {"Please enlarge the terminal to at least", "80x24 (it is 40x24).", "Ctrl-C quits."}},
      {{24, 12},
       {"Please", "enlarge the", "terminal to", "at least", "80x24 (it is", "12x24).", "Ctrl-C",
        "quits."}},
      {{3, 5},
       {"Pleas", "e", "enlar", "ge", "the", "termi", "nal", "to at", "least", "80x24", "(it", "is",
        "5x3).", "Ctrl-", "C", "quits", "."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.columns);
    EXPECT_EQ(terminal::enlargeMessageLines(c.size), c.lines);
  }
}

TEST(TerminalTexts, EnlargeMessageShowsTheLinesThatFitTheRows) {
  // Wrapping at 20 columns gives more than two lines; the first two are kept, so the Ctrl-C hint
  // is lost.
  EXPECT_EQ(terminal::enlargeMessage({2, 20}),
            "\x1b[0m\x1b[H\x1b[2J\x1b[?25l"
            "\x1b[1;2HPlease enlarge the\x1b[2;1Hterminal to at least");
}

}  // namespace
