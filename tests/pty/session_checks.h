// What the end-to-end tests check again and again: a screen against its golden
// file, the terminal given back at the end, and the way to the Final Note.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/pty_session.h"
#include "support/sample_run.h"

namespace pty_testing {

// The arrow keys in the two forms terminals send them: ESC [ in the normal
// cursor key mode, ESC O in the application mode.
struct ArrowKeys {
  std::string up, down, right, left;
};
inline const ArrowKeys kCsi{"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D"};
inline const ArrowKeys kSs3{"\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD"};

// Keys of the sample run as a terminal sends them, the arrows in turn in
// their two forms; an arrow for any key, which must take the whole of it.
std::string terminalKeys(const std::vector<testing_support::SampleKey>& keys);

// Rows 1 to lastRow of the screen in the layout of the golden screen files:
// glyphs, then foregrounds, then backgrounds ("-" for the terminal's default
// colour, "*" for any colour that is not one of the 16).
std::string dumpRows(const PtySession& session, int lastRow);

// The screen in the layout of the golden screen files, rows 1 to 24 (the
// terminal's height): glyphs, foregrounds, backgrounds, then the cursor as
// "cursor R C shown" or "cursor hidden".
std::string dumpTerminal(const PtySession& session);

// The golden file tests/golden/<name>.screen as the 24-row terminal must show
// it: row 25, which the program never writes, left off; a hidden cursor
// without a place, since a hidden cursor is nowhere on a terminal.
std::string goldenOnTerminal(const std::string& name);

// Waits until the terminal shows tests/golden/<golden>.screen, then compares,
// so that a failure shows the whole difference.
void expectScreen(PtySession& session, const std::string& golden);

// After the program has ended: the terminal modes it found, and the last of
// its sequences turn autowrap on, show the cursor and reset the colours.
void expectTerminalGivenBack(const PtySession& session);

// From the start to the Final Note as drawn, every answer by Enter alone
// ("No" to other networks).
void reachFinalNote(PtySession& session);

// The modes in the manner of stty, to compare two of them readably.
std::string describeModes(const termios& modes);

int bellsIn(const std::string& bytes);
std::set<std::string> filesIn(const std::filesystem::path& directory);

}  // namespace pty_testing
