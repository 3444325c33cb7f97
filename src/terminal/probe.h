// A terminal's description is a claim: the user, a multiplexer or a remote
// shell may have set TERM to what another emulator is. Two claims the
// screens lean on are put to the terminal itself once, at the start:
// - REP: many emulators that call themselves xterm repeat only ASCII, or
//   nothing, so a run of frame or block glyphs would collapse to one cell.
//   A glyph of the screens is written, repeated once, and the cursor
//   position asked: column 3 is the proof.
// - bce: GNU screen erases in the terminal's own colours whatever the
//   description says; its secondary device attributes name it.
// The answers come in with the keys and are told from them by the decoder.
#pragma once

#include <optional>
#include <string>

#include "terminal/terminal_profile.h"

namespace terminal {

// The probe writes on row 2, so that the cursor position report is never
// "CSI 1 ; n R", which is also F3 with modifiers on some terminals.
inline constexpr int kProbeRow = 2;

// The answers to the probe: where the cursor stood at the end, and the
// first number of the secondary device attributes (the terminal's kind),
// when they came before the position.
struct ProbeAnswer {
  int row = 0;
  int column = 0;
  std::optional<int> kind;
};

// The bytes that ask what the description claims, or nothing when it
// claims neither REP nor bce. They hide the cursor first and leave it on
// row 2.
std::string probeQuery(const TerminalProfile& described);

// The description with only what the terminal proved: REP when the glyph
// was repeated, bce unless the terminal is GNU screen. Without an answer
// (yet), no REP.
TerminalProfile provenProfile(const TerminalProfile& described,
                              const std::optional<ProbeAnswer>& answer);

}  // namespace terminal
