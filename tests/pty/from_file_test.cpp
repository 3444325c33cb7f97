// What --from reads: a written application file, or an editor's copy of it
// (LF line ends, UTF-8) as the same answers. Anything else is refused in one
// line that shows no byte that could act on the terminal, before the
// terminal is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/cp437.h"
#include "pty/draft_files.h"
#include "pty/session_checks.h"
#include "support/golden.h"
#include "support/line_width.h"
#include "support/pty_session.h"

namespace pty_testing {
namespace {

using testing_support::unbroken;

namespace fs = std::filesystem;

// Each search resumes after the text just put in, so a replacement that holds the pattern is not
// replaced again: from "\n" to "\r\n" the scan goes on behind the new LF. The pattern must not be
// empty, as it would be found at every place and the loop would not end.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The code page 437 file as an editor set to UTF-8 saves it.
std::string inUtf8(std::string_view cp437Text) {
  std::string utf8;
  for (const char byte : cp437Text) {
    const auto code = static_cast<unsigned char>(byte);
    // ASCII, with CR and LF, is the same single byte in both encodings; a byte from 0x80 up is
    // looked up and becomes a longer sequence.
    if (code < 0x80) {
      utf8 += byte;
    } else {
      model::cp437::appendUtf8(utf8, model::cp437::kUnicode[code]);
    }
  }
  return utf8;
}

// The pattern ends in CR LF, so the file given must have those line ends: in an LF copy nothing
// would match and it would come back unchanged. The line is ASCII, so it matches in the code page
// 437 file and in its UTF-8 copy alike.
std::string withName(const std::string& file, const std::string& name) {
  return replaced(file, "Name      : Ann Nymous\r\n", "Name      : " + name + "\r\n");
}

// One line of printable characters in valid UTF-8: nothing a terminal
// would take for a control.
bool safeLine(const std::string& text) {
  if (!text.ends_with('\n')) return false;
  // The last LF is left out of the scan; an LF before it is below 0x20 and fails, which holds the
  // text to one line.
  for (std::size_t i = 0; i + 1 < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x20 || lead == 0x7F) return false;
    // The lead byte gives the length of its sequence. Zero refuses a byte that cannot start one:
    // 0x80 to 0xBF continue a sequence, 0xC0 and 0xC1 could only spell ASCII the long way, and
    // 0xF5 up would pass U+10FFFF.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    // A sequence has to end before the final LF: a lone 0xC3 and the LF make length 2 and size 2,
    // so the LF is not taken for a second byte.
    if (length == 0 || i + length >= text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    // For example 0xC2 0x9B is U+009B, a control some terminals obey like Escape and "["; 0xC2
    // 0xA0 is the first pair let through.
    if (lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;  // C1
    i += length;
  }
  return true;
}

TEST(FromAFile, AnEditorsCopyGivesTheSameAnswers) {
  const std::string golden = testing_support::readGolden("full_run.app");
  struct Copy {
    const char* name;
    std::string bytes;
  };
  const Copy copies[] = {
      {"LF line ends", replaced(golden, "\r\n", "\n")},
      {"UTF-8", inUtf8(golden)},
      {"UTF-8 with LF line ends", replaced(inUtf8(golden), "\r\n", "\n")},
  };
  for (const Copy& copy : copies) {
    SCOPED_TRACE(copy.name);
    PtySession session({.arguments = {"--from", "KE-ABC.APP"}});
    std::ofstream(session.directory() / "KE-ABC.APP", std::ios::binary) << copy.bytes;
    session.start();
    session.send("x" + std::string(60, '\r'));
    ASSERT_EQ(session.waitExit(), ExitStatus::exited(0)) << unbroken(session.standardError());
    // The run writes to the name it read from, so equality with the golden file shows the copy
    // replaced by code page 437 with CR LF. The date is left out because it changes from run to
    // run.
    EXPECT_EQ(withoutDate(readFile(session.directory() / "KE-ABC.APP")), withoutDate(golden));
  }
}

struct Refused {
  const char* name;
  std::string file;  // written as KE-OLD.APP
  std::string message;
};

TEST(FromAFile, RefusalsShowNothingThatActsOnTheTerminal) {
  const std::string golden = testing_support::readGolden("full_run.app");
  const std::string utf8 = inUtf8(golden);
  const std::string start = "enrolvex: KE-OLD.APP: ";
  const Refused cases[] = {
      {"the clipboard, the title and a cleared screen in the name",
       withName(golden, "Ann\x1b]52;c;SGVsbG8=\a\x1b]0;pwned\a\x1b[2J"),
       // cut before the character that would make it longer than a value is shown
       start + "line 9: \"Ann<Escape>]52;c;SGVsbG8=<Ctrl-G><Escape>]0;pwned<Ctrl-G>\u2026\" holds "
               "Escape, which cannot be typed into its field.\n"},
      {"a NUL in the name", withName(golden, std::string("An\0n", 4)),
       start + "line 9: \"An<Ctrl-@>n\" holds Ctrl-@, which cannot be typed into its field.\n"},
      {"a byte that is no character of the UTF-8 copy", withName(utf8, "Ann\xff"),
       start + "line 9: byte 0xFF is not UTF-8, as the rest of the file is.\n"},
      {"a right-to-left override", withName(utf8, "Ann\u202eevil"),
       start + "line 9: U+202E (right-to-left override) is not in code page 437, the character "
               "set of the application file.\n"},
      {"a surrogate", withName(utf8, "Ann\xed\xa0\x80"),
       start + "line 9: U+D800 (surrogate) is not UTF-8, as the rest of the file is.\n"},
      {"a sequence above U+10FFFF", withName(utf8, "Ann\xf4\x90\x80\x80"),
       start + "line 9: U+110000 (above U+10FFFF) is not UTF-8, as the rest of the file is.\n"},
      {"a byte-order mark", "\xef\xbb\xbf" + utf8,
       start + "line 1: the file starts with U+FEFF (byte-order mark), which an application "
               "file never holds.\n"},
      {"a file that ends early, in UTF-8", utf8.substr(0, utf8.find(" \xe2\x94\x9c Session")),
       start + "line 17: the file ends here; expected a line starting \" \u251c Session: \".\n"},
      {"LF line ends after CR LF ones",
       replaced(golden, "City      : Dunmere\r\n", "City      : Dunmere\n"),
       start + "line 13: the line ends in LF alone, where line 1 ends in CR LF.\n"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session({.arguments = {"--from", "KE-OLD.APP"}});
    std::ofstream(session.directory() / "KE-OLD.APP", std::ios::binary) << c.file;
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
    EXPECT_EQ(unbroken(session.standardError()), c.message);
    EXPECT_TRUE(safeLine(unbroken(session.standardError()))) << unbroken(session.standardError());
    EXPECT_EQ(session.terminalLog(), "");
    EXPECT_EQ(readFile(session.directory() / "KE-OLD.APP"), c.file) << "the file is unchanged";
  }
}

TEST(FromAFile, OnlyARegularFileIsReadAndNothingWaits) {
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"a named pipe", "KE-PIPE.APP", "enrolvex: KE-PIPE.APP is a named pipe, not a file.\n"},
      {"the terminal", "/dev/tty", "enrolvex: /dev/tty is a device, not a file.\n"},
      {"a directory", ".", "enrolvex: . is a directory, not a file.\n"},
      {"a name that turns the text around", "KE-\u202eppa.APP",
       "enrolvex: cannot read KE-<U+202E (right-to-left override)>ppa.APP: No such file or "
       "directory.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session({.arguments = {"--from", c.path}});
    // Nothing opens the pipe for writing, so a plain blocking open for reading would hang and the
    // run would not exit. It is made in each case, though one case names it.
    ASSERT_EQ(::mkfifo((session.directory() / "KE-PIPE.APP").c_str(), 0600), 0);
    session.start();
    EXPECT_EQ(session.waitExit(), ExitStatus::exited(2));
    EXPECT_EQ(unbroken(session.standardError()), c.message);
    EXPECT_EQ(session.terminalLog(), "");
  }
}

// The terminal's type is shown as the arguments and the file are.
TEST(Messages, TermIsShownWithItsControlCharactersNamed) {
  PtySession session({.term = "\x1b]0;pwned\a"});
  session.start();
  const std::string said =
      "enrolvex: TERM=<Escape>]0;pwned<Ctrl-G> is not in the terminfo database; asking line by "
      "line instead.\n";
  // The run goes on asking after this message, so the test waits for its length and then ends the
  // run. The ending may add a line of its own, hence the comparison of the start alone.
  EXPECT_TRUE(
      session.waitFor([&] { return unbroken(session.standardError()).size() >= said.size(); }));
  session.signal(SIGTERM);
  session.waitExit();
  EXPECT_TRUE(unbroken(session.standardError()).starts_with(said))
      << unbroken(session.standardError());
}

}  // namespace
}  // namespace pty_testing
