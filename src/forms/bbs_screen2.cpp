/*
 * Draws the second BBS screen, asks its two closed questions and ends with the table of other
 * networks, storing the answers in the caller's record. The position of each table row is computed
 * from its index by the same helpers for drawing and for editing, so the dots on the screen and
 * the cells being typed into stay together.
 */
#include <iterator>
#include <vector>

#include "forms/char_sets.h"
#include "forms/choices.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace forms {
namespace {

// Rows run from 15 to 15 + kNetworkRows - 1, which is 19; a sixth would land on the bar drawn at
// row 20, so raising the count means moving the texts below.
constexpr int kFirstNetworkRow = 15;

// The options of the two questions are added from their own tables, the
// rows of the network table from its fields.
// clang-format off
constexpr Text kBbs2Texts[] = {
    {9, 1, "How should we notify you of your node Address?"},
    {11, 1, "Are you a member of any other Echomail Networks?"},
    {13, 13, "┌"_cp437}, {13, 15, "Network Name", kBright}, {13, 28, "┐"_cp437},
    {13, 52, "┌"_cp437}, {13, 54, "Your Address", kBright}, {13, 67, "┐"_cp437},
    {14, 1, kBar, kPlain, 12}, {14, 13, "┴"_cp437}, {14, 14, kBar, kPlain, 14},
    {14, 28, "┴"_cp437}, {14, 29, kBar, kPlain, 11}, {14, 40, "┬"_cp437},
    {14, 41, kBar, kPlain, 11}, {14, 52, "┴"_cp437}, {14, 53, kBar, kPlain, 14},
    {14, 67, "┴"_cp437}, {14, 68, kBar, kPlain, 13},
    {20, 1, kBar, kPlain, 25}, {20, 27, "Leave a blank line when done", kBright},
    {20, 56, kBar, kPlain, 25},
    {22, 1, kBar, kRule, 80},
};
// clang-format on

constexpr console::FieldSpec networkNameField(int i) {
  return textField(kFirstNetworkRow + i, 1, 39, NAME_CHARS);
}
// NUMBER_CHARS holds ":", "/" and "." besides the digits, so an address such as "1:234/5" can be
// typed.
constexpr console::FieldSpec networkAddressField(int i) {
  return textField(kFirstNetworkRow + i, 41, 39, NUMBER_CHARS);
}

std::vector<Text> bbs2Layout() {
  std::vector<Text> layout(std::begin(kBbs2Texts), std::end(kBbs2Texts));
  for (int i = 0; i < kNetworkRows; ++i) {
    const int row = kFirstNetworkRow + i;
    // One text repeated over the width of the field: 39 dots from column 1, then the divider at 40
    // and 39 more from 41.
    layout.push_back({row, networkNameField(i).column, kDot, kFill, networkNameField(i).width});
    layout.push_back({row, 40, "│"_cp437});
    layout.push_back(
        {row, networkAddressField(i).column, kDot, kFill, networkAddressField(i).width});
  }
  addOptions(layout, notifyChoice, FirstCell::kMarked);
  addOptions(layout, otherNetworksChoice, FirstCell::kMarked);
  return layout;
}

// The table of other networks, row by row until a name is left empty.
void editNetworks(console::Console& console, Application& application) {
  // An empty name is stored before it ends the table, and its address and the rows below keep what
  // the record held. With one network entered, row 0 has both texts and row 1 an empty name. An
  // empty address does not end the table, and after five names no blank line is needed.
  for (int i = 0; i < kNetworkRows; ++i) {
    application.networkNames[i] = console::editField(console, networkNameField(i));
    if (application.networkNames[i].empty()) return;
    application.networkAddresses[i] = console::editField(console, networkAddressField(i));
  }
}

}  // namespace

void BbsScreen2(console::Console& console, Application& application) {
  static const std::vector<Text> layout = bbs2Layout();
  drawFormScreen(console, "BBS Information [2/2]", 24, layout);
  console.setColor(kPlain.fg, kPlain.bg);
  application.notifyBy = notifyChoice.run(console);
  // Asked before the table, since this answer decides whether the table is edited.
  application.otherNetworks = otherNetworksChoice.run(console);
  if (application.otherNetworks == "Y") editNetworks(console, application);
}

}  // namespace forms
