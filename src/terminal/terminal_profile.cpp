#include "terminal/terminal_profile.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdint>

#include "model/shown_text.h"

namespace terminal {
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

// Whether a capability uses at most `count` parameters, each as a number. A
// description may be wrong or hostile, and tiparm reads a parameter that the
// capability uses as a text (%s, %l) as a pointer.
bool takesNumbers(std::string_view capability, int count) {
  for (std::size_t at = capability.find('%'); at != std::string_view::npos;
       at = capability.find('%', at)) {
    if (++at == capability.size()) return false;
    switch (capability[at]) {
      case '%': ++at; break;
      case 'p':
        if (at + 1 == capability.size() || capability[at + 1] < '1' ||
            capability[at + 1] > '0' + count)
          return false;
        at += 2;
        break;
      case '\'':  // a character constant, which may be a % itself
        at += 2;
        break;
      default: {
        // An operator, or a conversion with its flags (after a colon, where
        // they may be - or +), width and precision.
        const bool colon = capability[at] == ':';
        const std::size_t letter = capability.find_first_not_of(
            colon ? "-+# .0123456789" : "# .0123456789", at + (colon ? 1 : 0));
        if (letter == std::string_view::npos) return false;
        if (capability[letter] == 's' || capability[letter] == 'l') return false;
        at = letter + 1;
      }
    }
  }
  return true;
}

// A capability expanded with numbers, or null when the terminal has none or
// it takes other parameters.
template <class... Numbers>
const char* withNumbers(const char* name, Numbers... numbers) {
  const char* capability = stringCapability(name);
  if (capability == nullptr || !takesNumbers(capability, sizeof...(Numbers))) return nullptr;
  return ::tiparm(capability, numbers...);
}

// The bytes without the padding ($<5>), which tputs turns into NULs on a
// line of known speed: to tell what a capability is, not to send it.
std::string withoutPadding(const char* capability) {
  std::string bytes;
  for (std::string_view rest = capability != nullptr ? capability : ""; !rest.empty();) {
    const std::size_t padding = rest.find("$<");
    const std::size_t end = rest.find('>', padding);
    bytes += rest.substr(0, padding);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return bytes;
}

// Whether the bytes are ECMA-48's control sequence (parameters and final
// byte) after the lead: CSI as ESC [, or as the one byte of 8-bit controls.
bool isControlSequence(const std::string& bytes, std::string_view sequence,
                       std::string_view lead = "") {
  const std::string seven = std::string(lead) + "\x1b[" + std::string(sequence);
  const std::string eight = std::string(lead) + "\x9b" + std::string(sequence);
  return bytes == seven || bytes == eight;
}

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

// Without the cursor shape when what gives the terminal its own look back
// is too long to keep, and then without the line-drawing set.
void fitOwnLook(TerminalProfile& profile) {
  if (profile.ownLook().size() > kLongestOwnLook)
    profile.underlineCursor.clear(), profile.restoreCursor.clear();
  if (profile.ownLook().size() > kLongestOwnLook) {
    profile.lineDrawing = {};
    profile.startLineDrawing.clear();
    profile.enterLineDrawing.clear();
    profile.exitLineDrawing.clear();
  }
}

}  // namespace

TerminalProfile readTerminalProfile(const char* term, model::cp437::Encoding encoding) {
  if (term == nullptr || *term == '\0')
    throw UnsuitableTerminal("TERM is not set, so the type of the terminal is unknown");
  const std::string name = "TERM=" + model::cp437::shownText(term);
  const auto refuse = [&name](bool addressing, bool clears, bool ecma = true) {
    if (!addressing && !clears)
      throw UnsuitableTerminal(name + " cannot move the cursor or clear the screen");
    if (!addressing) throw UnsuitableTerminal(name + " cannot move the cursor (no cup)");
    if (!clears) throw UnsuitableTerminal(name + " cannot clear the screen (no clear)");
    if (!ecma)
      throw UnsuitableTerminal(name +
                               " is not an ECMA-48 terminal (its cup is not ESC [ row ; column H)");
  };
  if (std::string_view(term) == "dumb") refuse(false, false);
  int error = 0;
  if (::setupterm(term, STDOUT_FILENO, &error) != OK)
    throw UnsuitableTerminal(name + " is not in the terminfo database");
  const bool addressing = stringCapability("cup") != nullptr;
  const bool clears = stringCapability("clear") != nullptr;
  // Row 5, column 10, as a probe of how the terminal is addressed.
  const bool ecma = isControlSequence(withoutPadding(withNumbers("cup", 4, 9)), "5;10H");
  TerminalProfile profile;
  profile.encoding = encoding;
  profile.colours = depthOf(::tigetnum("colors"));
  profile.backColourErase = ::tigetflag("bce") > 0;
  if (stringCapability("smacs") != nullptr && stringCapability("rmacs") != nullptr)
    profile.lineDrawing = lineDrawingFrom(stringCapability("acsc"));
  profile.startLineDrawing = stringNamed("enacs");
  profile.enterLineDrawing = stringNamed("smacs");
  profile.exitLineDrawing = stringNamed("rmacs");
  // Only both, so that a shape set is always given back.
  profile.underlineCursor = expanded(withNumbers("Ss", kSteadyUnderline));
  profile.restoreCursor = stringNamed("Se");
  if (profile.underlineCursor.empty() || profile.restoreCursor.empty())
    profile.underlineCursor.clear(), profile.restoreCursor.clear();
  fitOwnLook(profile);
  profile.repeats = isControlSequence(withoutPadding(withNumbers("rep", 'x', 12)), "11b", "x");
  profile.erasesCharacters = isControlSequence(withoutPadding(withNumbers("ech", 12)), "12X");
  ::del_curterm(cur_term);
  refuse(addressing, clears, ecma);
  return profile;
}

}  // namespace terminal
