/*
 * Closed questions are worded here and their typed answers turned into option indexes or flags.
 * Both prompts go through laidOut, and both readers accept a word only when optionsMeant finds
 * exactly one option for it. When chosenOption or chosenToggles returns nothing, the matching
 * refusal function goes through the same answer again to say why, so it needs the same labels. No
 * state is kept between calls; the caller passes in the current choice each time.
 */
#include "plain/choice_words.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "forms/field_words.h"
#include "process/line_breaks.h"

namespace plain {
namespace {

// The comma counts as a blank, so "1,3" and "1, 3" are the same toggle answer.
constexpr std::string_view kSeparators = " ,\t";

// The result is a view into the caller's text. An answer of separators alone becomes empty, which
// the readers take as Enter alone.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSeparators);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSeparators) - first + 1);
}

// Ignores case. The size test comes first because std::equal would otherwise read past the end of
// a shorter name.
bool beginsWith(std::string_view name, std::string_view word) {
  return word.size() <= name.size() &&
         std::equal(word.begin(), word.end(), name.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// The options a word can mean: the one of its number, else the one it
// names whole (a number without its comma too), else those whose names
// begin with it.
std::vector<std::size_t> optionsMeant(std::string_view word,
                                      std::span<const std::string_view> labels) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  // The number must fill the whole word and lie within the list. With six options, "3" gives index
  // 2, while "3x", "0" and "2400" go on to be tried as names.
  if (error == std::errc() && end == word.data() + word.size() && number >= 1 &&
      number <= labels.size())
    return {number - 1};
  std::vector<std::size_t> meant;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // A whole name wins over longer names that begin with it, even those already collected: with
    // v32bis and v32 as labels, "v32" means the second alone.
    if (labels[i].size() == word.size() && beginsWith(labels[i], word)) return {i};
    if (forms::withoutThousands(labels[i]) == word) return {i};
    if (beginsWith(labels[i], word)) meant.push_back(i);
  }
  return meant;
}

// Why a word is no answer: it names no option, or the start of several.
std::string wordRefusal(std::string_view word, std::span<const std::string_view> labels) {
  // Expects a word that has no meaning or several; a word with just one would be listed as if it
  // were ambiguous.
  const std::vector<std::size_t> meant = optionsMeant(word, labels);
  if (meant.empty()) return sentenceStart(word) + " is not one of the options.";
  std::vector<std::string> names;
  names.reserve(meant.size());
  for (const std::size_t i : meant) names.emplace_back(labels[i]);
  return sentenceStart(word) + " could be " + forms::wordList(names, "or") + ".";
}

// Blanks that never break a line, so that an option is heard whole.
constexpr char kGlue = '\x1f';

// One byte replaces one byte, so the width that wrapped measures stays the same.
std::string glued(std::string_view text) {
  std::string words(text);
  std::ranges::replace(words, ' ', kGlue);
  return words;
}

// The question and its options, then what Enter alone does, broken into
// lines between words and between options.
std::string laidOut(std::string_view question, std::span<const std::string_view> labels,
                    std::string_view enter) {
  std::string text(question);
  for (std::size_t i = 0; i < labels.size(); ++i)
    text += (i == 0 ? " " : "  ") + glued(std::to_string(i + 1) + ") " + std::string(labels[i]));
  // What Enter alone does heard whole too, where a line holds it.
  text += "  " + (enter.size() <= process::kLineWidth ? glued(enter) : std::string(enter));
  // The blank after the prompt within the line width too.
  std::string lines = process::wrapped(text, process::kLineWidth - 1);
  // The blanks come back only after wrapping; restored earlier, they would let a line end inside
  // an option.
  std::ranges::replace(lines, kGlue, ' ');
  return lines;
}

std::string range(std::size_t count) { return "from 1 to " + std::to_string(count); }

// "none", or the names of the options on: "v32 and v42".
std::string namesOn(std::span<const std::string_view> labels, const std::vector<bool>& flags) {
  // Flags and labels run in parallel, so there must be a label for every flag.
  std::vector<std::string> on;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) on.emplace_back(labels[i]);
  return on.empty() ? "none" : forms::wordList(on, "and");
}

bool anyOn(const std::vector<bool>& flags) { return std::ranges::find(flags, true) != flags.end(); }

}  // namespace

std::string emptiedInWords() { return forms::characterInWords(kEmptied) + " alone"; }

// The colon goes before the question mark is looked for, so a label ending in "?:" does not get a
// second one.
std::string asQuestion(std::string_view label) {
  if (label.ends_with(':')) label.remove_suffix(1);
  return label.ends_with('?') ? std::string(label) : std::string(label) + "?";
}

// The current index must be within the labels, as it is not checked.
std::string choicePrompt(std::string_view question, std::span<const std::string_view> labels,
                         std::size_t current) {
  return laidOut(question, labels, "(Enter alone for " + std::string(labels[current]) + "):");
}

std::optional<std::size_t> chosenOption(std::string_view answer,
                                        std::span<const std::string_view> labels,
                                        std::size_t current) {
  // The answer is not split into words, so an option whose name contains a blank can be typed in
  // full.
  const std::string_view word = trimmed(answer);
  if (word.empty()) return current;
  const std::vector<std::size_t> meant = optionsMeant(word, labels);
  // No match and several matches look the same to the caller; choiceRefusal tells them apart.
  if (meant.size() != 1) return std::nullopt;
  return meant.front();
}

Refusal choiceRefusal(std::string_view answer, std::string_view question,
                      std::span<const std::string_view> labels, std::size_t current) {
  return {wordRefusal(trimmed(answer), labels),
          "The answer to \"" + std::string(question) + "\" is one option, by its number " +
              range(labels.size()) + " or by its name, or Enter alone for " +
              std::string(labels[current]) + "."};
}

std::string togglePrompt(std::string_view question, std::span<const std::string_view> labels,
                         const std::vector<bool>& current) {
  // With nothing switched on, Enter alone already means none, so the tilde is not offered.
  const std::string emptied = anyOn(current) ? ", " + emptiedInWords() + " for none" : "";
  return laidOut(
      question, labels,
      "(several on one line, Enter alone for " + namesOn(labels, current) + emptied + "):");
}

std::optional<std::vector<bool>> chosenToggles(std::string_view answer,
                                               std::span<const std::string_view> labels,
                                               const std::vector<bool>& current) {
  answer = trimmed(answer);
  if (answer.empty()) return current;
  // The answer replaces the current set instead of adding to it: with option 1 on, "2 4" leaves
  // only 2 and 4 on. There must be one current flag per label, as the matches index this vector.
  std::vector<bool> flags(current.size(), false);
  // Equal length plus a matching start amounts to comparing whole words without regard to case.
  const bool none =
      answer.size() == forms::kNoneSwitchedOn.size() && beginsWith(forms::kNoneSwitchedOn, answer);
  // Both ways to say none count only as the entire answer; in "~ 1" the tilde is looked up as an
  // option like any other word.
  if (answer == kEmptied || none) return flags;
  while (!(answer = trimmed(answer)).empty()) {
    const std::size_t end = answer.find_first_of(kSeparators);
    const std::vector<std::size_t> meant = optionsMeant(answer.substr(0, end), labels);
    // One unclear word rejects the whole answer, so no part of it is applied.
    if (meant.size() != 1) return std::nullopt;
    // A repeated option is set again, not flipped back, so "1 1" equals "1".
    flags[meant.front()] = true;
    // The last word has no separator after it, and npos must not reach remove_prefix, which may
    // not go past the end.
    answer.remove_prefix(end == std::string_view::npos ? answer.size() : end);
  }
  return flags;
}

Refusal toggleRefusal(std::string_view answer, std::string_view question,
                      std::span<const std::string_view> labels, const std::vector<bool>& current) {
  std::string why;
  // Takes the words in the order chosenToggles does and stops at the first unclear one, so the
  // message names the word that caused the refusal.
  for (answer = trimmed(answer); !answer.empty(); answer = trimmed(answer)) {
    const std::size_t end = answer.find_first_of(kSeparators);
    const std::string_view word = answer.substr(0, end);
    if (optionsMeant(word, labels).size() != 1) {
      why = wordRefusal(word, labels);
      break;
    }
    answer.remove_prefix(word.size());
  }
  return {why, "The answer to \"" + std::string(question) + "\" is the numbers " +
                   range(labels.size()) +
                   " or the names of the options to switch on, several on one line, or Enter "
                   "alone for " +
                   namesOn(labels, current) + "."};
}

// Quoting comes before capitalising, so that the capital falls on the description, as in "The
// digit 3".
std::string sentenceStart(std::string_view answer) {
  return forms::capitalised(forms::quotedAnswer(answer));
}

}  // namespace plain
