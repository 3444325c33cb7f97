// The terminal's description as terminfo gives it, and the terminals that
// cannot show the screens.
#include "terminal/terminal_profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temporary_directory.h"

namespace {

using console::ColourDepth;
using console::readTerminalProfile;
using console::UnsuitableTerminal;
using cp437::Encoding;

struct DescriptionCase {
  const char* term;
  ColourDepth colours;
  bool backColourErase;
  char horizontalLine;  // the terminal's character for the VT100 one, 0 for none
  const char* underlineCursor;
  const char* restoreCursor;
};

TEST(TerminalProfile, ReadsColoursErasingLineDrawingAndCursorShape) {
  const DescriptionCase cases[] = {
      {"xterm-256color", ColourDepth::kSixteen, true, 'q', "\x1b[4 q", "\x1b[2 q"},
      {"linux", ColourDepth::kEight, true, 'q', "", ""},
      {"screen", ColourDepth::kEight, false, 'q', "", ""},
      {"vt220", ColourDepth::kNone, false, 'q', "", ""},
      // Its alternate set is code page 437 itself: bytes of 0x80 and above.
      {"ansi", ColourDepth::kEight, false, 0, "", ""},
  };
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.term);
    const console::TerminalProfile profile = readTerminalProfile(c.term, Encoding::Ascii);
    EXPECT_EQ(profile.encoding, Encoding::Ascii);
    EXPECT_EQ(profile.colours, c.colours);
    EXPECT_EQ(profile.backColourErase, c.backColourErase);
    EXPECT_EQ(profile.lineDrawing['q'], c.horizontalLine);
    EXPECT_EQ(profile.underlineCursor, c.underlineCursor);
    EXPECT_EQ(profile.restoreCursor, c.restoreCursor);
  }
}

TEST(TerminalProfile, LineDrawingCapabilitiesComeWithoutTheirPadding) {
  // vt220: smacs=\E(0$<2>, rmacs=\E(B$<4>
  const console::TerminalProfile profile = readTerminalProfile("vt220", Encoding::Ascii);
  EXPECT_EQ(profile.enterLineDrawing, "\x1b(0");
  EXPECT_EQ(profile.exitLineDrawing, "\x1b(B");
  EXPECT_EQ(profile.lineDrawing['~'], '~');  // the centred dot
  EXPECT_EQ(profile.lineDrawing['a'], 'a');  // the checkerboard
}

// Terminal descriptions compiled by tic into a directory of their own.
class MadeUpTerminals : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path source = directory_.path() / "made-up.src";
    std::ofstream(source) << "nocup|clears but cannot address the cursor,\n\tclear=\\E[H\\E[2J,\n"
                          << "noclear|addresses the cursor but cannot clear,\n"
                          << "\tcup=\\E[%i%p1%d;%p2%dH,\n";
    const std::string compile = "tic -o " + directory_.path().string() + " " + source.string();
    ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
    ::setenv("TERMINFO", directory_.path().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("TERMINFO"); }
  testing_support::TemporaryDirectory directory_{"enrolvex-terminfo"};
};

TEST_F(MadeUpTerminals, RefusedWithOneSentenceNamingTermAndWhatItLacks) {
  const std::pair<const char*, std::string> cases[] = {
      {nullptr, "TERM is not set, so the type of the terminal is unknown"},
      {"", "TERM is not set, so the type of the terminal is unknown"},
      {"dumb", "TERM=dumb cannot move the cursor or clear the screen"},
      {"no-such-terminal", "TERM=no-such-terminal is not in the terminfo database"},
      {"nocup", "TERM=nocup cannot move the cursor (no cup)"},
      {"noclear", "TERM=noclear cannot clear the screen (no clear)"},
  };
  for (const auto& [term, message] : cases) {
    SCOPED_TRACE(term ? term : "unset");
    try {
      readTerminalProfile(term, Encoding::Utf8);
      ADD_FAILURE() << "not refused";
    } catch (const UnsuitableTerminal& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
