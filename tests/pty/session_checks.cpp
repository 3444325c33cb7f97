#include "pty/session_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace pty_testing {
namespace {

// The last setting of each mode among the control sequences written.
struct LastSettings {
  bool autowrapOffSeen = false;
  char autowrap = '?';           // 'h' on, 'l' off
  char cursor = '?';             // 'h' shown, 'l' hidden
  std::string colours = "none";  // the parameters of the last SGR
};

LastSettings lastSettingsIn(const std::string& log) {
  LastSettings last;
  for (std::size_t at = log.find("\x1b["); at != std::string::npos;
       at = log.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < log.size() && log[end] >= 0x20 && log[end] <= 0x3f) ++end;
    if (end == log.size()) break;
    const std::string parameters = log.substr(at + 2, end - at - 2);
    const char final = log[end];
    if (final == 'm') last.colours = parameters;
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
  for (int row = 1; row <= session.rows(); ++row)
    for (int column = 1; column <= session.columns(); ++column)
      if (!session.cell(row, column).plain)
        found += " " + std::to_string(row) + ":" + std::to_string(column);
  return found;
}

}  // namespace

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
  out << std::hex << "\niflag " << modes.c_iflag << " oflag " << modes.c_oflag << " cflag "
      << modes.c_cflag << " lflag " << modes.c_lflag << " cc";
  for (const cc_t value : modes.c_cc) out << ' ' << static_cast<int>(value);
  return out.str();
}

void expectScreen(PtySession& session, const std::string& golden) {
  const std::string expected = goldenOnTerminal(golden);
  session.waitFor([&] { return dumpTerminal(session) == expected; });
  EXPECT_EQ(expected, dumpTerminal(session))
      << "the terminal does not show " << golden << ".screen";
  EXPECT_EQ(cellsWithAttributes(session), "") << "cells in bold, underlined, reversed or the like";
}

void expectTerminalGivenBack(const PtySession& session) {
  EXPECT_EQ(describeModes(session.modesBefore()), describeModes(session.modesNow()));
  const LastSettings last = lastSettingsIn(session.terminalLog());
  EXPECT_TRUE(last.autowrapOffSeen) << "autowrap was never turned off";
  EXPECT_EQ(last.autowrap, 'h') << "autowrap left off";
  EXPECT_EQ(last.cursor, 'h') << "cursor left hidden";
  EXPECT_TRUE(last.colours == "0" || last.colours.empty())
      << "last colours: ESC [ " << last.colours << " m";
}

void reachFinalNote(PtySession& session) {
  expectScreen(session, "title");
  session.send("x" + std::string(12, '\r')  // title, personal
               + std::string(19, '\r')      // page 1
               + "\r" + kCsi.right + "\r"   // page 2: no other networks
               + "\r\rq");                  // miscellaneous
  expectScreen(session, "final");
}

int bellsIn(const std::string& bytes) {
  return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\a'));
}

std::set<std::string> filesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace pty_testing
