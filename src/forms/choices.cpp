/*
 * Keeps the options of the choices and toggles with their screen positions, builds the selectors
 * over them, and turns a selector into the texts that draw it. Both kinds of selector go through
 * one template, which appends to the layout it is given. A choice's option has a second text
 * beside its label, such as "ALL READY", which is not drawn here.
 */
#include "forms/choices.h"

namespace forms {
namespace {

using console::ChoiceOption;
using console::Orientation;
using console::ToggleOption;

// clang-format off
constexpr ChoiceOption kCrashmailOptions[] = {
    {{17, 22}, {17, 25}, "Yes", "Y"},
    {{17, 30}, {17, 33}, "No", "N"},
};
// clang-format on

// clang-format off
constexpr ChoiceOption kSpeedOptions[] = {
    {{19, 22}, {19, 25}, "1200", "1200"},
    {{19, 32}, {19, 35}, "2400", "2400"},
    {{19, 42}, {19, 45}, "9600", "9600"},
    {{19, 52}, {19, 55}, "14,400", "14,400"},
    {{19, 64}, {19, 67}, "16,800", "16,800"},
};
// clang-format on

// clang-format off
constexpr ToggleOption kProtocolOptions[] = {
    {{20, 22}, {20, 25}, "v32"},
    {{20, 31}, {20, 34}, "v32bis"},
    {{20, 43}, {20, 46}, "v42"},
    {{20, 52}, {20, 55}, "v42bis"},
    {{20, 64}, {20, 67}, "MNP"},
    {{20, 73}, {20, 77}, "PEP"},
};
// clang-format on

// clang-format off
constexpr ChoiceOption kNotifyOptions[] = {
    {{9, 50}, {9, 53}, "Netmail", "NETMAIL"},
    {{9, 63}, {9, 66}, "Voice Call", "VOICE CALL"},
};
// clang-format on

// clang-format off
constexpr ChoiceOption kOtherNetworksOptions[] = {
    {{11, 52}, {11, 55}, "Yes", "Y"},
    {{11, 62}, {11, 65}, "No", "N"},
};
// clang-format on

// clang-format off
constexpr ChoiceOption kHelpOptions[] = {
    {{11, 21}, {11, 24}, "None, all ready to go", "ALL READY"},
    {{12, 21}, {12, 24}, "A little (just a couple of questions)", "FEW QUESTIONS"},
    {{13, 21}, {13, 24}, "New to this and totally confused", "I'M NEW"},
};
// clang-format on

// clang-format off
constexpr ChoiceOption kHubOptions[] = {
    {{17, 32}, {17, 35}, "Yes", "Y"},
    {{17, 40}, {17, 43}, "No", "N"},
};
// clang-format on

template <class Option>
void addOptionTexts(std::vector<Text>& layout, std::span<const Option> options, FirstCell first) {
  // Each option adds four texts: for the cell at row 17, column 22, "<" goes to 21, the dot or
  // marker to 22, ">" to 23, and "Yes" to its own place at 25.
  for (const Option& option : options) {
    // Compares addresses, so the loop must go by reference: a copy would never be the front
    // element. An empty span never gets here, which keeps front() valid.
    const bool marked = first == FirstCell::kMarked && &option == &options.front();
    const auto [row, column] = option.cell;
    layout.push_back({row, column - 1, "<", kBright});
    layout.push_back({row, column, marked ? kMarker : kDot, marked ? kAnswer : kFill});
    layout.push_back({row, column + 1, ">", kBright});
    layout.push_back({option.labelAt.row, option.labelAt.column, option.label});
  }
}

}  // namespace

// A selector holds a span over its table and not a copy, so the tables must live as long as the
// selectors do.
const console::ChoiceSelector crashmailChoice{Orientation::kHorizontal, kCrashmailOptions};
const console::ChoiceSelector speedChoice{Orientation::kHorizontal, kSpeedOptions};
const console::ToggleSelector protocolToggles{kProtocolOptions};
const console::ChoiceSelector notifyChoice{Orientation::kHorizontal, kNotifyOptions};
const console::ChoiceSelector otherNetworksChoice{Orientation::kHorizontal, kOtherNetworksOptions};
// The one vertical choice: its options stand below one another on rows 11 to 13, those of the
// others side by side on one row.
const console::ChoiceSelector helpChoice{Orientation::kVertical, kHelpOptions};
const console::ChoiceSelector hubChoice{Orientation::kHorizontal, kHubOptions};

void addOptions(std::vector<Text>& layout, const console::ChoiceSelector& selector,
                FirstCell first) {
  // The template takes its option type from the selector's span, which is why two overloads can
  // share it.
  addOptionTexts(layout, selector.options, first);
}

void addOptions(std::vector<Text>& layout, const console::ToggleSelector& selector,
                FirstCell first) {
  // With kMarked this shows v32 as on, although a fresh application has no protocol set; the
  // caller's argument decides.
  addOptionTexts(layout, selector.options, first);
}

}  // namespace forms
