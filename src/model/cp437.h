// Code page 437: the one byte per cell that the screens and the application
// file are made of, and its Unicode equivalents for a modern terminal.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace model::cp437 {

// How a terminal encodes the glyphs: as UTF-8, as these bytes themselves, or
// not at all beyond ASCII.
enum class Encoding { Utf8, Cp437, Ascii };

// Unicode code point of every code page 437 byte, as the PC screen draws it.
// clang-format off
inline constexpr std::array<char32_t, 256> kUnicode = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

// The code page 437 byte of a Unicode character typed or written by the
// program. Only printable ASCII and the codes 128 to 255 count: the glyphs of
// the control codes are never typed.
constexpr std::optional<unsigned char> fromUnicode(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<unsigned char>(cp);
  for (std::size_t code = 128; code < 256; ++code)
    if (kUnicode[code] == cp) return static_cast<unsigned char>(code);
  return std::nullopt;
}

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t cp);

// UTF-8 bytes of every code page 437 byte, precomputed for the renderer.
const std::array<std::string, 256>& utf8Glyphs();

// A text of the screens, written in the source as UTF-8 and turned into
// code page 437 bytes once, by the compiler. A character outside the code
// page does not compile.
template <std::size_t N>
struct Literal {
  char bytes[N]{};
  std::size_t size = 0;

  // Implicit, so that a string literal becomes the template argument.
  // cppcheck-suppress noExplicitConstructor
  consteval Literal(const char (&utf8)[N]) {  // NOLINT(google-explicit-constructor)
    std::size_t i = 0;
    while (i + 1 < N) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      char32_t cp = lead;
      std::size_t extra = 0;
      if (lead >= 0xF0) {
        cp = lead & 0x07u, extra = 3;
      } else if (lead >= 0xE0) {
        cp = lead & 0x0Fu, extra = 2;
      } else if (lead >= 0xC0) {
        cp = lead & 0x1Fu, extra = 1;
      }
      for (std::size_t k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
      i += extra + 1;
      const auto code = fromUnicode(cp);
      if (!code) throw "character outside code page 437";
      bytes[size++] = static_cast<char>(*code);
    }
  }
};

// The character set of the locale: UTF-8, code page 437 when the terminal
// speaks it natively, plain ASCII for any other.
Encoding localeEncoding();

}  // namespace model::cp437

// "─┐"_cp437: the code page 437 bytes of a screen text, as a string_view.
// The bytes are made by the compiler in Literal's constructor; constexpr and
// not consteval, since clang 14 leaves an immediate call in a template body
// unevaluated, an undefined symbol at link time.
template <model::cp437::Literal L>
constexpr std::string_view operator""_cp437() {
  return {L.bytes, L.size};
}
