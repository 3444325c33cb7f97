// The terminal's description as terminfo gives it, and the terminals that
// cannot show the screens.
#include "terminal/terminal_profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/made_up_terminfo.h"

namespace {

using model::cp437::Encoding;
using terminal::ColourDepth;
using terminal::readTerminalProfile;
using terminal::UnsuitableTerminal;

struct DescriptionCase {
  const char* term;
  ColourDepth colours;
  bool backColourErase;
  char horizontalLine;  // the terminal's character for the VT100 one, 0 for none
  const char* underlineCursor;
  const char* restoreCursor;
  bool repeats;           // rep as ECMA-48's REP
  bool erasesCharacters;  // ech as ECMA-48's ECH
};

TEST(TerminalProfile, ReadsColoursErasingLineDrawingCursorShapeAndShortcuts) {
  const DescriptionCase cases[] = {
      {"xterm-256color", ColourDepth::kSixteen, true, 'q', "\x1b[4 q", "\x1b[2 q", true, true},
      {"tmux-256color", ColourDepth::kSixteen, false, 'q', "\x1b[4 q", "\x1b[2 q", false, false},
      {"linux", ColourDepth::kEight, true, 'q', "", "", false, true},
      {"screen", ColourDepth::kEight, false, 'q', "", "", false, false},
      {"vt220", ColourDepth::kNone, false, 'q', "", "", false, true},
      // Its cup is padded: cup=\E[%i%p1%d;%p2%dH$<5>
      {"vt100", ColourDepth::kNone, false, 'q', "", "", false, false},
      // Its alternate set is code page 437 itself: bytes of 0x80 and above.
      {"ansi", ColourDepth::kEight, false, 0, "", "", true, true},
  };
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.term);
    const terminal::TerminalProfile profile = readTerminalProfile(c.term, Encoding::Ascii);
    EXPECT_EQ(profile.encoding, Encoding::Ascii);
    EXPECT_EQ(profile.colours, c.colours);
    EXPECT_EQ(profile.backColourErase, c.backColourErase);
    EXPECT_EQ(profile.lineDrawing['q'], c.horizontalLine);
    EXPECT_EQ(profile.underlineCursor, c.underlineCursor);
    EXPECT_EQ(profile.restoreCursor, c.restoreCursor);
    EXPECT_EQ(profile.repeats, c.repeats);
    EXPECT_EQ(profile.erasesCharacters, c.erasesCharacters);
  }
}

TEST(TerminalProfile, LineDrawingCapabilitiesComeWithoutTheirPadding) {
  // vt220: smacs=\E(0$<2>, rmacs=\E(B$<4>
  const terminal::TerminalProfile profile = readTerminalProfile("vt220", Encoding::Ascii);
  EXPECT_EQ(profile.enterLineDrawing, "\x1b(0");
  EXPECT_EQ(profile.exitLineDrawing, "\x1b(B");
  EXPECT_EQ(profile.lineDrawing['~'], '~');  // the centred dot
  EXPECT_EQ(profile.lineDrawing['a'], 'a');  // the checkerboard
}

// Terminal descriptions compiled by tic into a directory of their own.
class MadeUpTerminals : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("TERMINFO", terminfo_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("TERMINFO"); }
  // Each made-up terminal after "addressed", which could show the screens.
  static constexpr const char* kMadeUp = R"(
nocup|clears but cannot address the cursor,
    clear=\E[H\E[2J,
noclear|addresses the cursor but cannot clear,
    cup=\E[%i%p1%d;%p2%dH,
addressed|addresses the cursor and clears,
    clear=\E[H\E[2J, cup=\E[%i%p1%d;%p2%dH,
swapped|takes the column first,
    cup=\E[%i%p2%d;%p1%dH, use=addressed,
shape-as-text|takes the cursor shape as a text,
    Se=\E[2 q, Ss=%p1%s, use=addressed,
shape-of-nine|takes nine texts for the cursor shape,
    Se=\E[2 q, Ss=%p9%s%p8%s, use=addressed,
shape-of-two|takes two numbers for the cursor shape,
    Se=\E[2 q, Ss=\E[%p1%d;%p2%d q, use=addressed,
long-restore|gives the cursor shape back in 65 bytes,
    Se=\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q,
    Ss=\E[%p1%d q, use=addressed,
other-shortcuts|repeats and erases, not as ECMA-48 does,
    ech=\E[%p1%dx, rep=%p2%d%p1%c, use=addressed,
)";
  testing_support::MadeUpTerminfo terminfo_{kMadeUp};
};

TEST_F(MadeUpTerminals, RefusedWithOneSentenceNamingTermAndWhatItLacks) {
  const std::pair<const char*, std::string> cases[] = {
      {nullptr, "TERM is not set, so the type of the terminal is unknown"},
      {"", "TERM is not set, so the type of the terminal is unknown"},
      {"dumb", "TERM=dumb cannot move the cursor or clear the screen"},
      {"no-such-terminal", "TERM=no-such-terminal is not in the terminfo database"},
      {"nocup", "TERM=nocup cannot move the cursor (no cup)"},
      {"noclear", "TERM=noclear cannot clear the screen (no clear)"},
      // They address the cursor, but not as the screens' ECMA-48 sequences do.
      {"vt52", "TERM=vt52 is not an ECMA-48 terminal (its cup is not ESC [ row ; column H)"},
      {"swapped", "TERM=swapped is not an ECMA-48 terminal (its cup is not ESC [ row ; column H)"},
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

// A description may be wrong or hostile: a capability that takes other
// parameters than its name says, or a sequence too long to be kept for the
// exit, is done without; so is its partner, so that nothing changed is left
// unrestored.
TEST_F(MadeUpTerminals, CapabilitiesThatDoNotFitAreDoneWithout) {
  for (const char* term :
       {"shape-as-text", "shape-of-nine", "shape-of-two", "long-restore", "other-shortcuts"}) {
    SCOPED_TRACE(term);
    const terminal::TerminalProfile profile = readTerminalProfile(term, Encoding::Utf8);
    EXPECT_EQ(profile.underlineCursor, "");
    EXPECT_EQ(profile.restoreCursor, "");
    EXPECT_FALSE(profile.repeats);
    EXPECT_FALSE(profile.erasesCharacters);
  }
}

}  // namespace
