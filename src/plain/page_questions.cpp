#include "plain/page_questions.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "plain/plain_text.h"

namespace plain {
namespace {

std::vector<std::string_view> optionLabels(std::span<const console::SelectorOption> options) {
  std::vector<std::string_view> labels;
  for (const console::SelectorOption& option : options) labels.push_back(option.label);
  return labels;
}

std::string withoutColon(std::string text) {
  if (text.ends_with(':')) text.pop_back();
  return text;
}

struct StepAsker {
  Questions& questions;
  forms::Application& application;
  cp437::Encoding encoding;
  const forms::Confirmed& confirmed;
  // The question the next field belongs to when it has no label of its own
  // (a telephone number's exchange), or shares the row of one (a version).
  std::string lastLabel;
  int lastLabelRow = 0;

  std::string line(std::string_view cp437) const { return plainLine(cp437, encoding); }
  void taken() const {
    if (confirmed) confirmed(application);
  }

  // A label of several lines: all but the last are printed, the last asks.
  std::string question(const forms::Label& label) {
    std::string_view rest = label.text;
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      questions.say(line(rest.substr(0, end)));
      rest.remove_prefix(end + 1);
    }
    return line(rest);
  }

  std::string fieldName(const forms::FieldStep& step) {
    std::string name = withoutColon(question(step.label));
    if (name.empty()) {
      name = lastLabel;
    } else if (step.label.row == lastLabelRow) {
      name = lastLabel + ", " + name;
    } else {
      lastLabel = name, lastLabelRow = step.label.row;
    }
    if (step.part.empty()) return name;
    if (name.empty()) {
      std::string part(step.part);
      part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
      return part;
    }
    return name + ", " + std::string(step.part);
  }

  void operator()(const forms::FieldStep& step) {
    const std::string name = fieldName(step);
    std::string& answer = application.*step.answer;
    for (;;) {
      answer = questions.askField(name, step.field, answer);
      if (!step.required || !answer.empty()) return taken();
      questions.remark(name + " cannot be empty.");
    }
  }
  void operator()(const forms::ChoiceStep& step) {
    const std::vector<std::string_view> labels = optionLabels(step.selector->options);
    const std::size_t current = forms::chosenOption(application, step.answer);
    forms::choose(application, step.answer,
                  questions.askChoice(question(step.label), labels, current));
    taken();
  }
  void operator()(const forms::ToggleStep& step) {
    forms::ProtocolFlags& flags = application.*step.answer;
    std::vector<bool> on(flags.size());
    for (std::size_t i = 0; i < on.size(); ++i) on[i] = flags.test(i);
    on = questions.askToggles(question(step.label), optionLabels(step.selector->options), on);
    for (std::size_t i = 0; i < on.size(); ++i) flags.set(i, on[i]);
    taken();
  }
  void operator()(const forms::NetworksStep& step) {
    if (!(application.*step.askedWhen)) return;
    forms::NetworkTexts& names = application.*step.names;
    forms::NetworkTexts& addresses = application.*step.addresses;
    const std::string nameLabel = line(step.nameLabel.text);
    const std::string addressLabel = line(step.addressLabel.text);
    for (int i = 0; i < forms::kNetworkRows; ++i) {
      const std::string row = " " + std::to_string(i + 1);
      names[i] =
          questions.askField(nameLabel + row, forms::networkRow(step.firstName, i), names[i]);
      if (names[i].empty()) {
        // The table ends here: nothing of an earlier answer stays below.
        for (int k = i; k < forms::kNetworkRows; ++k) names[k].clear(), addresses[k].clear();
        return taken();
      }
      taken();
      addresses[i] = questions.askField(addressLabel + row, forms::networkRow(step.firstAddress, i),
                                        addresses[i]);
      taken();
    }
  }
  // Line by line there is nothing to wait for: the texts are printed.
  void operator()(const forms::AnyKeyStep&) const {}
};

}  // namespace

void askPage(Questions& questions, const forms::Page& page, forms::Application& application,
             cp437::Encoding encoding, const forms::Confirmed& confirmed) {
  questions.say("");
  if (!page.heading.empty()) questions.say(plainLine(page.heading, encoding));
  for (const std::string& text : pageLines(page, encoding)) questions.say(text);
  StepAsker asker{questions, application, encoding, confirmed, {}, 0};
  for (const forms::Step& step : page.steps) std::visit(asker, step);
}

void askStep(Questions& questions, const forms::Step& step, forms::Application& application,
             cp437::Encoding encoding, const forms::Confirmed& confirmed) {
  StepAsker asker{questions, application, encoding, confirmed, {}, 0};
  std::visit(asker, step);
}

}  // namespace plain
