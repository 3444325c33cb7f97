// The same program on the terminals users have: one without colour, one
// without back colour erase, and the ones that cannot show the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "pty/session_checks.h"
#include "support/line_width.h"
#include "support/made_up_terminfo.h"
#include "support/pty_session.h"

namespace pty_testing {
namespace {

using testing_support::unbroken;

// Each SGR sequence in the output, its parameters split.
std::vector<std::vector<int>> sgrParameters(const std::string& log) {
  std::vector<std::vector<int>> all;
  static const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (std::sregex_iterator at(log.begin(), log.end(), sgr), end; at != end; ++at) {
    std::vector<int> parameters;
    const std::string text = (*at)[1];
    for (std::size_t from = 0; from <= text.size();) {
      const std::size_t to = std::min(text.find(';', from), text.size());
      parameters.push_back(to == from ? 0 : std::stoi(text.substr(from, to - from)));
      from = to + 1;
    }
    all.push_back(parameters);
  }
  return all;
}

bool isColour(int parameter) {
  return (parameter >= 30 && parameter <= 49) || (parameter >= 90 && parameter <= 107);
}

TEST(OnVt100, NoColourIsSentAndAttributesShowWhatColoursMean) {
  PtySession session({.term = "vt100"});
  std::filesystem::create_directory(session.directory() / "KE-ABC.APP");
  session.start();
  ASSERT_TRUE(session.waitForText(24, 6, "Press any key"));
  session.send("xAnn");
  ASSERT_TRUE(session.waitFor([&] { return session.cursor() == Position{9, 31}; }));
  for (int column = 28; column <= 30; ++column) {
    EXPECT_TRUE(session.cell(9, column).style.underline) << "typed answer, column " << column;
    EXPECT_FALSE(session.cell(9, column).style.bold) << "typed answer, column " << column;
  }
  EXPECT_TRUE(session.cell(9, 31).style.bold) << "the fill after the answer";
  EXPECT_FALSE(session.cell(9, 31).style.underline) << "the fill after the answer";

  // To the protocols of page 1, then v32 switched on.
  session.send(std::string(12 + 16 + 2, '\r') + " ");
  ASSERT_TRUE(session.waitFor([&] { return session.cell(20, 25).style.bold; }));
  for (int column = 25; column <= 27; ++column)
    EXPECT_TRUE(session.cell(20, column).style.bold) << "v32, switched on, column " << column;
  for (int column = 34; column <= 39; ++column)
    EXPECT_TRUE(session.cell(20, column).style.plain())
        << "v32bis, switched off, column " << column;

  session.send("\r\r" + kCsi.right + "\r\r\rq" + "ABC\r");
  const std::string message = "Cannot write KE-ABC.APP: Is a directory";
  ASSERT_TRUE(session.waitForText(23, 1, message));
  EXPECT_TRUE(session.cell(23, 1).style.reverse) << "the failure message";
  session.send("\x03");  // the tag is asked again; Ctrl-C ends the run instead
  ASSERT_EQ(session.waitExit(), ExitStatus::killedBy(SIGINT));

  for (const std::vector<int>& parameters : sgrParameters(session.terminalLog()))
    for (const int parameter : parameters) EXPECT_FALSE(isColour(parameter)) << parameter;
  expectTerminalGivenBack(session);
}

// Underline stands in for the answers' colour: a blank in that colour is
// underlined only within an answer, so that no line runs where the PC
// shows nothing (row 25, blank in the answers' colour from the Personal
// Information on).
TEST(OnVt100, OnlyAnswersAreUnderlined) {
  PtySession session({.rows = 25, .term = "vt100"});
  session.start();
  ASSERT_TRUE(session.waitForText(24, 6, "Press any key"));
  session.send("xAnn Ny");
  ASSERT_TRUE(session.waitFor([&] { return session.cursor() == Position{9, 34}; }));
  for (int column = 28; column <= 33; ++column)
    EXPECT_TRUE(session.cell(9, column).style.underline) << "the answer, column " << column;
  session.send(std::string(12, '\r'));
  ASSERT_TRUE(session.waitForText(7, 30, "BBS Information [1/2]"));
  std::string underlinedBlanks;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      if (session.cell(row, column).glyph == U' ' && session.cell(row, column).style.underline)
        underlinedBlanks += " " + std::to_string(row) + "," + std::to_string(column);
  EXPECT_EQ(underlinedBlanks, "") << "underlined blanks (row,column)";
  session.signal(SIGTERM);
  session.waitExit();
}

// Erasures made while the pen has a colour: a terminal without back colour
// erase leaves those cells in its own colours.
int erasuresInColour(const std::string& log) {
  static const std::regex sequence("\x1b\\[([0-9;]*)([mJK])");
  bool coloured = false;
  int count = 0;
  for (std::sregex_iterator at(log.begin(), log.end(), sequence), end; at != end; ++at) {
    if ((*at)[2] != "m") {
      if (coloured) ++count;
      continue;
    }
    const std::vector<int> parameters = sgrParameters(at->str()).front();
    for (const int parameter : parameters) {
      if (parameter == 0) coloured = false;
      if (isColour(parameter)) coloured = true;
    }
  }
  return count;
}

// The blocks of a screen dump that tell where each cell is and which
// background it has.
std::string glyphsAndBackgrounds(const std::string& dump) {
  return dump.substr(0, dump.find("foreground\n")) +
         dump.substr(dump.find("background\n"), dump.find("cursor") - dump.find("background\n"));
}

TEST(OnScreen, BlanksHaveTheirBackgroundWithoutBackColourErase) {
  PtySession session({.term = "screen"});
  session.start();
  for (const char* golden : {"title", "personal"}) {
    const std::string expected = glyphsAndBackgrounds(goldenOnTerminal(golden));
    session.waitFor([&] { return glyphsAndBackgrounds(dumpTerminal(session)) == expected; });
    EXPECT_EQ(expected, glyphsAndBackgrounds(dumpTerminal(session))) << golden;
    session.send("x");
  }
  EXPECT_EQ(erasuresInColour(session.terminalLog()), 0);
  session.signal(SIGTERM);
  session.waitExit();
}

TEST(CharsetOption, OverridesTheLocale) {
  struct CharsetCase {
    const char* argument;
    const char* locale;
    const char* topLeftCorner;  // of the banner's frame
    bool highBytes;
  };
  const CharsetCase cases[] = {
      {"--charset=ascii", "C.UTF-8", "┌", false},
      {"--charset=utf-8", "C", "┌", true},
  };
  for (const CharsetCase& c : cases) {
    SCOPED_TRACE(c.argument);
    PtySession session({.locale = c.locale, .arguments = {c.argument}});
    session.start();
    EXPECT_TRUE(session.waitForText(24, 6, "Press any key"));
    EXPECT_EQ(session.text(7, 6, 1), c.topLeftCorner);
    const std::string& log = session.terminalLog();
    EXPECT_EQ(std::any_of(log.begin(), log.end(),
                          [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }),
              c.highBytes);
    session.signal(SIGTERM);
    session.waitExit();
  }
}

// One line says why, and the questions come line by line instead, with no
// escape sequence and the terminal's modes as they were.
TEST(UnsuitableTerminal, AskedLineByLineAfterOneLineSayingWhy) {
  // vt52 has cup and clear, but not in the ECMA-48 sequences the screens are drawn in.
  const char* const terms[] = {nullptr, "dumb", "vt52"};
  for (const char* term : terms) {
    SCOPED_TRACE(term ? term : "TERM unset");
    PtySession session({.term = term});
    session.start();
    ASSERT_TRUE(session.waitFor([&] { return session.terminalLog().ends_with("goes on: "); }))
        << session.terminalLog();
    session.send("\r");  // past the title
    ASSERT_TRUE(session.waitFor([&] { return session.terminalLog().ends_with("underscores: "); }))
        << session.terminalLog();
    EXPECT_EQ(describeModes(session.modesBefore()), describeModes(session.modesNow()));
    session.send("\x04");  // Ctrl-D: the end of the answers
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(1));
    EXPECT_TRUE(std::regex_match(
        unbroken(session.standardError()),
        std::regex("enrolvex: TERM[^\n]+; asking line by line instead\\.\n"
                   "enrolvex: the answers ended before \"Your Real Full Name\" was answered\\. "
                   "No application file was written\\.\n")))
        << unbroken(session.standardError());
    EXPECT_EQ(testing_support::linesTooWide(session.standardError() + session.terminalLog()),
              std::vector<std::string>());
    EXPECT_EQ(session.terminalLog().find('\x1b'), std::string::npos) << session.terminalLog();
    EXPECT_EQ(describeModes(session.modesBefore()), describeModes(session.modesNow()));
    EXPECT_TRUE(filesIn(session.directory()).empty());
  }
}

// xterm's description made wrong in a way the program must survive: a
// cursor shape that takes a text (a crash in tiparm) or nine of them (stack
// garbage on the screen), and a way back from it too long to be kept for
// the exit (its cut end would eat the first character of what follows).
constexpr const char* kWrongXterms = R"(
shape-as-text|xterm taking the cursor shape as a text,
    Ss=%p1%s, use=xterm-256color,
shape-of-nine|xterm taking nine texts for the cursor shape,
    Ss=%p9%s%p8%s, use=xterm-256color,
long-restore|xterm giving its cursor shape back in 65 bytes,
    Se=\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q\E[2 q,
    use=xterm-256color,
)";

TEST(WrongDescription, ScreensAsOnXtermWithoutTheCursorShape) {
  const testing_support::MadeUpTerminfo terminfo(kWrongXterms);
  for (const char* term : {"shape-as-text", "shape-of-nine", "long-restore"}) {
    SCOPED_TRACE(term);
    PtySession session({.environment = {terminfo.setting()}, .term = term});
    session.start();
    reachFinalNote(session);
    session.send("ABC\r");
    ASSERT_EQ(session.waitExit(), ExitStatus::exited(0));
    EXPECT_EQ(session.text(22, 1, 34), "Application written to KE-ABC.APP ");
    EXPECT_EQ(session.terminalLog().find(" q"), std::string::npos) << "a cursor shape was set";
    expectTerminalGivenBack(session);
  }
}

// The REP sequences in the output, the probe's own among them.
int repeatsIn(const std::string& log) {
  static const std::regex rep("\x1b\\[[0-9]*b");
  return static_cast<int>(
      std::distance(std::sregex_iterator(log.begin(), log.end(), rep), std::sregex_iterator()));
}

struct ProbeCase {
  const char* what;
  bool answers;
  bool repeats;  // REP used beyond the probe's own
};

void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.what; }

class ProbedAtStart : public ::testing::TestWithParam<ProbeCase> {};

// Keys typed before the first paint, while the probe is out, are neither
// lost nor taken for its answer; REP is used only where it was proven.
TEST_P(ProbedAtStart, TypeAheadIsKeptAndRepeatsOnlyWhereProven) {
  PtySession session({.answers = GetParam().answers});
  session.start();
  session.send("xAnn");
  ASSERT_TRUE(session.waitFor([&] { return session.cursor() == Position{9, 31}; }));
  EXPECT_EQ(session.text(9, 28, 3), "Ann");
  EXPECT_EQ(repeatsIn(session.terminalLog()) > 1, GetParam().repeats);
}

// Keys that come in the same read as the probe's answer, while the first
// frame waits for it, are taken at once, not when the next key comes.
TEST(ProbedAtStart, KeysThatComeWithTheAnswerAreTakenAtOnce) {
  PtySession session({.answers = false});
  session.start();
  ASSERT_TRUE(
      session.waitFor([&] { return session.terminalLog().find("\x1b[6n") != std::string::npos; }));
  session.send("\x1b[>0;100;0c\x1b[2;3Rx");
  EXPECT_TRUE(session.waitFor([&] {
    return session.cursor() == Position{9, 28};
  })) << "the title is still shown: the x that came with the answer waits for another key";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, ProbedAtStart,
    ::testing::Values(ProbeCase{"a terminal that answers and repeats", true, true},
                      ProbeCase{"a terminal that never answers", false, false}));

}  // namespace
}  // namespace pty_testing
