#include "console/key_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

#include "console/cp437.h"

namespace console {
namespace {

enum Modifier { kShift = 1, kAlt = 2, kCtrl = 4 };

// The scan codes of an extended key with each modifier, as the PC keyboard
// reports them. Shift on the grey keys reports the Ctrl code, so that a
// modified arrow is never taken for the plain one.
struct Variants {
  unsigned char plain, shift, ctrl, alt;
};

// clang-format off
constexpr std::array<Variants, 22> kVariants = {{
    {scan::kUp, 141, 141, 152},       {scan::kDown, 145, 145, 160},
    {scan::kLeft, 115, 115, 155},     {scan::kRight, 116, 116, 157},
    {scan::kHome, 119, 119, 151},     {scan::kEnd, 117, 117, 159},
    {scan::kPageUp, 132, 132, 153},   {scan::kPageDown, 118, 118, 161},
    {scan::kInsert, 146, 146, 162},   {scan::kDelete, 147, 147, 163},
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113},
    {scan::kF11, 135, 137, 139},      {scan::kF12, 136, 138, 140},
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
    case key::kBackspace: return 14;
    case key::kEnter: return 28;
    case '\t': return 165;
    default: return 0;
  }
}

// The key of "ESC [ n ~" and its rxvt forms.
unsigned char tildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return scan::kHome;
    case 2: return scan::kInsert;
    case 3: return scan::kDelete;
    case 4:
    case 8: return scan::kEnd;
    case 5: return scan::kPageUp;
    case 6: return scan::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<unsigned char>(scan::kF1 + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<unsigned char>(scan::kF1 + 5 + number - 17);
    case 23: return scan::kF11;
    case 24: return scan::kF12;
    default: return 0;
  }
}

// The key of a final letter of "ESC [" or "ESC O".
unsigned char letterKey(char final) {
  switch (final) {
    case 'A':
    case 'a': return scan::kUp;
    case 'B':
    case 'b': return scan::kDown;
    case 'C':
    case 'c': return scan::kRight;
    case 'D':
    case 'd': return scan::kLeft;
    case 'H': return scan::kHome;
    case 'F': return scan::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return static_cast<unsigned char>(scan::kF1 + final - 'P');
    case 'Z': return 15;  // Shift-Tab
    default: return 0;
  }
}

// Bracketed paste: the text between the markers is typed as it is.
bool isPasteMarker(char final, int number) {
  return final == '~' && (number == 200 || number == 201);
}

constexpr std::size_t kMaxParams = 16;

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (const char byte : bytes) feedByte(static_cast<unsigned char>(byte));
}

KeyText KeyDecoder::next() {
  if (keys_.empty()) return {};
  KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  state_ = State::Ground;
  alt_ = false;
  params_.clear();
  utf8Left_ = 0;
}

void KeyDecoder::flush() {
  switch (state_) {
    case State::Escape:
      if (alt_) {
        keys_.push_back(extendedKey(1));  // Alt-Escape
      } else {
        keys_.push_back(plainKey(key::kEscape));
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
    case State::Utf8: utf8(byte); break;
    case State::LinuxFunction:
      // The Linux console sends F1 to F5 as "ESC [ [ A" to "ESC [ [ E".
      emitExtended(byte >= 'A' && byte <= 'E' ? static_cast<unsigned char>(scan::kF1 + byte - 'A')
                                              : scan::kUnknown,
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
    emitExtended(scan::kCtrlAt, 0);
  } else if (byte == 0x1B) {
    state_ = State::Escape;
  } else if (byte == 0x7F || byte == key::kBackspace) {
    emitPlain(key::kBackspace);
  } else if (byte == '\r' || byte == '\n') {
    emitPlain(key::kEnter);
  } else if (byte >= 0x80 && encoding_ == Encoding::Utf8) {
    startUtf8(byte);
  } else {
    emitPlain(byte);
  }
}

void KeyDecoder::escape(unsigned char byte) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::Csi : State::Ss3;
    params_.clear();
  } else if (byte == 0x1B) {
    alt_ = true;  // Escape before an escape sequence is Alt
  } else {
    alt_ = true;
    state_ = State::Ground;
    ground(byte);
  }
}

void KeyDecoder::csi(unsigned char byte) {
  if (byte == '[' && params_.empty()) {
    state_ = State::LinuxFunction;
  } else if (byte == '$' || (byte >= 0x40 && byte <= 0x7E)) {
    finishSequence(static_cast<char>(byte));  // rxvt ends shifted keys with "$"
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (params_.size() < kMaxParams) params_ += static_cast<char>(byte);
  } else {
    reset();  // not a sequence after all: the byte starts anew
    feedByte(byte);
  }
}

void KeyDecoder::ss3(unsigned char byte) {
  if (byte >= '0' && byte <= '9') {
    if (params_.size() < kMaxParams) params_ += static_cast<char>(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    if (byte == 'M') {  // Enter on the keypad
      const bool alt = alt_;
      reset();
      alt_ = alt;
      emitPlain(key::kEnter);
      return;
    }
    // "ESC O a" to "ESC O d" are rxvt's Ctrl arrows; old xterms put the
    // modifier before the letter.
    const int modifiers = byte >= 'a' && byte <= 'd' ? kCtrl
                          : params_.empty()          ? 0
                                                     : std::max(0, std::atoi(params_.c_str()) - 1);
    const unsigned char scanCode = letterKey(static_cast<char>(byte));
    emitExtended(scanCode != 0 ? scanCode : scan::kUnknown, modifiers);
    reset();
  } else {
    reset();
    feedByte(byte);
  }
}

void KeyDecoder::finishSequence(char final) {
  // Parameters "n;m": the key number and xterm's modifier code m (1 + bits).
  int numbers[2] = {0, 0};
  std::size_t count = 0;
  bool privateMarker = false;
  for (std::size_t at = 0; at <= params_.size() && count < 2;) {
    const std::size_t end = std::min(params_.find(';', at), params_.size());
    int value = 0;
    const auto* first = params_.data() + at;
    const auto* last = params_.data() + end;
    if (first != last && std::from_chars(first, last, value).ptr != last) privateMarker = true;
    numbers[count++] = value;
    at = end + 1;
  }
  int modifiers = numbers[1] > 1 ? numbers[1] - 1 : 0;
  unsigned char scanCode = scan::kUnknown;
  if (privateMarker || isPasteMarker(final, numbers[0])) {
    scanCode = 0;  // mouse reports, replies and the like are no keys
  } else if (final == '~' || final == '^' || final == '$' || final == '@') {
    if (const unsigned char known = tildeKey(numbers[0])) scanCode = known;
    if (final == '^') modifiers |= kCtrl;
    if (final == '$') modifiers |= kShift;
    if (final == '@') modifiers |= kCtrl | kShift;
  } else {
    if (const unsigned char known = letterKey(final)) scanCode = known;
    if (final >= 'a' && final <= 'd') modifiers |= kShift;  // rxvt's Shift arrows
  }
  if (scanCode != 0) emitExtended(scanCode, modifiers);
  reset();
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
  const auto code = cp437::fromUnicode(codePoint_);
  emitPlain(code ? *code : kForeignCharacter);
}

void KeyDecoder::emitPlain(unsigned char code) {
  if (alt_) {
    alt_ = false;
    const unsigned char scanCode = altScanCode(code);
    keys_.push_back(extendedKey(scanCode != 0 ? scanCode : scan::kUnknown));
    return;
  }
  keys_.push_back(plainKey(code));
}

void KeyDecoder::emitExtended(unsigned char scanCode, int modifiers) {
  if (alt_) modifiers |= kAlt;
  alt_ = false;
  keys_.push_back(extendedKey(withModifiers(scanCode, modifiers)));
}

}  // namespace console
