// The terminal's description as terminfo gives it, and the terminals that
// cannot show the screens.
#include "terminal/terminal_profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <term.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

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
shape-printed|a cursor shape that would print text,
    Se=\E[2 q, Ss=shape %p1%d, use=addressed,
shape-restore-printed|gives the cursor shape back as text,
    Se=back, Ss=\E[%p1%d q, use=addressed,
text-after-colon|texts behind a width and a colon,
    Se=\E[2 q, Ss=\E[%p1%1:s q, ech=\E[%p1%1:sX, rep=%p1%c\E[%p2%:-1sb, use=addressed,
colon-cup|reads the row as a text behind a width and a colon,
    clear=\E[H\E[2J, cup=\E[%p1%1:s;%p2%dH,
printed-line-drawing|switches its line drawing by printing,
    smacs=ACS, rmacs=\E(B, acsc=qq, use=addressed,
slow-line-drawing|pads its line drawing for a hundred seconds without a pad character,
    npc, smacs=\E(0$<100000/>, rmacs=\E(B$<100000/>, acsc=qq, use=addressed,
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
      // "%1:s" is "%s" to ncurses: the row would be read as a pointer.
      {"colon-cup",
       "TERM=colon-cup is not an ECMA-48 terminal (its cup is not ESC [ row ; column H)"},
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
  // A long name is cut (with an ellipsis in the locale's characters), so
  // that the sentence still fits a line.
  try {
    readTerminalProfile(std::string(300, 'x').c_str(), Encoding::Utf8);
    ADD_FAILURE() << "a TERM of 300 x's not refused";
  } catch (const UnsuitableTerminal& error) {
    const std::string_view message = error.what();
    EXPECT_TRUE(message.starts_with("TERM=" + std::string(60, 'x'))) << message;
    EXPECT_FALSE(message.starts_with("TERM=" + std::string(61, 'x'))) << message;
    EXPECT_TRUE(message.ends_with(" is not in the terminfo database")) << message;
  }
}

// A description may be wrong or hostile: a capability that takes other
// parameters than its name says, or a sequence too long to be kept for the
// exit, is done without; so is its partner, so that nothing changed is left
// unrestored.
TEST_F(MadeUpTerminals, CapabilitiesThatDoNotFitAreDoneWithout) {
  for (const char* term :
       {"shape-as-text", "shape-of-nine", "shape-of-two", "long-restore", "other-shortcuts",
        "shape-printed", "shape-restore-printed", "text-after-colon"}) {
    SCOPED_TRACE(term);
    const terminal::TerminalProfile profile = readTerminalProfile(term, Encoding::Utf8);
    EXPECT_EQ(profile.underlineCursor, "");
    EXPECT_EQ(profile.restoreCursor, "");
    EXPECT_FALSE(profile.repeats);
    EXPECT_FALSE(profile.erasesCharacters);
  }
}

TEST_F(MadeUpTerminals, LineDrawingThatWouldPrintIsDoneWithout) {
  const terminal::TerminalProfile profile =
      readTerminalProfile("printed-line-drawing", Encoding::Ascii);
  EXPECT_EQ(profile.enterLineDrawing, "");
  EXPECT_EQ(profile.lineDrawing['q'], 0) << "the frames drawn with ASCII stand-ins";
}

// Padding is taken off, never waited for: reading this description in a
// child that is stopped after ten seconds would take a hundred.
TEST_F(MadeUpTerminals, PaddingIsNeverWaitedFor) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(10);
    const terminal::TerminalProfile profile =
        readTerminalProfile("slow-line-drawing", Encoding::Ascii);
    ::_exit(profile.enterLineDrawing == "\x1b(0" && profile.exitLineDrawing == "\x1b(B" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "stopped waiting for the padding" : "the modes' bytes differ");
}

// Capabilities made of the pieces of ncurses' parameter language at random:
// every one the check lets through is expanded with numbers, as the profile
// does, and must not be read as taking a text (the sanitizer build would
// stop on the pointer read).
TEST(CapabilityCheck, WhatItLetsThroughTiparmExpandsWithNumbers) {
  const std::vector<std::string> pieces = {
      "\x1b[", "%p1",  "%p2",   "%p3", "%p9", "%d", "%2d", "%:-3d", "%1:s", "%s",  "%l", "%c",
      "%'x'",  "%'%'", "%{12}", "%Pa", "%ga", "%+", "%i",  "%?",    "%t",   "%e",  "%;", "%%",
      ":",     "-",    "1",     ".",   "#",   " ",  "%.3", "%#x",   "%: s", "%-s", "q",  "%"};
  std::mt19937 random(20261231);
  int expanded = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string capability;
    const int length = 1 + static_cast<int>(random() % 8);
    for (int piece = 0; piece < length; ++piece) capability += pieces[random() % pieces.size()];
    if (!terminal::takesNumbers(capability, 2)) continue;
    SCOPED_TRACE(capability);
    const char* result = ::tiparm(capability.c_str(), 4, 9);
    if (result != nullptr) ++expanded;
  }
  EXPECT_GT(expanded, 100) << "the check lets too little through to tell anything";
}

TEST(CapabilityCheck, TextParametersAreFoundWhereNcursesFindsThem) {
  const std::pair<const char*, bool> cases[] = {
      {"\x1b[%p1%d;%p2%dH", true},
      {"%p1%s", false},
      {"%p1%1:s", false},
      {"%p1%:-5s", false},
      {"%p1%.2l", false},
      {"%p1%#x%p2%c", true},
      {"%p3%d", false},
      {"%'s'%p1%d", true},
      {"%{115}%p1%d", true},
      {"%p1%Ps%gs%d", true},
      {"%p1%", false},
      {"%p1%{12", false},
      // Found by tests/fuzz/capability_fuzz.cpp: ncurses reads no text as a constant.
      {"%5{p%p3%s}pg-3%d", false},
      {"%{x%p1%s}", false},
  };
  for (const auto& [capability, numbers] : cases)
    EXPECT_EQ(terminal::takesNumbers(capability, 2), numbers) << capability;
}

}  // namespace
