#include "terminal/terminal_profile.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdint>

namespace console {
namespace {

// The capability, or nothing when the terminal has none (null) or the name
// is of no string capability (all bits set).
const char* stringCapability(const char* name) {
  const char* value = ::tigetstr(name);
  return value == nullptr || reinterpret_cast<std::uintptr_t>(value) == UINTPTR_MAX ? nullptr
                                                                                    : value;
}

std::string* gExpanded = nullptr;

int appendExpanded(int byte) {
  gExpanded->push_back(static_cast<char>(byte));
  return byte;
}

// The bytes of a capability as the terminal takes them, padding resolved.
std::string expanded(const char* capability) {
  std::string bytes;
  if (capability == nullptr) return bytes;
  gExpanded = &bytes;
  ::tputs(capability, 1, appendExpanded);
  gExpanded = nullptr;
  return bytes;
}

std::string stringNamed(const char* name) { return expanded(stringCapability(name)); }

// Pairs of a VT100 character and the terminal's own for it; only printable
// ASCII counts, so that no byte of 0x80 or above reaches the terminal.
std::array<char, 128> lineDrawingFrom(const char* pairs) {
  std::array<char, 128> map{};
  if (pairs == nullptr) return map;
  const auto printable = [](char c) { return c > ' ' && c < 0x7F; };
  for (std::string_view text(pairs); text.size() >= 2; text.remove_prefix(2))
    if (printable(text[0]) && printable(text[1]))
      map[static_cast<unsigned char>(text[0])] = text[1];
  return map;
}

ColourDepth depthOf(int colours) {
  if (colours >= 16) return ColourDepth::kSixteen;
  if (colours >= 8) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

// The underline of the PC's text cursor, steady: whether a cursor blinks is
// the terminal's setting, left to its user.
constexpr int kSteadyUnderline = 4;

}  // namespace

TerminalProfile readTerminalProfile(const char* term, cp437::Encoding encoding) {
  if (term == nullptr || *term == '\0')
    throw UnsuitableTerminal("TERM is not set, so the type of the terminal is unknown");
  const std::string name = std::string("TERM=") + term;
  const auto refuse = [&name](bool addressing, bool clears) {
    if (!addressing && !clears)
      throw UnsuitableTerminal(name + " cannot move the cursor or clear the screen");
    if (!addressing) throw UnsuitableTerminal(name + " cannot move the cursor (no cup)");
    if (!clears) throw UnsuitableTerminal(name + " cannot clear the screen (no clear)");
  };
  if (std::string_view(term) == "dumb") refuse(false, false);
  int error = 0;
  if (::setupterm(term, STDOUT_FILENO, &error) != OK)
    throw UnsuitableTerminal(name + " is not in the terminfo database");
  const bool addressing = stringCapability("cup") != nullptr;
  const bool clears = stringCapability("clear") != nullptr;
  TerminalProfile profile;
  profile.encoding = encoding;
  profile.colours = depthOf(::tigetnum("colors"));
  profile.backColourErase = ::tigetflag("bce") > 0;
  if (stringCapability("smacs") != nullptr && stringCapability("rmacs") != nullptr)
    profile.lineDrawing = lineDrawingFrom(stringCapability("acsc"));
  profile.startLineDrawing = stringNamed("enacs");
  profile.enterLineDrawing = stringNamed("smacs");
  profile.exitLineDrawing = stringNamed("rmacs");
  if (const char* shape = stringCapability("Ss"))
    profile.underlineCursor = expanded(::tiparm(shape, kSteadyUnderline));
  profile.restoreCursor = stringNamed("Se");
  ::del_curterm(cur_term);
  refuse(addressing, clears);
  return profile;
}

}  // namespace console
