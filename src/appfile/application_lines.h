// The application file line by line, as one table that both its writer and
// its reader follow, so that what is read back is what was written.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "forms/application.h"
#include "forms/page.h"

namespace appfile {

// A line that is always the same text.
struct FixedLine {
  std::string_view text;
};

// The label, then the date and time the file was filled out.
struct DateLine {
  std::string_view label;
};

// One answer of a line and the text that follows it there.
struct AnswerPart {
  std::string forms::Application::*answer = nullptr;
  std::string_view after{};
};

// The label, then up to three answers with the texts between them.
struct AnswerLine {
  std::string_view label;
  std::array<AnswerPart, 3> parts;
};

// The label, then the file's word for a closed answer.
struct ChoiceLine {
  std::string_view label;
  forms::ChoiceAnswer answer;
};

// " - " and a protocol's name for each protocol switched on, in order.
struct ProtocolLines {};

// Every row of the table of other networks, when asked: the name, the
// separator, the address.
struct NetworkLines {
  bool forms::Application::*askedWhen = nullptr;
};

using FileLine =
    std::variant<FixedLine, DateLine, AnswerLine, ChoiceLine, ProtocolLines, NetworkLines>;

// The lines of the file, first to last.
std::span<const FileLine> applicationLines();

// The words a closed answer may be written as, in the order of its options.
std::span<const std::string_view> choiceTexts(const forms::ChoiceAnswer& answer);

// What stands between a network's name and its address on row i.
constexpr std::string_view networkSeparator(std::size_t i) {
  return i == 0 ? " at address: " : " at Address: ";
}

}  // namespace appfile
