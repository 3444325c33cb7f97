// The seven closed questions of the forms, in the order a run asks them;
// each is defined with its options beside the page it belongs to.
#pragma once

#include "widgets/selectors.h"

namespace forms {

// BBS Information, page 1
extern const widgets::ChoiceSelector crashmailChoice;
extern const widgets::ChoiceSelector speedChoice;
extern const widgets::ToggleSelector protocolToggles;
// BBS Information, page 2
extern const widgets::ChoiceSelector notifyChoice;
extern const widgets::ChoiceSelector otherNetworksChoice;
// Miscellaneous
extern const widgets::ChoiceSelector helpChoice;
extern const widgets::ChoiceSelector hubChoice;

}  // namespace forms
