// The seven closed questions of the forms, in the order a run asks them, and
// how their host screens draw the options before a selector starts.
#pragma once

#include <vector>

#include "console/selectors.h"
#include "forms/layout.h"

namespace forms {

// BBS Information, page 1
extern const console::ChoiceSelector crashmailChoice;
extern const console::ChoiceSelector speedChoice;
extern const console::ToggleSelector protocolToggles;
// BBS Information, page 2
extern const console::ChoiceSelector notifyChoice;
extern const console::ChoiceSelector otherNetworksChoice;
// Miscellaneous
extern const console::ChoiceSelector helpChoice;
extern const console::ChoiceSelector hubChoice;

// Whether the screen shows the first option marked before its selector
// starts, or every cell empty.
enum class FirstCell { kMarked, kEmpty };

// Adds the options of a selector to a screen's layout: each cell between
// "<" and ">" in bright white, and its label in light grey.
void addOptions(std::vector<Text>& layout, const console::ChoiceSelector& selector,
                FirstCell first);
void addOptions(std::vector<Text>& layout, const console::ToggleSelector& selector,
                FirstCell first);

}  // namespace forms
