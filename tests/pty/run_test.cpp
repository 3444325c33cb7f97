// Whole runs of the real program on an 80x24 terminal: every screen as the
// terminal shows it, the application file, and the terminal given back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pty/session_checks.h"
#include "support/file_text.h"
#include "support/golden.h"
#include "support/line_width.h"
#include "support/pty_session.h"

namespace pty_testing {
namespace {

using testing_support::unbroken;

// Keys typed, then the screen the terminal must show once they are taken in.
struct Step {
  std::string keys;
  std::string golden;
};

void walk(PtySession& session, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    session.send(step.keys);
    expectScreen(session, step.golden);
  }
}

// The keys of the sample run up to the Final Note, each screen as drawn
// before its keys.
std::vector<Step> fullRun() {
  std::vector<Step> steps;
  for (const testing_support::SampleScreen& screen : testing_support::sampleScreens())
    steps.push_back({terminalKeys(screen.keys), screen.golden});
  return steps;
}

TEST(WholeRun, EveryScreenOnTheTerminalThenTheFileAndTheTerminalGivenBack) {
  PtySession session;
  session.start();
  walk(session, fullRun());

  session.send("ABC");
  EXPECT_TRUE(session.waitFor([&] { return session.cursor() == Position{10, 7}; }));
  EXPECT_EQ(session.text(10, 4, 3), "ABC");  // nothing of the last arrow came through
  const std::string finalNote = dumpRows(session, 21);
  session.send("\r");
  ASSERT_EQ(session.waitExit(), ExitStatus::exited(0));

  const std::filesystem::path file = session.directory() / "KE-ABC.APP";
  // No temporary file is left beside it.
  EXPECT_EQ(filesIn(session.directory()), std::set<std::string>{"KE-ABC.APP"});
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(testing_support::withoutDate(testing_support::readFile(file)),
            testing_support::readGolden("full_run.app"));

  // The Final Note stays, the line naming the file below it, the cursor under that.
  EXPECT_EQ(dumpRows(session, 21), finalNote);
  EXPECT_EQ(session.text(22, 1, 34), "Application written to KE-ABC.APP ");
  EXPECT_TRUE(session.cursorVisible());
  EXPECT_EQ(session.cursor(), (Position{23, 1}));
  EXPECT_EQ(unbroken(session.standardError()), "");
  // libvterm's kind and the cursor after the probe's repeated glyph.
  EXPECT_EQ(session.replies(), "\x1b[>0;100;0c\x1b[2;3R")
      << "the program asked the terminal more than the probe";
  // A shown cursor is an underline from the start.
  const std::string& log = session.terminalLog();
  EXPECT_LT(log.find("\x1b[4 q"), log.find("\x1b[?25h"));
  expectTerminalGivenBack(session);
}

// The answers of the golden screens of the unit tests, each screen compared
// just before its last key (which changes nothing on the screen).
TEST(WholeRun, TypedAnswersShowAsTheScreensInMemory) {
  PtySession session;
  session.start();
  // clang-format off
  walk(session, {
      {"", "title"},
      {"x" "Ann O Nymous\r" "42\r" "555\r" "01\r" "0142\r" "12 Elm St. #4\r" "Dunmere\r"
       "West holm\r" "K1A 0B1\r" "s3cret?\r" "\r" "pk",
       "personal_filled"},
      {"\r" "Dovaren BBS\r555\r555\r0142\r24 hours\r" "Maxi2mus\r3.01\r"
       "Squish\r1.11\rBinkleyTerm\r2.60\r" "1\r15\r93\r250\r" + kSs3.right + "\r"
       + "US Robotics\r" + kCsi.left + "\r"
       + " " + kCsi.right + kSs3.right + kCsi.right + " "
       + kSs3.left + kCsi.left + kSs3.left + kCsi.left + " ",
       "bbs_screen1_answered"},
      {"\r" + kCsi.right + "\r\r" "FidoNet\r1:153/7\rVexNet\r\r", "bbs_screen2_answered"},
      {"\r" + kSs3.up + "\r" + kCsi.right + "\r", "misc_screen_answered"},
      {"x" "\r\r\r" "ab.c", "final_tag"},
  });
  // clang-format on
  session.send("\r");
  EXPECT_EQ(session.waitExit(), ExitStatus::exited(0));
  EXPECT_EQ(filesIn(session.directory()), std::set<std::string>{"KE-abc.APP"});
  // The digit in "Maxi2mus" and the full stop in the tag.
  EXPECT_EQ(bellsIn(session.terminalLog()), 2);
}

// A failed write loses nothing: the message stays below the Final Note and
// the tag is asked again with its text kept, as often as it takes.
TEST(WholeRun, AFileThatCannotBeWrittenIsReportedAndTheTagAskedAgain) {
  PtySession session;
  const auto inTheWay = session.directory() / "KE-ABC.APP";
  std::filesystem::create_directory(inTheWay);
  session.start();
  reachFinalNote(session);
  session.send("ABC\r");

  const std::string message = "Cannot write KE-ABC.APP: Is a directory";
  ASSERT_TRUE(session.waitForText(23, 1, message));
  for (int column = 1; column <= static_cast<int>(message.size()); ++column) {
    const ScreenCell cell = session.cell(23, column);
    EXPECT_EQ(cell.style.fg, 12) << "column " << column;
    EXPECT_EQ(cell.style.bg, 0) << "column " << column;
  }
  EXPECT_EQ(session.text(24, 1, 80),
            "Press Enter to try again, or Backspace and type another tag." + std::string(20, ' '));
  EXPECT_TRUE(session.waitFor([&] { return session.cursor() == Position{10, 7}; }));
  EXPECT_EQ(session.text(10, 1, 12), "KE-ABC\u00b7\u00b7.APP");
  EXPECT_TRUE(session.cursorVisible());

  std::filesystem::remove(inTheWay);
  session.send("\r");  // the same tag, now that nothing is in the way
  ASSERT_EQ(session.waitExit(), ExitStatus::exited(0));
  EXPECT_EQ(filesIn(session.directory()), std::set<std::string>{"KE-ABC.APP"});
  EXPECT_TRUE(session.text(22, 1, 40).starts_with("Application written to KE-ABC.APP "));
  EXPECT_EQ(session.text(23, 1, 80), std::string(80, ' ')) << "the message is gone";
  EXPECT_EQ(session.text(24, 1, 80), std::string(80, ' ')) << "what to do next is gone";
  EXPECT_EQ(unbroken(session.standardError()), "");
  EXPECT_TRUE(filesIn(session.draftDirectory()).empty()) << "the draft is removed";
  expectTerminalGivenBack(session);
}

// The glyph rows of a screen dump, without its colours and cursor.
std::string glyphRows(const std::string& dump) { return dump.substr(0, dump.find("foreground\n")); }

// A golden screen's glyphs as a terminal without UTF-8 shows them: frames,
// rules, the fill and the shades from its line-drawing set, the rest of the
// glyphs as ASCII stand-ins.
std::string inAsciiLook(std::string glyphs) {
  const std::pair<std::string_view, std::string_view> standIns[] = {
      {"√", "*"}, {"█", "#"}, {"░", "▒"}, {"▓", "▒"}, {"▀", "\""}, {"▄", "_"}};
  for (const auto& [glyph, standIn] : standIns)
    for (auto at = glyphs.find(glyph); at != std::string::npos; at = glyphs.find(glyph, at))
      glyphs.replace(at, glyph.size(), standIn);
  return glyphs;
}

TEST(WholeRun, Vt220WithoutUtf8ShowsEveryScreenInAsciiAndWritesTheSameFile) {
  PtySession session({.locale = "C", .term = "vt220", .utf8Terminal = false});
  session.start();
  for (const Step& step : fullRun()) {
    session.send(step.keys);
    const std::string expected = inAsciiLook(glyphRows(goldenOnTerminal(step.golden)));
    session.waitFor([&] { return glyphRows(dumpTerminal(session)) == expected; });
    EXPECT_EQ(expected, glyphRows(dumpTerminal(session))) << "not in the look of " << step.golden;
  }
  session.send("ABC\r");
  ASSERT_EQ(session.waitExit(), ExitStatus::exited(0));
  EXPECT_EQ(
      testing_support::withoutDate(testing_support::readFile(session.directory() / "KE-ABC.APP")),
      testing_support::readGolden("full_run.app"));
  const std::string& log = session.terminalLog();
  const auto high = std::find_if(
      log.begin(), log.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  EXPECT_EQ(high, log.end()) << "byte " << (high - log.begin())
                             << " of the output is 0x80 or above";
  expectTerminalGivenBack(session);
}

}  // namespace
}  // namespace pty_testing
