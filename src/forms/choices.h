// The seven closed questions of the forms, in the order a run asks them;
// each is defined with its options beside the page it belongs to.
#pragma once

#include "widgets/selectors.h"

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

}  // namespace forms
