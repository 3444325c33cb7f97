/*
 * Describes a field's allowed characters in words, for its prompt and for the reason an answer is
 * refused. The prompt and the refusal both take the description from setInWords, so they agree on
 * what the field holds. The check itself is forms::checkTyping; here its findings become
 * sentences, and no sentence means the answer is accepted.
 */
#include "plain/field_words.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace plain {
namespace {

constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kSmalls = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

// The order of the characters within the set does not matter.
bool holdsAll(std::string_view allowed, std::string_view characters) {
  return std::ranges::all_of(characters,
                             [&](char ch) { return allowed.find(ch) != std::string_view::npos; });
}

// "a", "a or b", "a, b or c"
std::string listed(const std::vector<std::string>& items, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With three items a comma goes before the second and the joining word before the third: "a, b
    // or c".
    if (i > 0) text += i + 1 == items.size() ? ' ' + std::string(last) + ' ' : ", ";
    text += items[i];
  }
  return text;
}

std::string hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Never the character itself where it could act on the terminal.
std::string nameOf(std::string_view character) {
  // The view must hold one character and not be empty, as its first byte is read unchecked; more
  // than one byte is treated as a UTF-8 sequence.
  const auto byte = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) {
    if (byte == ' ') return "a blank";
    if (byte == '\t') return "a tab";
    if (byte == 0x1B) return "Escape";
    if (byte == 0x7F) return "Delete";
    if (byte < 0x20) return std::string("Ctrl-") + static_cast<char>(byte + 0x40);
    if (byte == '"') return "a quotation mark";
    if (byte < 0x80) return '"' + std::string(character) + '"';
    return hex("byte 0x%02X", byte);
  }
  // A C1 control, U+0080 to U+009F, is two bytes beginning with 0xC2.
  const auto second = static_cast<unsigned char>(character[1]);
  // After 0xC2 the second byte equals the code point, so 0xC2 0x85 is U+0085.
  if (byte == 0xC2 && second < 0xA0) return hex("U+%04X", second);
  return '"' + std::string(character) + '"';
}

}  // namespace

std::string setInWords(std::string_view allowed) {
  std::vector<std::string> items;
  std::string others;
  // A range is named only when the set holds all of it: "0123456789ABCDEF" gives "digits and A B C
  // D E F".
  const bool capitals = holdsAll(allowed, kCapitals);
  const bool smalls = holdsAll(allowed, kSmalls);
  if (capitals && smalls) {
    items.emplace_back("letters");
  } else if (capitals) {
    items.emplace_back("capital letters");
  } else if (smalls) {
    items.emplace_back("small letters");
  }
  const bool digits = holdsAll(allowed, kDigits);
  if (digits) items.emplace_back("digits");
  if (allowed.find(' ') != std::string_view::npos) items.emplace_back("blanks");
  for (const char ch : allowed) {
    // A blank is left out here because it was named above, and it could not be seen among the
    // others.
    const bool named = ch == ' ' || (capitals && kCapitals.find(ch) != std::string_view::npos) ||
                       (smalls && kSmalls.find(ch) != std::string_view::npos) ||
                       (digits && kDigits.find(ch) != std::string_view::npos);
    if (named) continue;
    if (!others.empty()) others += ' ';
    others += ch;
  }
  if (!others.empty()) items.push_back(others);
  return listed(items, "and");
}

std::string fieldPrompt(std::string_view label, int width, std::string_view allowed) {
  // For example "Name (up to 20 letters, digits and blanks):".
  return std::string(label) + " (up to " + std::to_string(width) + " " + setInWords(allowed) + "):";
}

std::optional<std::string> fieldRefusal(std::string_view answer, std::string_view label, int width,
                                        std::string_view allowed, InputCharset charset) {
  // An answer can be too long and hold refused characters at once; then both sentences are given,
  // the characters first.
  const forms::Untypable untypable = forms::checkTyping(answer, width, allowed, charset);
  std::string sentences;
  if (!untypable.outsideSet.empty()) {
    std::vector<std::string> refused;
    for (const std::string_view character : untypable.outsideSet)
      refused.push_back(nameOf(character));
    sentences = std::string(label) + " cannot hold " + listed(refused, "or") + " (it takes " +
                setInWords(allowed) + ").";
  }
  if (untypable.tooLong()) {
    if (!sentences.empty()) sentences += ' ';
    sentences += std::string(label) + " takes up to " + std::to_string(width) +
                 " characters; the answer has " + std::to_string(untypable.length) + ".";
  }
  if (sentences.empty()) return std::nullopt;
  return sentences;
}

}  // namespace plain
