// The closed questions asked as one line: a choice by the number of its
// option, a toggle group by the numbers of the options to switch on.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plain {

// A screen label as a question: "Crashmail Support:" becomes
// "Crashmail Support?"; a question stays as it is.
std::string asQuestion(std::string_view label);

// "Crashmail Support?  1) Yes  2) No  [1]:"; Enter takes the current
// option, the first in a fresh run, as on the screen.
std::string choicePrompt(std::string_view question, std::span<const std::string_view> labels,
                         std::size_t current);
// The index of the option answered, or nothing for an answer that is not
// one of the numbers.
std::optional<std::size_t> chosenOption(std::string_view answer, std::size_t count,
                                        std::size_t current);
std::string choiceRefusal(std::string_view question, std::span<const std::string_view> labels,
                          std::size_t current);

// "Modem Protocols?  1) v32  ...  6) PEP  [none]:"; the answer is the
// numbers of those switched on, Enter for those on now (none in a fresh run).
std::string togglePrompt(std::string_view question, std::span<const std::string_view> labels,
                         const std::vector<bool>& current);
// One flag per option, or nothing for an answer that is not a list of the
// numbers.
std::optional<std::vector<bool>> chosenToggles(std::string_view answer,
                                               const std::vector<bool>& current);
std::string toggleRefusal(std::string_view question, const std::vector<bool>& current);

}  // namespace plain
