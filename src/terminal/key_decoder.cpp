#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>

#include "model/cp437.h"

namespace terminal {
namespace {

// Modifier bits, as the terminal's modifier parameter holds them plus 1.
enum Modifier {
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
  kSuper = 8,  // xterm's Meta on the keys it already knew
  kHyper = 16,
  kMeta = 32,
  kCapsLock = 64,
  kNumLock = 128,
};
// Past every modifier parameter a terminal sends (1 plus all eight bits).
constexpr int kMaxModifierCode = 256;
// The kitty protocol's event type in the modifier's second part.
constexpr int kKeyRelease = 3;

// The scan codes of an extended key with each modifier, as the PC keyboard
// reports them. Shift on the grey keys reports the Ctrl code, so that a
// modified arrow is never taken for the plain one.
struct Variants {
  unsigned char plain, shift, ctrl, alt;
};

// clang-format off
constexpr std::array<Variants, 22> kVariants = {{
    {model::scan::kUp, 141, 141, 152},       {model::scan::kDown, 145, 145, 160},
    {model::scan::kLeft, 115, 115, 155},     {model::scan::kRight, 116, 116, 157},
    {model::scan::kHome, 119, 119, 151},     {model::scan::kEnd, 117, 117, 159},
    {model::scan::kPageUp, 132, 132, 153},   {model::scan::kPageDown, 118, 118, 161},
    {model::scan::kInsert, 146, 146, 162},   {model::scan::kDelete, 147, 147, 163},
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113},
    {model::scan::kF11, 135, 137, 139},      {model::scan::kF12, 136, 138, 140},
}};
// clang-format on

unsigned char withModifiers(unsigned char scanCode, int modifiers) {
  for (const Variants& key : kVariants) {
    if (key.plain != scanCode) continue;
    if (modifiers & kAlt) return key.alt;
    if (modifiers & kCtrl) return key.ctrl;
    if (modifiers & kShift) return key.shift;
    return key.plain;
  }
  return scanCode;
}

// Alt with a letter, digit or editing key; 0 for keys Alt has no code for.
unsigned char altScanCode(unsigned char code) {
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr unsigned char kRowStart[] = {16, 30, 44};
  const auto lower = static_cast<char>(code >= 'A' && code <= 'Z' ? code + 32 : code);
  for (int row = 0; row < 3; ++row) {
    const auto at = kRows[row].find(lower);
    if (at != std::string_view::npos) return static_cast<unsigned char>(kRowStart[row] + at);
  }
  if (code >= '1' && code <= '9') return static_cast<unsigned char>(120 + (code - '1'));
  switch (code) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    case model::key::kBackspace: return 14;
    case model::key::kEnter: return 28;
    case '\t': return 165;
    default: return 0;
  }
}

// The key of "ESC [ n ~" and its rxvt forms.
unsigned char tildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return model::scan::kHome;
    case 2: return model::scan::kInsert;
    case 3: return model::scan::kDelete;
    case 4:
    case 8: return model::scan::kEnd;
    case 5: return model::scan::kPageUp;
    case 6: return model::scan::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<unsigned char>(model::scan::kF1 + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<unsigned char>(model::scan::kF1 + 5 + number - 17);
    case 23: return model::scan::kF11;
    case 24: return model::scan::kF12;
    default: return 0;
  }
}

// The key of a final letter of "ESC [" or "ESC O".
unsigned char letterKey(char final) {
  switch (final) {
    case 'A':
    case 'a': return model::scan::kUp;
    case 'B':
    case 'b': return model::scan::kDown;
    case 'C':
    case 'c': return model::scan::kRight;
    case 'D':
    case 'd': return model::scan::kLeft;
    case 'H': return model::scan::kHome;
    case 'F': return model::scan::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return static_cast<unsigned char>(model::scan::kF1 + final - 'P');
    case 'Z': return 15;  // Shift-Tab
    default: return 0;
  }
}

// Bracketed paste: the text between the markers is typed as it is.
bool isPasteMarker(char final, int number) {
  return final == '~' && (number == 200 || number == 201);
}

constexpr std::size_t kMaxParams = 64;

// Numbers are clamped here, past every code point and key number, so that
// no parameter can overflow.
constexpr int kMaxNumber = 0x110000;

// The parameters "n:n:n;n:n;..." of a sequence: at most four fields of up to
// three numbers each, 0 where a number is left out.
struct Parameters {
  static constexpr std::size_t kFields = 4, kParts = 3;
  int value[kFields][kParts] = {};
  std::size_t fields = 0;
  bool plain = true;  // digits, ";" and ":" only: no private marker, no intermediate
};

Parameters parseParameters(std::string_view text) {
  Parameters p;
  std::size_t field = 0;
  std::size_t part = 0;
  p.fields = text.empty() ? 0 : 1;
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9') {
      if (field < Parameters::kFields && part < Parameters::kParts) {
        int& number = p.value[field][part];
        number = std::min(kMaxNumber, number * 10 + (ch - '0'));
      }
    } else if (ch == ';') {
      ++field, part = 0, ++p.fields;
    } else if (ch == ':') {
      ++part;
    } else {
      p.plain = false;
    }
  }
  if (p.fields > Parameters::kFields) p.plain = false;
  return p;
}

bool isNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isAsciiLetter(char32_t code) { return (code | 0x20) >= 'a' && (code | 0x20) <= 'z'; }

// A character a key can type: not a control, not a private-use key code of
// the kitty protocol, not a surrogate.
bool isPrintable(char32_t code) {
  return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) &&
         !(code >= 0xD800 && code < 0xE000) && !(code >= 0xE000 && code < 0xF900) &&
         code <= 0x10FFFF;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Clock::time_point arrived) {
  if (bytes.empty()) return;
  expire(arrived);
  lastInput_ = arrived;
  for (const char byte : bytes) feedByte(static_cast<unsigned char>(byte));
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return lastInput_ + (state_ == State::Escape ? kLoneEscapeWait : kSequenceWait);
}

void KeyDecoder::expire(Clock::time_point now) {
  if (const auto due = deadline(); due && now >= *due) flush();
}

model::KeyText KeyDecoder::next() {
  if (keys_.empty()) return {};
  model::KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  state_ = State::Ground;
  alt_ = false;
  params_.clear();
  overlong_ = false;
  skipLeft_ = 0;
  stringBytes_ = 0;
  utf8Left_ = 0;
}

void KeyDecoder::flush() {
  switch (state_) {
    case State::Escape:
      if (alt_) {
        keys_.push_back(model::extendedKey(1));  // Alt-Escape
      } else {
        keys_.push_back(model::plainKey(model::key::kEscape));
      }
      break;
    case State::Utf8: emitPlain(kForeignCharacter); break;
    default: break;  // a sequence cut short means nothing
  }
  reset();
}

void KeyDecoder::feedByte(unsigned char byte) {
  switch (state_) {
    case State::Ground: ground(byte); break;
    case State::Escape: escape(byte); break;
    case State::Csi: csi(byte); break;
    case State::Ss3: ss3(byte); break;
    case State::String: string(byte); break;
    case State::StringEscape: stringEscape(byte); break;
    case State::Utf8: utf8(byte); break;
    case State::Mouse:
      // An X10 mouse report: three raw bytes, whatever they are.
      if (--skipLeft_ == 0) reset();
      break;
    case State::LinuxFunction:
      // The Linux console sends F1 to F5 as "ESC [ [ A" to "ESC [ [ E".
      emitExtended(byte >= 'A' && byte <= 'E'
                       ? static_cast<unsigned char>(model::scan::kF1 + byte - 'A')
                       : model::scan::kUnknown,
                   0);
      reset();
      break;
  }
}

void KeyDecoder::ground(unsigned char byte) {
  const bool sameEnter = afterReturn_ && byte == '\n';
  afterReturn_ = byte == '\r';
  if (sameEnter) return;
  if (byte == 0) {
    emitExtended(model::scan::kCtrlAt, 0);
  } else if (byte == 0x1B) {
    state_ = State::Escape;
  } else if (byte == 0x7F || byte == model::key::kBackspace) {
    emitPlain(model::key::kBackspace);
  } else if (byte == '\r' || byte == '\n') {
    emitPlain(model::key::kEnter);
  } else if (byte >= 0x80 && encoding_ == model::cp437::Encoding::Utf8) {
    startUtf8(byte);
  } else {
    emitPlain(byte);
  }
}

void KeyDecoder::escape(unsigned char byte) {
  switch (byte) {
    case '[': state_ = State::Csi; break;
    case 'O': state_ = State::Ss3; break;
    case ']':  // OSC
    case 'P':  // DCS
    case '_':  // APC
    case '^':  // PM
    case 'X':  // SOS
      state_ = State::String;
      break;
    case 0x1B: alt_ = true; break;  // Escape before an escape sequence is Alt
    default:
      alt_ = true;
      state_ = State::Ground;
      ground(byte);
  }
}

void KeyDecoder::collect(unsigned char byte) {
  if (params_.size() < kMaxParams) {
    params_ += static_cast<char>(byte);
  } else {
    overlong_ = true;
  }
}

void KeyDecoder::csi(unsigned char byte) {
  if (byte == '[' && params_.empty()) {
    state_ = State::LinuxFunction;
  } else if (byte == 'M' && params_.empty()) {
    state_ = State::Mouse;
    skipLeft_ = 3;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    finishCsi(static_cast<char>(byte));
  } else if (byte == '$' && isNumber(params_)) {
    finishCsi('$');  // rxvt ends shifted keys with "$"; elsewhere it is an intermediate
  } else if (byte >= 0x20 && byte <= 0x3F) {
    collect(byte);
  } else {
    reset();  // not a sequence after all: the byte starts anew
    feedByte(byte);
  }
}

void KeyDecoder::ss3(unsigned char byte) {
  if (byte >= '0' && byte <= '9') {
    collect(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    finishSs3(static_cast<char>(byte));
  } else {
    reset();
    feedByte(byte);
  }
}

void KeyDecoder::string(unsigned char byte) {
  const bool ended = byte == 0x07 || byte == 0x18 || byte == 0x1A;  // BEL; CAN and SUB cancel
  if (byte == 0x1B) {
    state_ = State::StringEscape;
  } else if (ended || ++stringBytes_ >= kMaxStringBytes) {
    reset();  // at the bound the string is given up: the next byte is read as a key again
  }
}

void KeyDecoder::stringEscape(unsigned char byte) {
  reset();
  if (byte == '\\') return;  // ST
  // Any other escape sequence ends the string and counts on its own.
  state_ = State::Escape;
  feedByte(byte);
}

void KeyDecoder::finishSs3(char final) {
  if (final == 'M') {  // Enter on the keypad
    const bool alt = alt_;
    reset();
    alt_ = alt;
    emitPlain(model::key::kEnter);
    return;
  }
  // "ESC O a" to "ESC O d" are rxvt's Ctrl arrows; old xterms put the
  // modifier before the letter.
  const int modifierCode = parseParameters(params_).value[0][0];
  const unsigned char scanCode = letterKey(final);
  if (scanCode == 0 || overlong_ || modifierCode > kMaxModifierCode) {
    emitExtended(model::scan::kUnknown, 0);
  } else {
    emitExtended(scanCode, final >= 'a' && final <= 'd' ? kCtrl : std::max(0, modifierCode - 1));
  }
  reset();
}

// The probe's answers: the secondary device attributes ("CSI > kind ; ...
// c") and the cursor position on the probe's row ("CSI row ; column R"),
// which ends them. A lone Escape typed just before stays a key.
bool KeyDecoder::takeAnswer(char final) {
  if (!awaiting_ || overlong_) return false;
  const bool attributes = final == 'c' && params_.starts_with('>');
  const Parameters p = parseParameters(attributes ? std::string_view(params_).substr(1) : params_);
  const bool position = final == 'R' && p.plain && p.fields == 2 && p.value[0][0] == kProbeRow &&
                        p.value[0][1] == 0 && p.value[1][1] == 0;
  if (!attributes && !position) return false;
  const bool escapeTyped = alt_;
  reset();
  if (escapeTyped) keys_.push_back(model::plainKey(model::key::kEscape));
  if (attributes) {
    kind_ = p.value[0][0];
  } else {
    answer_ = ProbeAnswer{kProbeRow, p.value[1][0], std::exchange(kind_, std::nullopt)};
    awaiting_ = false;
  }
  return true;
}

void KeyDecoder::finishCsi(char final) {
  if (takeAnswer(final)) return;
  // Parameters "n;m": the key number and the modifier code m (1 + bits),
  // with the kitty protocol's event type after a colon.
  const Parameters p = parseParameters(params_);
  const int number = p.value[0][0];
  const int modifierCode = p.value[1][0];
  int modifiers = modifierCode > 1 ? modifierCode - 1 : 0;
  if (!p.plain || isPasteMarker(final, number) || p.value[1][1] == kKeyRelease) {
    // mouse reports, replies, key releases and the like are no key presses
  } else if (overlong_ || modifierCode > kMaxModifierCode) {
    emitExtended(model::scan::kUnknown, 0);
  } else if (final == 'u') {
    // The kitty keyboard protocol: the key's code point, its shifted form.
    const char32_t shifted = p.value[0][1];
    emitCodePoint(static_cast<char32_t>((modifiers & kShift) && shifted != 0 ? shifted : number),
                  modifiers);
  } else if (final == '~' && number == 27 && p.fields == 3) {
    // xterm's modifyOtherKeys: the character, already shifted.
    emitCodePoint(static_cast<char32_t>(p.value[2][0]), modifiers & ~kShift);
  } else if (final == '~' || final == '^' || final == '$' || final == '@') {
    if (final == '^') modifiers |= kCtrl;
    if (final == '$') modifiers |= kShift;
    if (final == '@') modifiers |= kCtrl | kShift;
    const unsigned char scanCode = tildeKey(number);
    emitExtended(scanCode != 0 ? scanCode : model::scan::kUnknown, modifiers);
  } else {
    if (final >= 'a' && final <= 'd') modifiers |= kShift;  // rxvt's Shift arrows
    const unsigned char scanCode = letterKey(final);
    emitExtended(scanCode != 0 ? scanCode : model::scan::kUnknown, modifiers);
  }
  reset();
}

// A key of the kitty protocol or of modifyOtherKeys: the code point it types
// and its modifiers.
void KeyDecoder::emitCodePoint(char32_t code, int modifiers) {
  const auto unknown = [this] {
    alt_ = false;
    keys_.push_back(model::extendedKey(model::scan::kUnknown));
  };
  if (modifiers & (kSuper | kHyper | kMeta)) return unknown();  // no PC key has them
  if (modifiers & kAlt) alt_ = true;
  switch (code) {
    case model::key::kEnter: emitPlain(model::key::kEnter); return;
    case model::key::kBackspace:
    case 0x7F: emitPlain(model::key::kBackspace); return;
    case '\t':
      if (modifiers & kShift) {
        emitExtended(15, 0);  // Shift-Tab
      } else {
        emitPlain('\t');
      }
      return;
    case model::key::kEscape:
      if (alt_) {
        alt_ = false;
        keys_.push_back(model::extendedKey(1));  // Alt-Escape
      } else {
        emitPlain(model::key::kEscape);
      }
      return;
    default: break;
  }
  if (modifiers & kCtrl) {
    // Ctrl with a letter is its control code: Ctrl-C is 3, the interrupt.
    if (!isAsciiLetter(code)) return unknown();
    emitPlain(static_cast<unsigned char>(code & 0x1F));
    return;
  }
  if (!isPrintable(code)) return unknown();
  // The protocol sends a letter's key as the small letter.
  if (isAsciiLetter(code))
    code = ((modifiers & kShift) != 0) != ((modifiers & kCapsLock) != 0) ? code & ~0x20u
                                                                         : code | 0x20u;
  const auto pcCode = model::cp437::fromUnicode(code);
  emitPlain(pcCode ? *pcCode : kForeignCharacter);
}

void KeyDecoder::startUtf8(unsigned char lead) {
  codePoint_ = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8Left_ = 1, codePoint_ = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8Left_ = 2, codePoint_ = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8Left_ = 3, codePoint_ = lead & 0x07u;
  } else {
    emitPlain(kForeignCharacter);  // a byte that starts no character
    return;
  }
  // Overlong forms, surrogates and code points past U+10FFFF are refused by
  // narrowing the range of the second byte.
  utf8Min_ = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  utf8Max_ = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  state_ = State::Utf8;
}

void KeyDecoder::utf8(unsigned char byte) {
  if (byte < utf8Min_ || byte > utf8Max_) {
    const bool alt = alt_;
    reset();
    alt_ = alt;
    emitPlain(kForeignCharacter);  // the character cut short counts once
    feedByte(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
  utf8Min_ = 0x80, utf8Max_ = 0xBF;
  if (--utf8Left_ > 0) return;
  state_ = State::Ground;
  const auto code = model::cp437::fromUnicode(codePoint_);
  emitPlain(code ? *code : kForeignCharacter);
}

void KeyDecoder::emitPlain(unsigned char code) {
  if (alt_) {
    alt_ = false;
    const unsigned char scanCode = altScanCode(code);
    keys_.push_back(model::extendedKey(scanCode != 0 ? scanCode : model::scan::kUnknown));
    return;
  }
  keys_.push_back(model::plainKey(code));
}

void KeyDecoder::emitExtended(unsigned char scanCode, int modifiers) {
  if (alt_) modifiers |= kAlt;
  alt_ = false;
  keys_.push_back(model::extendedKey(withModifiers(scanCode, modifiers)));
}

}  // namespace terminal
