/*
 * Reduces a PC colour pair to the colours or attributes a terminal can show, then writes the
 * difference between two such pens as one SGR sequence. No state is kept here, so the caller has
 * to track which pen the terminal has. Colours stay in PC numbering until the sequence is written.
 */
#include "terminal/pen.h"

namespace terminal {
namespace {

// The PC numbers blue and red the other way round from ECMA-48.
constexpr int kEcmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The colours stay at the terminal's default, so a switch between two of these pens sends
// attributes only.
Pen monochrome(std::uint8_t fg) {
  Pen pen;
  switch (fg) {
    case model::kCyan: pen.underline = true; break;
    case model::kLightRed: pen.reverse = true; break;
    case model::kLightBlue:
    case model::kLightGreen:
    case model::kLightCyan:
    case model::kLightMagenta:
    case model::kYellow:
    case model::kWhite: pen.bold = true; break;
    default: break;
  }
  return pen;
}

}  // namespace

Pen penFor(model::Colour colour, ColourDepth depth) {
  const auto fg = static_cast<std::int8_t>(colour.fg);
  const auto bg = static_cast<std::int8_t>(colour.bg);
  switch (depth) {
    case ColourDepth::kSixteen: return {fg, bg};
    case ColourDepth::kEight:
      if (colour.fg == model::kDarkGrey) return {model::kLightGrey, bg, false, true};
      return {static_cast<std::int8_t>(fg & 7), bg, colour.fg >= 8};
    case ColourDepth::kNone: return monochrome(colour.fg);
  }
  return {};
}

void appendPenChange(std::string& out, const Pen& from, const Pen& to) {
  // Equal pens must stop here: an SGR without parameters would reset everything.
  if (from == to) return;
  // Attributes and colours are only taken back by resetting them all.
  const bool reset = from.fg == Pen::kUnknown || (from.bold && !to.bold) ||
                     (from.faint && !to.faint) || (from.underline && !to.underline) ||
                     (from.reverse && !to.reverse) || (from.fg >= 0 && to.fg < 0) ||
                     (from.bg >= 0 && to.bg < 0);
  // A reset also clears what both pens share, so that is compared with the default pen and sent
  // again.
  const Pen base = reset ? Pen{} : from;
  out += "\x1b[";
  const std::size_t start = out.size();
  const auto add = [&out, start](int parameter) {
    if (out.size() > start) out += ';';
    out += std::to_string(parameter);
  };
  if (reset) add(0);
  if (to.bold && !base.bold) add(1);
  if (to.faint && !base.faint) add(2);
  if (to.underline && !base.underline) add(4);
  if (to.reverse && !base.reverse) add(7);
  // Foreground 12 gives 90 + kEcmaColour[4] = 91. A negative colour never gets here, as the reset
  // has made the base equal to it.
  if (to.fg != base.fg) add((to.fg < 8 ? 30 : 90) + kEcmaColour[to.fg & 7]);
  if (to.bg != base.bg) add(40 + kEcmaColour[to.bg & 7]);
  out += 'm';
}

}  // namespace terminal
