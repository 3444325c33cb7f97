/*
 * Turns both a golden screen file and the live terminal into one text layout, so that a whole
 * screen is compared as a single string and a failure prints as a readable difference.
 * expectScreen waits until the two texts match and then checks the attributes, which that layout
 * leaves out. expectTerminalGivenBack judges the end of a run, comparing the terminal modes before
 * and now and scanning the output log for the last value of each setting. The remaining functions
 * make the keys to type and list the files and bells a run leaves.
 */
#include "pty/session_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "support/golden.h"

namespace pty_testing {
namespace {

// The rows a golden screen and the terminal have in common.
constexpr int kTerminalRows = 24;
constexpr int kColumns = 80;

// A newline at the very end adds no empty line, which the exact line count in goldenOnTerminal
// relies on.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The last setting of each mode among the control sequences written.
struct LastSettings {
  // Stays true once set, while the other fields are overwritten by each later sequence.
  bool autowrapOffSeen = false;
  char autowrap = '?';           // 'h' on, 'l' off
  char cursor = '?';             // 'h' shown, 'l' hidden
  // Starts as a word and not as "", because an SGR without parameters is itself a reset: a log
  // with no SGR at all must fail the check.
  std::string colours = "none";  // the parameters of the last SGR
  std::string cursorShape;       // the parameter of the last DECSCUSR, "" for none
};

LastSettings lastSettingsIn(const std::string& log) {
  LastSettings last;
  for (std::size_t at = log.find("\x1b["); at != std::string::npos;
       at = log.find("\x1b[", at + 1)) {
    // Steps over parameter and intermediate bytes alike to the final byte: ESC [ ? 2 5 h gives
    // "?25" and 'h', ESC [ 2 space q gives "2 " and 'q'.
    std::size_t end = at + 2;
    while (end < log.size() && log[end] >= 0x20 && log[end] <= 0x3f) ++end;
    // A sequence cut off by the end of the log has no final byte and sets nothing.
    if (end == log.size()) break;
    const std::string parameters = log.substr(at + 2, end - at - 2);
    const char final = log[end];
    if (final == 'm') last.colours = parameters;
    // The space before q is what marks DECSCUSR; it is kept in the value, so the shape reads "2 "
    // and not "2".
    if (final == 'q' && parameters.ends_with(' ')) last.cursorShape = parameters;
    if (final != 'h' && final != 'l') continue;
    if (parameters == "?7") last.autowrap = final;
    if (parameters == "?7" && final == 'l') last.autowrapOffSeen = true;
    if (parameters == "?25") last.cursor = final;
  }
  return last;
}

// The PC screen has colours only: "row:column" of each cell with more.
std::string cellsWithAttributes(const PtySession& session) {
  std::string found;
  // Goes by the session's own size, so rows below the 24 of the dumps are looked at too.
  for (int row = 1; row <= session.rows(); ++row)
    for (int column = 1; column <= session.columns(); ++column)
      if (!session.cell(row, column).style.plain())
        found += " " + std::to_string(row) + ":" + std::to_string(column);
  return found;
}

}  // namespace

std::string terminalKeys(const std::vector<testing_support::SampleKey>& keys) {
  using testing_support::SampleKey;
  std::string bytes;
  // Flipped before use, so the first arrow of each call is in the ESC [ form: right, down, right
  // become ESC [ C, ESC O B, ESC [ C. Text and Enter in between do not disturb the turn.
  bool ss3 = false;
  const auto arrow = [&ss3](const std::string ArrowKeys::*which) {
    ss3 = !ss3;
    return (ss3 ? kCsi : kSs3).*which;
  };
  for (const SampleKey& key : keys) {
    switch (key.kind) {
      case SampleKey::kText: bytes += key.text; break;
      case SampleKey::kEnter: bytes += '\r'; break;
      case SampleKey::kRight: bytes += arrow(&ArrowKeys::right); break;
      case SampleKey::kDown: bytes += arrow(&ArrowKeys::down); break;
      case SampleKey::kSpace: bytes += ' '; break;
      case SampleKey::kAnyKey: bytes += arrow(&ArrowKeys::down); break;  // an arrow too
    }
  }
  return bytes;
}

// The modes in the manner of stty: the flags that raw input turns off, by
// name, then every field in full.
std::string describeModes(const termios& modes) {
  struct Flag {
    tcflag_t termios::*field;
    tcflag_t bit;
    const char* name;
  };
  static const Flag kFlags[] = {
      {&termios::c_iflag, BRKINT, "brkint"}, {&termios::c_iflag, ICRNL, "icrnl"},
      {&termios::c_iflag, INLCR, "inlcr"},   {&termios::c_iflag, IGNCR, "igncr"},
      {&termios::c_iflag, ISTRIP, "istrip"}, {&termios::c_iflag, IXON, "ixon"},
      {&termios::c_oflag, OPOST, "opost"},   {&termios::c_oflag, ONLCR, "onlcr"},
      {&termios::c_lflag, ECHO, "echo"},     {&termios::c_lflag, ECHOE, "echoe"},
      {&termios::c_lflag, ICANON, "icanon"}, {&termios::c_lflag, ISIG, "isig"},
      {&termios::c_lflag, IEXTEN, "iexten"}, {&termios::c_cflag, PARENB, "parenb"},
  };
  std::ostringstream out;
  for (const Flag& flag : kFlags)
    out << ((modes.*flag.field & flag.bit) ? "" : "-") << flag.name << ' ';
  // Hex stays in force for the control characters below as well.
  out << std::hex << "\niflag " << modes.c_iflag << " oflag " << modes.c_oflag << " cflag "
      << modes.c_cflag << " lflag " << modes.c_lflag << " cc";
  // Without the cast each value would be written as a raw character.
  for (const cc_t value : modes.c_cc) out << ' ' << static_cast<int>(value);
  return out.str();
}

std::string dumpRows(const PtySession& session, int lastRow) {
  std::string out = "glyphs\n";
  for (int row = 1; row <= lastRow; ++row) {
    out += session.text(row, 1, kColumns);
    out += '\n';
  }
  // The pointer to member lets one loop write both colour blocks, one character for each cell.
  const auto colourBlock = [&](const char* title, int testing_support::Style::*part) {
    out += title;
    for (int row = 1; row <= lastRow; ++row) {
      for (int column = 1; column <= kColumns; ++column)
        out += testing_support::colourDigit(session.cell(row, column).style.*part);
      out += '\n';
    }
  };
  colourBlock("foreground\n", &testing_support::Style::fg);
  colourBlock("background\n", &testing_support::Style::bg);
  return out;
}

std::string dumpTerminal(const PtySession& session) {
  std::string out = dumpRows(session, kTerminalRows);
  if (session.cursorVisible()) {
    out += "cursor " + std::to_string(session.cursor().row) + " " +
           std::to_string(session.cursor().column) + " shown\n";
  } else {
    out += "cursor hidden\n";
  }
  return out;
}

std::string goldenOnTerminal(const std::string& name) {
  const std::string path = name + ".screen";
  const std::vector<std::string> lines = linesOf(testing_support::readGolden(path));
  constexpr int kModelRows = 25;
  constexpr std::size_t kBlock = kModelRows + 1;  // a title line and the rows
  // Three blocks of 26 lines and the cursor line make 79; the indexing below depends on exactly
  // that.
  if (lines.size() != 3 * kBlock + 1) {
    ADD_FAILURE() << path << " is not a golden screen";
    return {};
  }
  std::string out;
  // Block 1, for instance, has its title at index 26 and its rows 1 to 24 at 27 to 50; index 51 is
  // row 25, checked further down.
  for (std::size_t block = 0; block < 3; ++block) {
    out += lines[block * kBlock] + "\n";
    for (int row = 1; row <= kTerminalRows; ++row) out += lines[block * kBlock + row] + "\n";
  }
  const char kBlankCell[] = {' ', '7', '0'};  // a blank in light grey on black
  for (std::size_t block = 0; block < 3; ++block)
    EXPECT_EQ(lines[block * kBlock + kModelRows], std::string(kColumns, kBlankCell[block]))
        << "row 25 of " << lines[block * kBlock] << " in " << path
        << " is not a blank row in 7 on 0";

  // Any last word other than "shown" counts as hidden, and the place is then dropped as
  // dumpTerminal does.
  std::istringstream cursor(lines.back());
  std::string word, visibility;
  int row = 0, column = 0;
  cursor >> word >> row >> column >> visibility;
  if (visibility == "shown") {
    // Past the end of its row the cursor stands in column 80 of the terminal.
    out += "cursor " + std::to_string(row) + " " + std::to_string(std::min(column, kColumns)) +
           " shown\n";
  } else {
    out += "cursor hidden\n";
  }
  return out;
}

void expectScreen(PtySession& session, const std::string& golden) {
  const std::string expected = goldenOnTerminal(golden);
  // The result is ignored on purpose: after a wait in vain the comparison below still runs and
  // prints both screens.
  session.waitFor([&] { return dumpTerminal(session) == expected; });
  EXPECT_EQ(expected, dumpTerminal(session))
      << "the terminal does not show " << golden << ".screen";
  EXPECT_EQ(cellsWithAttributes(session), "") << "cells in bold, underlined, reversed or the like";
}

void expectTerminalGivenBack(const PtySession& session) {
  // Compared as text, so a failure names the flag that differs.
  EXPECT_EQ(describeModes(session.modesBefore()), describeModes(session.modesNow()));
  const LastSettings last = lastSettingsIn(session.terminalLog());
  EXPECT_TRUE(last.autowrapOffSeen) << "autowrap was never turned off";
  EXPECT_EQ(last.autowrap, 'h') << "autowrap left off";
  EXPECT_EQ(last.cursor, 'h') << "cursor left hidden";
  // ESC [ m and ESC [ 0 m both reset the colours.
  EXPECT_TRUE(last.colours == "0" || last.colours.empty())
      << "last colours: ESC [ " << last.colours << " m";
  // xterm's Se: its own cursor shape again.
  EXPECT_TRUE(last.cursorShape.empty() || last.cursorShape == "2 ")
      << "cursor shape left: ESC [ " << last.cursorShape << "q";
}

void reachFinalNote(PtySession& session) {
  expectScreen(session, "title");
  // All keys go out in one piece, so the screens in between are passed through without being
  // compared.
  session.send("x" + std::string(12, '\r')  // title, personal
               + std::string(19, '\r')      // page 1
               + "\r" + kCsi.right + "\r"   // page 2: no other networks
               + "\r\rq");                  // miscellaneous
  expectScreen(session, "final");
}

int bellsIn(const std::string& bytes) {
  return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\a'));
}

// Names only, without descending; a subdirectory is listed like a file.
std::set<std::string> filesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  std::error_code missing;  // a directory never made holds no file
  for (const auto& entry : std::filesystem::directory_iterator(directory, missing))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace pty_testing
