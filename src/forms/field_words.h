// What a text field takes, in words a screen reader speaks at its default
// punctuation level, and why a text is not one it could hold, naming each
// refused character in words: for the line mode and the answers files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/typing.h"
#include "model/shown_text.h"
#include "widgets/field_editor.h"

namespace forms {

// The text with its first letter a capital, as a sentence starts.
std::string capitalised(std::string text);

// Items one after another with the text between them: sentences joined by
// "; ".
std::string joined(const std::vector<std::string>& items, std::string_view between);

// Items one after another: "a", "a or b", "a, b or c" for the last word
// "or".
std::string wordList(const std::vector<std::string>& items, std::string_view last);

// The characters of an allowed set in words: whole classes by their names
// (letters A to Z, digits), every other character by its name in the
// plural: "letters A to Z, spaces and underscores".
std::string setInWords(std::string_view allowed);

// "up to 33"; a field that cannot be left empty takes "1 to 5".
std::string lengthInWords(int width, bool required);

// "Up to 33 letters A to Z, spaces and underscores."; a field that cannot
// be left empty takes "1 to 5 ...".
std::string fieldTakes(int width, std::string_view allowed, bool required);

// One character as a message names it, in words, the glyph after where it
// helps: "a hyphen (-)", "the digit 9"; any other as every message names
// it: "Tab", "Ctrl-A", "byte 0xE9", "U+202E (right-to-left override)".
// Never the character itself where it could act on the terminal.
std::string characterInWords(std::string_view character,
                             model::cp437::Source source = model::cp437::Source::kLocale);

// An answer as a message quotes it: one character in words, as
// characterInWords names it ("a tilde (~)", "the letter x"), a longer text
// in quotation marks, as shownValue shows it, cut where it is long.
std::string quotedAnswer(std::string_view answer,
                         model::cp437::Source source = model::cp437::Source::kLocale);

// The options' names as answers take them beside the names themselves: a
// number without the comma between its thousands ("14400" for "14,400"),
// and "none" for no protocol switched on.
std::string withoutThousands(std::string_view name);
inline constexpr std::string_view kNoneSwitchedOn = "none";

// The password that asks headquarters to choose one, as the screen's
// legend "? = Need Help" says, and its words: "a question mark (?) for one
// chosen by headquarters".
inline constexpr std::string_view kChosenByHeadquarters = "?";
std::string chosenByHeadquartersInWords();
// A password as a listing speaks of it, never by its characters: "not
// set", "chosen by headquarters" or "set".
std::string secretInWords(std::string_view password);

// Whether a refusal may say what the answer holds: a password's says only
// that it holds a character the field does not take, never which, nor how
// long it is.
enum class Secrecy { kShown, kSecret };

// Why the answer cannot be the field's text, in whole sentences: the
// characters outside the set, and a length beyond the width. Nothing when it
// can. Input in a UTF-8 locale is named by characters, otherwise by bytes.
std::optional<std::string> fieldRefusal(std::string_view answer, std::string_view label, int width,
                                        std::string_view allowed, InputCharset charset,
                                        Secrecy secrecy = Secrecy::kShown);
// The same for a field as it stands on its page, a password kept secret.
std::optional<std::string> fieldRefusal(std::string_view answer, std::string_view label,
                                        const widgets::FieldSpec& field, InputCharset charset);

}  // namespace forms
