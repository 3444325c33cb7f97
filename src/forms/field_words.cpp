/*
 * Turns a text field's rules and an answer's characters into English phrases, and builds the
 * sentences that refuse an answer. Sets of characters go through setInWords, which names whole
 * classes first and looks the rest up in a table. Single characters go through characterInWords,
 * which uses the same table and leaves what it lacks to model::cp437. fieldRefusal combines both
 * with the findings of checkTyping. The functions share only constant tables and return new
 * strings, so they can be called in any order.
 */
#include "forms/field_words.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "model/shown_text.h"

namespace forms {
namespace {

constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kSmalls = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

// The printable characters that are neither letters nor digits, by name.
struct Named {
  char character;
  std::string_view one;   // with its article
  std::string_view many;  // in a set
  // False where the glyph in parentheses would be hard to read: a space would give "( )" and an
  // opening parenthesis "(()".
  bool glyphHelps = true;
};
constexpr Named kNames[] = {
    {' ', "a space", "spaces", false},
    {'!', "an exclamation mark", "exclamation marks"},
    {'"', "a quotation mark", "quotation marks"},
    {'#', "a number sign", "number signs"},
    {'$', "a dollar sign", "dollar signs"},
    {'%', "a percent sign", "percent signs"},
    {'&', "an ampersand", "ampersands"},
    {'\'', "an apostrophe", "apostrophes"},
    {'(', "an opening parenthesis", "opening parentheses", false},
    {')', "a closing parenthesis", "closing parentheses", false},
    {'*', "an asterisk", "asterisks"},
    {'+', "a plus sign", "plus signs"},
    {',', "a comma", "commas"},
    {'-', "a hyphen", "hyphens"},
    {'.', "a full stop", "full stops"},
    {'/', "a slash", "slashes"},
    {':', "a colon", "colons"},
    {';', "a semicolon", "semicolons"},
    {'<', "a less-than sign", "less-than signs"},
    {'=', "an equals sign", "equals signs"},
    {'>', "a greater-than sign", "greater-than signs"},
    {'?', "a question mark", "question marks"},
    {'@', "an at sign", "at signs"},
    {'[', "an opening bracket", "opening brackets"},
    {'\\', "a backslash", "backslashes"},
    {']', "a closing bracket", "closing brackets"},
    {'^', "a caret", "carets"},
    {'_', "an underscore", "underscores"},
    {'`', "a grave accent", "grave accents"},
    {'{', "an opening brace", "opening braces"},
    {'|', "a vertical bar", "vertical bars"},
    {'}', "a closing brace", "closing braces"},
    {'~', "a tilde", "tildes"},
};

// The result points into the constant table, so it stays valid. It is null for letters, digits,
// controls and bytes beyond ASCII, and callers must test for that.
const Named* named(char character) {
  const auto* const found = std::ranges::find(kNames, character, &Named::character);
  return found == std::end(kNames) ? nullptr : found;
}

bool in(std::string_view characters, char character) {
  return characters.find(character) != std::string_view::npos;
}

// The direction matters: every one of the characters must be in the allowed set, which may hold
// more besides.
bool holdsAll(std::string_view allowed, std::string_view characters) {
  return std::ranges::all_of(characters, [&](char ch) { return in(allowed, ch); });
}

}  // namespace

std::string joined(const std::vector<std::string>& items, std::string_view between) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += between;
    text += items[i];
  }
  return text;
}

std::string wordList(const std::vector<std::string>& items, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last word replaces the comma before the final item, so two items get no comma at all. It
    // is made a std::string first because a char cannot be added to a string_view.
    if (i > 0) text += i + 1 == items.size() ? ' ' + std::string(last) + ' ' : ", ";
    text += items[i];
  }
  return text;
}

// A class is named only when the set holds all of it. "0123456789-" gives "digits and hyphens",
// while "ABC" is spelled out as "A, B and C".
std::string setInWords(std::string_view allowed) {
  std::vector<std::string> items;
  const bool capitals = holdsAll(allowed, kCapitals);
  const bool smalls = holdsAll(allowed, kSmalls);
  if (capitals && smalls) {
    items.emplace_back("letters A to Z");
  } else if (capitals) {
    items.emplace_back("capital letters A to Z");
  } else if (smalls) {
    items.emplace_back("small letters a to z");
  }
  const bool digits = holdsAll(allowed, kDigits);
  if (digits) items.emplace_back("digits");
  // Spaces are named here, straight after the classes, wherever the space stands in the set; the
  // loop below skips it so that it is not named twice.
  if (in(allowed, ' ')) items.emplace_back("spaces");
  // What no named class covers follows in the order of the set, so reordering a set changes the
  // wording.
  for (const char ch : allowed) {
    const bool inClass = ch == ' ' || (capitals && in(kCapitals, ch)) ||
                         (smalls && in(kSmalls, ch)) || (digits && in(kDigits, ch));
    if (inClass) continue;
    const Named* name = named(ch);
    // A letter or digit of an incomplete class has no entry in the table and stands for itself.
    items.push_back(name != nullptr ? std::string(name->many) : std::string(1, ch));
  }
  return wordList(items, "and");
}

std::string capitalised(std::string text) {
  // toupper is defined only for EOF and the values of an unsigned char, so a negative char has to
  // be converted first. A leading digit stays as it is.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string lengthInWords(int width, bool required) {
  return (required ? "1 to " : "up to ") + std::to_string(width);
}

std::string fieldTakes(int width, std::string_view allowed, bool required) {
  return capitalised(lengthInWords(width, required) + " " + setInWords(allowed) + ".");
}

std::string characterInWords(std::string_view character, model::cp437::Source source) {
  // The size counts bytes: a character of several bytes skips the ASCII tests and goes to
  // characterName.
  if (character.size() == 1) {
    if (in(kCapitals, character[0]) || in(kSmalls, character[0]))
      return "the letter " + std::string(character);
    if (in(kDigits, character[0])) return "the digit " + std::string(character);
    if (const Named* name = named(character[0]))
      return std::string(name->one) + (name->glyphHelps ? " (" + std::string(character) + ")" : "");
  }
  // Controls, stray bytes and characters beyond ASCII: as every message
  // names them.
  return model::cp437::characterName(character, source);
}

std::string quotedAnswer(std::string_view answer, model::cp437::Source source) {
  // The test for empty comes first, so an empty answer is quoted and never named as a character.
  // The source is passed on because the encoding decides how many bytes make one character.
  if (!answer.empty() && model::cp437::oneCharacter(answer, source))
    return characterInWords(answer, source);
  return '"' + model::cp437::shownValue(answer, source) + '"';
}

std::string withoutThousands(std::string_view name) {
  // One character other than a digit or comma keeps the whole name as it is, commas included; only
  // a pure number such as "14,400" loses them.
  if (!std::ranges::all_of(name, [](char ch) { return (ch >= '0' && ch <= '9') || ch == ','; }))
    return std::string(name);
  std::string digits;
  std::ranges::copy_if(name, std::back_inserter(digits), [](char ch) { return ch != ','; });
  return digits;
}

std::string chosenByHeadquartersInWords() {
  return characterInWords(kChosenByHeadquarters) + " for one chosen by headquarters";
}

std::string secretInWords(std::string_view password) {
  if (password.empty()) return "not set";
  return password == kChosenByHeadquarters ? "chosen by headquarters" : "set";
}

std::optional<std::string> fieldRefusal(std::string_view answer, std::string_view label, int width,
                                        std::string_view allowed, InputCharset charset,
                                        Secrecy secrecy) {
  const forms::Untypable untypable = forms::checkTyping(answer, width, allowed, charset);
  const bool secret = secrecy == Secrecy::kSecret;
  std::string sentences;
  if (!untypable.outsideSet.empty()) {
    // The names are collected for a secret field too, but enter the sentence only when the answer
    // may be shown.
    std::vector<std::string> refused;
    for (const std::string_view character : untypable.outsideSet)
      refused.push_back(characterInWords(character, charset == InputCharset::kUtf8
                                                        ? model::cp437::Source::kUtf8
                                                        : model::cp437::Source::kLocale));
    // For the label "Your Age", the digits as the set and the answer "4x", this gives "Your Age
    // cannot hold the letter x (it takes digits)."
    sentences = std::string(label) +
                (secret ? " holds a character it does not take"
                        : " cannot hold " + wordList(refused, "or")) +
                " (it takes " + setInWords(allowed) + ").";
  }
  // Both complaints can apply to one answer, so this sentence is added to the first, not put in
  // its place. The length typed is left out for a secret.
  if (untypable.tooLong()) {
    if (!sentences.empty()) sentences += ' ';
    sentences += std::string(label) + " takes up to " + std::to_string(width) + " characters" +
                 (secret ? "." : "; the answer has " + std::to_string(untypable.length) + ".");
  }
  if (sentences.empty()) return std::nullopt;
  return sentences;
}

std::optional<std::string> fieldRefusal(std::string_view answer, std::string_view label,
                                        const widgets::FieldSpec& field, InputCharset charset) {
  return fieldRefusal(answer, label, field.width, field.allowed, charset,
                      field.secret ? Secrecy::kSecret : Secrecy::kShown);
}

}  // namespace forms
