/*
 * Closes a draft's text with a line that holds the save number, the count of answers and a
 * checksum, and checks that line when the text is read back. Both directions use the same labels,
 * answer count and checksum, so they must change together. The check goes from the shape of the
 * end line to the checksum and then to the count, and the first mismatch becomes the damage text.
 */
#include "draft/draft_end.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace draft {
namespace {

// "# End: save 12, 37 answers, checksum 0123456789abcdef"
constexpr std::string_view kSaveLabel = "# End: save ";
constexpr std::string_view kCountLabel = ", ";
constexpr std::string_view kAnswersLabel = " answers, checksum ";
constexpr std::size_t kChecksumDigits = 16;

// FNV-1a, 64 bits: a change of any byte, or bytes cut off, changes it.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char byte : bytes) {
    // Without the cast a byte from 0x80 up would be sign-extended where char is signed, and the
    // sum of the same bytes would differ between platforms.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3u;
  }
  return hash;
}

std::string hex(std::uint64_t value) {
  char digits[kChecksumDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

// The lines that are answers: all but the comments.
unsigned long answersIn(std::string_view lines) {
  unsigned long count = 0;
  for (std::size_t start = 0; start < lines.size();) {
    // A last line without LF ends where the text does. Empty lines are not counted: "a = 1\n\n#
    // x\nb = 2" holds 2 answers.
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    if (end > start && lines[start] != '#') ++count;
    start = end + 1;
  }
  return count;
}

// The number at the start of the text, taken off it.
bool takeNumber(std::string_view& text, unsigned long& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool takeText(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

}  // namespace

std::string withEndLine(std::string_view lines, unsigned long save) {
  std::string text(lines);
  text.append(kSaveLabel).append(std::to_string(save)).append(kCountLabel);
  text.append(std::to_string(answersIn(lines))).append(kAnswersLabel);
  // The sum is taken before its own digits are appended, so it covers the lines and the end line
  // up to "checksum ".
  return text.append(hex(checksum(text))).append("\n");
}

EndCheck checkEnd(std::string_view text) {
  constexpr std::string_view kNoEnd =
      "it has no end line: it was cut short, or saved by an earlier version, whose drafts have "
      "none";
  if (!text.ends_with('\n')) return {{}, 0, std::string(kNoEnd)};
  // The search starts before the closing LF, which it would otherwise find instead of the one that
  // ends the line above.
  const std::size_t start = text.rfind('\n', text.size() - 2) + 1;  // npos + 1 is 0
  std::string_view end = text.substr(start, text.size() - 1 - start);
  if (!end.starts_with(kSaveLabel)) return {{}, 0, std::string(kNoEnd)};
  const std::string_view lines = text.substr(0, start);
  unsigned long save = 0;
  unsigned long count = 0;
  end.remove_prefix(kSaveLabel.size());
  if (!takeNumber(end, save) || !takeText(end, kCountLabel) || !takeNumber(end, count) ||
      !takeText(end, kAnswersLabel) || end.size() != kChecksumDigits)
    return {{}, 0, "its end line is damaged"};
  // Leaves out the LF and the 16 digits, which gives the bytes withEndLine summed.
  const std::size_t summed = text.size() - 1 - kChecksumDigits;
  if (end != hex(checksum(text.substr(0, summed))))
    return {{}, 0, "its checksum does not match: it was damaged or edited"};
  if (count != answersIn(lines))
    return {{},
            0,
            "it holds " + std::to_string(answersIn(lines)) + " answers where its end line says " +
                std::to_string(count)};
  return {lines, save, {}};
}

}  // namespace draft
