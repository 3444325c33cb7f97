/*
 * Sorts the bytes of terminal output by purpose and spells them out for reading. classify walks
 * the bytes once, and each byte lands in exactly one byte total, so the five totals add up to the
 * input's length. visible works separately, character by character.
 */
#include "output_bytes.h"

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

bool isMoveFinal(char final) {
  return std::string_view("HfABCDGd").find(final) != std::string_view::npos;
}

}  // namespace

OutputMix classify(std::string_view bytes) {
  OutputMix mix;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Unsigned, or UTF-8 bytes from 0x80 up would be negative where char is signed and count as
    // controls.
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == 0x1b && at + 1 < bytes.size() && bytes[at + 1] == '[') {
      std::size_t end = at + 2;
      while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) < 0x40 ||
                                    static_cast<unsigned char>(bytes[end]) > 0x7e))
        ++end;
      const int length = static_cast<int>(std::min(end + 1, bytes.size()) - at);
      // ESC [1;31m has length 7 and final m, so it adds 7 colour bytes. A sequence cut off by the
      // end of the input gets NUL, which matches no final and counts as another control.
      const char final = end < bytes.size() ? bytes[end] : '\0';
      if (final == 'm') {
        ++mix.colourChanges, mix.colourBytes += length;
      } else if (isMoveFinal(final)) {
        ++mix.moves, mix.moveBytes += length;
      } else {
        ++mix.otherControls, mix.otherBytes += length;
      }
      at += static_cast<std::size_t>(length);
    } else if (byte == 0x1b) {
      // ESC and the one byte that follows it (ESC =, ESC 7 and the like).
      ++mix.otherControls, mix.otherBytes += at + 1 < bytes.size() ? 2 : 1;
      at += 2;
    } else if (byte == '\r' || byte == '\n' || byte == '\b') {
      ++mix.moves, ++mix.moveBytes, ++at;
    } else if (byte < 0x20 || byte == 0x7f) {
      ++mix.otherControls, ++mix.otherBytes, ++at;
    } else if (byte == ' ') {
      ++mix.blankBytes, ++at;
    } else {
      ++mix.glyphBytes, ++at;
    }
  }
  return mix;
}

std::string visible(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    switch (ch) {
      case '\x1b': out += "\\e"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\b': out += "\\b"; break;
      case '\a': out += "\\a"; break;
      // Doubled, so that a backslash in the output can't be taken for the start of an escape.
      case '\\': out += "\\\\"; break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(ch));
          out += hex;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

}  // namespace bench
