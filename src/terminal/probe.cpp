#include "terminal/probe.h"

#include "model/cp437.h"

namespace terminal {
namespace {

// GNU screen's first number in its secondary device attributes ('S').
constexpr int kGnuScreen = 83;

// The glyph of the heading rules as the renderer sends it: the runs that
// REP shortens are of glyphs like it. An ASCII terminal gets REP only for
// its stand-ins, which are ASCII.
std::string ruleGlyph(model::cp437::Encoding encoding) {
  switch (encoding) {
    case model::cp437::Encoding::Utf8: return std::string(model::cp437::utf8Glyphs()[0xC4]);
    case model::cp437::Encoding::Cp437: return "\xC4";
    case model::cp437::Encoding::Ascii: break;
  }
  return "-";
}

}  // namespace

std::string probeQuery(const TerminalProfile& described) {
  if (!described.repeats && !described.backColourErase) return {};
  std::string query = "\x1b[?25l";
  if (described.backColourErase) query += "\x1b[>c";  // DA2
  query += "\x1b[" + std::to_string(kProbeRow) + "H";
  if (described.repeats) query += ruleGlyph(described.encoding) + "\x1b[b";  // REP once
  return query + "\x1b[6n";  // DSR: the cursor position
}

TerminalProfile provenProfile(const TerminalProfile& described,
                              const std::optional<ProbeAnswer>& answer) {
  TerminalProfile proven = described;
  proven.repeats = described.repeats && answer && answer->row == kProbeRow && answer->column == 3;
  if (answer && answer->kind == kGnuScreen) proven.backColourErase = false;
  return proven;
}

}  // namespace terminal
