#include "screens/page_drawing.h"

#include <optional>
#include <vector>

#include "screens/form_screen.h"

namespace screens {
namespace {

using forms::AnyKeyStep;
using forms::Application;
using forms::ChoiceStep;
using forms::FieldStep;
using forms::FirstCell;
using forms::Frame;
using forms::kBright;
using forms::kDot;
using forms::kMarker;
using forms::kNetworkRows;
using forms::kPlain;
using forms::Label;
using forms::NetworksStep;
using forms::ProtocolFlags;
using forms::Text;
using forms::ToggleStep;
using model::Colour;
using widgets::FieldSpec;
using widgets::SelectorOption;

void addLabel(std::vector<Text>& layout, Label label) {
  for (std::string_view rest = label.text; !rest.empty(); ++label.row) {
    const std::size_t end = rest.find('\n');
    layout.push_back({label.row, label.column, rest.substr(0, end), label.colour});
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

// A field on the given row: its answer, then the fill glyphs after it.
void addField(std::vector<Text>& layout, const FieldSpec& field, int row, std::string_view answer,
              Frame frame) {
  const int typed = static_cast<int>(answer.size());
  if (typed > 0) {
    const Colour text{static_cast<std::uint8_t>(field.textFg),
                      static_cast<std::uint8_t>(field.textBg)};
    layout.push_back(field.secret ? Text{row, field.column, "*", text, typed}
                                  : Text{row, field.column, answer, text});
  }
  const Colour fill{static_cast<std::uint8_t>(field.fillFg),
                    static_cast<std::uint8_t>(field.fillBg)};
  if (typed < field.width)
    layout.push_back({row, field.column + typed, {&field.fillGlyph, 1}, fill, field.width - typed});
  if (frame == Frame::kNone) return;
  layout.push_back({row, field.column - 1, "<", kBright});
  layout.push_back({row, field.column + field.width, ">", kBright});
}

// Each option's cell between "<" and ">", with the marker on the one given,
// and its label.
template <class LabelColour>
void addOptions(std::vector<Text>& layout, std::span<const SelectorOption> options,
                std::optional<std::size_t> marked, LabelColour labelColour) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    const auto [row, column] = options[i].cell;
    const bool marker = marked == i;
    layout.push_back({row, column - 1, "<", kBright});
    layout.push_back({row, column, marker ? kMarker : kDot,
                      marker ? kSelectorColours.marker : kSelectorColours.emptyCell});
    layout.push_back({row, column + 1, ">", kBright});
    layout.push_back(
        {options[i].labelAt.row, options[i].labelAt.column, options[i].label, labelColour(i)});
  }
}

std::optional<std::size_t> markedCell(FirstCell cells, std::size_t option) {
  return cells == FirstCell::kMarked ? std::optional(option) : std::nullopt;
}

// How each kind of step stands on its page, drawn from the record.
struct StepLayout {
  std::vector<Text>& layout;
  const Application& application;

  void operator()(const FieldStep& step) const {
    addLabel(layout, step.label);
    addField(layout, step.field, step.field.row, application.*step.answer, step.frame);
  }
  void operator()(const ChoiceStep& step) const {
    addLabel(layout, step.label);
    addOptions(layout, step.selector->options,
               markedCell(step.cells, forms::chosenOption(application, step.answer)),
               [](std::size_t) { return kPlain; });
  }
  void operator()(const ToggleStep& step) const {
    addLabel(layout, step.label);
    if (!step.keys.text.empty()) layout.push_back(step.keys);
    const ProtocolFlags& flags = application.*step.answer;
    addOptions(layout, step.selector->options, 0, [&flags](std::size_t i) {
      return flags.test(i) ? kSelectorColours.labelOn : kSelectorColours.labelOff;
    });
  }
  void operator()(const NetworksStep& step) const {
    addLabel(layout, step.nameLabel);
    addLabel(layout, step.addressLabel);
    for (int i = 0; i < kNetworkRows; ++i) {
      const int row = step.firstName.row + i;
      addField(layout, step.firstName, row, (application.*step.names)[i], Frame::kNone);
      layout.push_back({row, step.divider.column, step.divider.text, step.divider.colour});
      addField(layout, step.firstAddress, row, (application.*step.addresses)[i], Frame::kNone);
    }
  }
  void operator()(const AnyKeyStep&) const {}
};

}  // namespace

void drawPage(model::Console& console, const forms::Page& page, const Application& application) {
  std::vector<Text> layout(page.texts.begin(), page.texts.end());
  for (const forms::Step& step : page.steps) std::visit(StepLayout{layout, application}, step);
  drawFormScreen(console, page.heading, page.lastRow, layout);
}

}  // namespace screens
