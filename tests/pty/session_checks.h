// What the end-to-end tests check again and again: a screen against its golden
// file, the terminal given back at the end, and the way to the Final Note.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "pty/pty_session.h"

namespace pty_testing {

// The arrow keys in the two forms terminals send them: ESC [ in the normal
// cursor key mode, ESC O in the application mode.
struct ArrowKeys {
  std::string up, down, right, left;
};
inline const ArrowKeys kCsi{"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D"};
inline const ArrowKeys kSs3{"\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD"};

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
