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

// Where the conversion of a "%" at `at` begins: ncurses reads flags, width
// and precision first (".", "#", " ", ":" anywhere, "-" after a ":", and
// digits), whatever the letter that follows.
std::size_t afterFormat(std::string_view capability, std::size_t at) {
  bool minusAllowed = false;
  for (; at < capability.size(); ++at) {
    const char c = capability[at];
    if (c == ':') {
      minusAllowed = true;
    } else if (!(c == '.' || c == '#' || c == ' ' || (c >= '0' && c <= '9') ||
                 (c == '-' && minusAllowed))) {
      break;
    }
  }
  return at;
}

}  // namespace

bool takesNumbers(std::string_view capability, int count) {
  for (std::size_t at = capability.find('%'); at != std::string_view::npos;
       at = capability.find('%', at)) {
    at = afterFormat(capability, at + 1);
    if (at == capability.size()) return false;
    switch (capability[at++]) {
      case 'p':  // a parameter, 1 to count
        if (at == capability.size() || capability[at] < '1' || capability[at] > '0' + count)
          return false;
        ++at;
        break;
      case 'P':  // a variable set or read: its name
      case 'g':
        if (at == capability.size()) return false;
        ++at;
        break;
      case '\'':  // a character constant, which may be a % itself, and its quote
        if (at + 1 >= capability.size() || capability[at + 1] != '\'') return false;
        at += 2;
        break;
      case '{':  // a number constant: ncurses reads its digits alone, and so only digits pass
        while (at < capability.size() && capability[at] >= '0' && capability[at] <= '9') ++at;
        if (at == capability.size() || capability[at] != '}') return false;
        ++at;
        break;
      case 's':  // a parameter as a text, or the length of one: read as a pointer
      case 'l': return false;
      default: {
        // The number conversions, the operators and the conditionals.
        constexpr std::string_view kNumeric = "%cdoxXi+-*/m&|^=<>AO!~?te;";
        if (kNumeric.find(capability[at - 1]) == std::string_view::npos) return false;
      }
    }
  }
  return true;
}

namespace {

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

// Whether the bytes are nothing but controls, one after another: control
// sequences (CSI, parameters, intermediates, final), escape sequences (ESC,
// intermediates, final) and the shifts SO and SI. A capability that would
// print text is no way to switch a mode.
bool isControls(std::string_view bytes) {
  const auto within = [&bytes](std::size_t at, unsigned char low, unsigned char high) {
    return at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= low &&
           static_cast<unsigned char>(bytes[at]) <= high;
  };
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead == 0x0E || lead == 0x0F) {
      ++at;
      continue;
    }
    const bool csi =
        lead == 0x9B || (lead == 0x1B && at + 1 < bytes.size() && bytes[at + 1] == '[');
    if (lead != 0x1B && !csi) return false;
    at += lead == 0x9B ? 1 : csi ? 2 : 1;
    if (csi)
      while (within(at, 0x30, 0x3F)) ++at;
    while (within(at, 0x20, 0x2F)) ++at;
    if (!within(at, csi ? 0x40 : 0x30, 0x7E)) return false;
    ++at;
  }
  return true;
}

// A mode's bytes, without padding, or nothing when they are not controls.
std::string controlsNamed(const char* name) {
  std::string bytes = withoutPadding(stringCapability(name));
  return isControls(bytes) ? bytes : std::string();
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
  const std::string name = "TERM=" + model::cp437::shownValue(term);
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
  profile.startLineDrawing = controlsNamed("enacs");
  profile.enterLineDrawing = controlsNamed("smacs");
  profile.exitLineDrawing = controlsNamed("rmacs");
  if (!profile.enterLineDrawing.empty() && !profile.exitLineDrawing.empty())
    profile.lineDrawing = lineDrawingFrom(stringCapability("acsc"));
  // Only both, so that a shape set is always given back.
  profile.underlineCursor = withoutPadding(withNumbers("Ss", kSteadyUnderline));
  if (!isControls(profile.underlineCursor)) profile.underlineCursor.clear();
  profile.restoreCursor = controlsNamed("Se");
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
