/*
 * Describes the second BBS page as constant tables, from the ruled frame of the network table to
 * the steps that fill the record. Two closed questions come first, then one step that stands for
 * the whole table of networks. That step also names the member holding the answer before it, which
 * ties the table to that answer.
 */
#include "forms/char_sets.h"
#include "forms/choices.h"
#include "forms/pages.h"

namespace forms {
namespace {

// clang-format off
constexpr Text kBbs2Texts[] = {
    {13, 13, "┌"_cp437}, {13, 28, "┐"_cp437},
    {13, 52, "┌"_cp437}, {13, 67, "┐"_cp437},
    {14, 1, kBar, kPlain, 12}, {14, 13, "┴"_cp437}, {14, 14, kBar, kPlain, 14},
    {14, 28, "┴"_cp437}, {14, 29, kBar, kPlain, 11}, {14, 40, "┬"_cp437},
    {14, 41, kBar, kPlain, 11}, {14, 52, "┴"_cp437}, {14, 53, kBar, kPlain, 14},
    {14, 67, "┴"_cp437}, {14, 68, kBar, kPlain, 13},
    {20, 1, kBar, kPlain, 25}, keysLegend({20, 27, "Leave a blank line when done", kBright}),
    {20, 56, kBar, kPlain, 25},
    {22, 1, kBar, kRule, 80},
};

// In the order of NotifyBy, whose first value, kNetmail, is what a fresh record holds.
constexpr widgets::SelectorOption kNotifyOptions[] = {
    {{9, 50}, {9, 53}, "Netmail"},
    {{9, 63}, {9, 66}, "Voice Call"},
};

// "Yes" comes first, matching the true that otherNetworks starts with.
constexpr widgets::SelectorOption kOtherNetworksOptions[] = {
    {{11, 52}, {11, 55}, "Yes"},
    {{11, 62}, {11, 65}, "No"},
};
// clang-format on

}  // namespace

const widgets::ChoiceSelector notifyChoice{widgets::Orientation::kHorizontal, kNotifyOptions};
const widgets::ChoiceSelector otherNetworksChoice{widgets::Orientation::kHorizontal,
                                                  kOtherNetworksOptions};

namespace {

// The network step gives the fields of row 15 alone: the name at columns 1 to 39, the divider at
// 40 under the "┬" of row 14, the address at 41 to 79. With kNetworkRows at 5 the rows end at 19,
// just above the bar of row 20.
constexpr Step kBbs2Steps[] = {
    ChoiceStep{"notify_by",
               &notifyChoice,
               &Application::notifyBy,
               {9, 1, "How should we notify you of your node Address?"}},
    ChoiceStep{"other_networks",
               &otherNetworksChoice,
               &Application::otherNetworks,
               {11, 1, "Are you a member of any other Echomail Networks?"}},
    NetworksStep{"network",
                 &Application::otherNetworks,
                 &Application::networkNames,
                 &Application::networkAddresses,
                 textField(15, 1, 39, NAME_CHARS),
                 textField(15, 41, 39, NUMBER_CHARS),
                 {13, 15, "Network Name", kBright},
                 {13, 54, "Your Address", kBright},
                 {15, 40, "│"_cp437}},
};

}  // namespace

const Page bbsPage2{"BBS Information [2/2]", 24, kBbs2Texts, kBbs2Steps};

}  // namespace forms
