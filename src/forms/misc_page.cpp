/*
 * Declares the page that asks how much help is wanted and whether to become a hub, then waits for
 * a key. The option tables feed two selectors, and the steps tie each selector to its question and
 * its member of the record.
 */
#include "forms/choices.h"
#include "forms/pages.h"

namespace forms {
namespace {

// clang-format off
constexpr Text kMiscTexts[] = {
    {19, 1, "By  completion  of this application  you agree to have read,  understand  and"},
    {20, 1, "abide  by all of the network policies and bylaws.  Failure to comply with any"},
    {21, 1, "of them will result in your removal from the network."},
    {23, 1, kBar, kRule, 80},
};

// The order is part of the answer: choose() casts an option's index to the member's enumeration.
constexpr widgets::SelectorOption kHelpOptions[] = {
    {{11, 21}, {11, 24}, "None, all ready to go"},
    {{12, 21}, {12, 24}, "A little (just a couple of questions)"},
    {{13, 21}, {13, 24}, "New to this and totally confused"},
};

// Yes must stay first, since choose() stores true for index 0 and false for any other.
constexpr widgets::SelectorOption kHubOptions[] = {
    {{17, 32}, {17, 35}, "Yes"},
    {{17, 40}, {17, 43}, "No"},
};
// clang-format on

}  // namespace

// Defined ahead of the steps, which take their addresses.
const widgets::ChoiceSelector helpChoice{widgets::Orientation::kVertical, kHelpOptions};
const widgets::ChoiceSelector hubChoice{widgets::Orientation::kHorizontal, kHubOptions};

namespace {

// clang-format off
constexpr Step kMiscSteps[] = {
    ChoiceStep{"help_level", &helpChoice, &Application::helpLevel,
               {9, 1, "How much help do you need to set up your system for Kelto?"},
               FirstCell::kEmpty, "How much help"},
    ChoiceStep{"become_hub", &hubChoice, &Application::becomeHub,
               {15, 1, "HUB  systems play  an  important  part  of distributing  mail  throughout the\n"
                       "network.   If  we do  not  already have  a HUB in your  area,  would you like\n"
                       "to be the HUB for your area?"},
               FirstCell::kEmpty, "Become a Hub"},
    AnyKeyStep{"miscellaneous.continue", {24, 1, "Press any key to continue..."}},
};
// clang-format on

}  // namespace

// The page holds spans, not copies, so both tables need static storage.
const Page miscPage{"Miscellaneous", 24, kMiscTexts, kMiscSteps};

}  // namespace forms
