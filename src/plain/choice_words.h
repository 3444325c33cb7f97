// The closed questions asked on plain lines: the question, then its options
// numbered, as many on a line as it holds, each whole; an option is answered
// by its number, its name or the start of its name, in any case.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plain/refusal.h"

namespace plain {

// The answer that empties a kept answer and switches every toggle off; no
// field's set holds it.
inline constexpr std::string_view kEmptied = "~";
// "a tilde (~) alone", as a screen reader speaks it at its default
// punctuation level, which says no bare "~".
std::string emptiedInWords();

// A screen label as a question: "Crashmail Support:" becomes
// "Crashmail Support?"; a question stays as it is.
std::string asQuestion(std::string_view label);

// "Crashmail Support? 1) Yes  2) No  (Enter alone for Yes):", broken into
// lines between words and between options; Enter alone takes the current
// option, the first in a fresh run, as on the screen.
std::string choicePrompt(std::string_view question, std::span<const std::string_view> labels,
                         std::size_t current);
// The index of the option answered, or nothing for an answer that names
// none of them, or more than one.
std::optional<std::size_t> chosenOption(std::string_view answer,
                                        std::span<const std::string_view> labels,
                                        std::size_t current);
Refusal choiceRefusal(std::string_view answer, std::string_view question,
                      std::span<const std::string_view> labels, std::size_t current);

// "Modem Protocols? 1) v32 ... 6) PEP  (Several on one line, Enter alone
// for none):"; Enter alone keeps those on now (none in a fresh run), and
// kEmptied alone switches every one off.
std::string togglePrompt(std::string_view question, std::span<const std::string_view> labels,
                         const std::vector<bool>& current);
// One flag per option, or nothing for an answer with a word that names no
// option, or more than one.
std::optional<std::vector<bool>> chosenToggles(std::string_view answer,
                                               std::span<const std::string_view> labels,
                                               const std::vector<bool>& current);
Refusal toggleRefusal(std::string_view answer, std::string_view question,
                      std::span<const std::string_view> labels, const std::vector<bool>& current);

// The answer as the first words of a sentence: "The digit 3", "A tilde
// (~)", "\"v4\"".
std::string sentenceStart(std::string_view answer);

}  // namespace plain
