/*
 * Turns the answers of an application into text lines and back, both ways led by the question list
 * of the forms. Writing walks that list in order; reading takes the lines in whatever order they
 * come and finds each question by its key. Both sides spell choices and toggles through the same
 * application file texts, so what one writes the other matches. A refused line throws at once, and
 * the answers of the lines before it stay set in the application.
 */
#include "draft/answer_record.h"

#include <variant>

#include "appfile/answer_texts.h"
#include "forms/questions.h"
#include "forms/typing.h"
#include "model/shown_text.h"

namespace draft {
namespace {

constexpr std::string_view kBetween = " = ";
constexpr std::string_view kToggleSeparator = ", ";
// As the application file ends its lines.
constexpr std::string_view kLineEnd = "\r\n";

std::string quoted(std::string_view text) {
  return '"' + cp437::shownText(text, cp437::Source::kCp437) + '"';
}

std::string choiceText(const forms::Application& application, const forms::ChoiceAnswer& answer) {
  // The variant holds a pointer to the member that stores the answer, so its type picks the
  // matching fileText.
  return std::visit(
      [&application](auto member) { return std::string(appfile::fileText(application.*member)); },
      answer);
}

std::string toggleNames(const forms::ProtocolFlags& flags) {
  std::string names;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags.test(i))
      names.append(names.empty() ? "" : kToggleSeparator).append(appfile::kProtocolNames[i]);
  return names;
}

// The answer of the question from the value, or why it cannot be one.
std::string setAnswer(forms::Application& application, const forms::Question& question,
                      std::string_view value) {
  if (question.field) {
    const forms::Untypable check =
        forms::checkTyping(value, question.field->width, question.field->allowed);
    if (!check.typable()) return quoted(value) + " could not have been typed into its field";
    forms::textOf(application, question).assign(value);
    return {};
  }
  if (const auto* choice = std::get_if<forms::ChoiceStep>(question.step)) {
    // Each option is set in turn and spelled out again until the spelling equals the value, so no
    // second table of spellings has to be kept in step.
    for (std::size_t option = 0; option < choice->selector->options.size(); ++option) {
      forms::choose(application, choice->answer, option);
      if (choiceText(application, choice->answer) == value) return {};
    }
    return quoted(value) + " is none of the options";
  }
  if (const auto* toggles = std::get_if<forms::ToggleStep>(question.step)) {
    // Collected apart from the application, so an unknown name leaves the toggles there as they
    // were. An empty value switches all of them off.
    forms::ProtocolFlags flags;
    while (!value.empty()) {
      const std::string_view name = value.substr(0, value.find(kToggleSeparator));
      // The last name has no separator after it; the minimum keeps the cut within the value.
      value.remove_prefix(std::min(value.size(), name.size() + kToggleSeparator.size()));
      std::size_t i = 0;
      while (i < appfile::kProtocolNames.size() && appfile::kProtocolNames[i] != name) ++i;
      if (i == appfile::kProtocolNames.size()) return quoted(name) + " is none of the options";
      flags.set(i);
    }
    application.*toggles->answer = flags;
    return {};
  }
  return "the question takes no answer";
}

}  // namespace

std::string answerRecord(const forms::Application& application) {
  std::string record;
  for (const forms::Question& question : forms::questions()) {
    std::string value;
    if (question.field) {
      value = forms::textOf(application, question);
    } else if (const auto* choice = std::get_if<forms::ChoiceStep>(question.step)) {
      value = choiceText(application, choice->answer);
    } else if (const auto* toggles = std::get_if<forms::ToggleStep>(question.step)) {
      value = toggleNames(application.*toggles->answer);
    } else {
      continue;  // a key to press holds no answer
    }
    record.append(question.key).append(kBetween).append(value).append(kLineEnd);
  }
  return record;
}

void readAnswerRecord(std::string_view record, forms::Application& application, int firstLine) {
  for (int number = firstLine; !record.empty(); ++number) {
    const auto refuse = [number](const std::string& why) {
      throw RecordRefused("line " + std::to_string(number) + ": " + why);
    };
    // An answer containing CR LF would be split here into two lines.
    const std::size_t end = record.find(kLineEnd);
    if (end == std::string_view::npos) refuse("the line does not end in CR LF");
    const std::string_view line = record.substr(0, end);
    record.remove_prefix(end + kLineEnd.size());
    // The first separator ends the key, so an answer may hold " = " itself but a key may not.
    // "software.version =  v1" gives the key "software.version" and the answer " v1", its leading
    // space kept.
    const std::size_t between = line.find(kBetween);
    if (between == std::string_view::npos) refuse("expected a key, \" = \" and the answer");
    const std::string_view key = line.substr(0, between);
    const auto position = forms::positionOf(key);
    // The end position is refused too, as the position found indexes the question list below.
    if (!position || *position == forms::endPosition())
      refuse("no question has the key " + quoted(key));
    if (std::string why = setAnswer(application, forms::questions()[*position],
                                    line.substr(between + kBetween.size()));
        !why.empty())
      refuse(why);
  }
}

}  // namespace draft
