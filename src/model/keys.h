// Keys as the PC keyboard reports them: a plain key is its character code,
// an extended key is code 0 followed by its scan code.
#pragma once

#include <cstdint>
#include <string>

namespace model {

// Empty (no key), one character (a plain key) or two, code 0 and the scan
// code (an extended key).
using KeyText = std::string;

// The character code of a plain key, or the scan code times 256.
using KeyCode = std::uint16_t;

namespace key {
inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kEscape = 27;
inline constexpr KeyCode kSpace = 32;
inline constexpr KeyCode kUp = 72 * 256;
inline constexpr KeyCode kLeft = 75 * 256;
inline constexpr KeyCode kRight = 77 * 256;
inline constexpr KeyCode kDown = 80 * 256;
}  // namespace key

// Scan codes of the extended keys the terminal can report.
namespace scan {
inline constexpr unsigned char kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr unsigned char kHome = 71;
inline constexpr unsigned char kUp = 72;
inline constexpr unsigned char kPageUp = 73;
inline constexpr unsigned char kLeft = 75;
inline constexpr unsigned char kRight = 77;
inline constexpr unsigned char kEnd = 79;
inline constexpr unsigned char kDown = 80;
inline constexpr unsigned char kPageDown = 81;
inline constexpr unsigned char kInsert = 82;
inline constexpr unsigned char kDelete = 83;
inline constexpr unsigned char kF11 = 133;
inline constexpr unsigned char kF12 = 134;
// Ctrl-Space (NUL), as the PC reports Ctrl-@.
inline constexpr unsigned char kCtrlAt = 3;
// A complete key sequence the decoder does not know: a key press that is no
// PC key, which only ends a wait for any key.
inline constexpr unsigned char kUnknown = 255;
}  // namespace scan

inline KeyText plainKey(unsigned char code) { return KeyText(1, static_cast<char>(code)); }
inline KeyText extendedKey(unsigned char scanCode) {
  return KeyText{'\0', static_cast<char>(scanCode)};
}

inline KeyCode keyCode(const KeyText& key) {
  if (key.empty()) return 0;
  const auto first = static_cast<unsigned char>(key[0]);
  const auto second = key.size() > 1 ? static_cast<unsigned char>(key[1]) : 0u;
  return static_cast<KeyCode>(first + 256u * second);
}

}  // namespace model
