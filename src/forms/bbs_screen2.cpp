#include <iterator>
#include <vector>

#include "forms/char_sets.h"
#include "forms/choices.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace forms {
namespace {

constexpr int kFirstNetworkRow = 15;

// The options of the two questions are added from their own tables.
constexpr Text kBbs2Texts[] = {
    {9, 1, "How should we notify you of your node Address?"},
    {11, 1, "Are you a member of any other Echomail Networks?"},
    {13, 13, "┌"_cp437}, {13, 15, "Network Name", kBright}, {13, 28, "┐"_cp437},
    {13, 52, "┌"_cp437}, {13, 54, "Your Address", kBright}, {13, 67, "┐"_cp437},
    {14, 1, kBar, kPlain, 12}, {14, 13, "┴"_cp437}, {14, 14, kBar, kPlain, 14},
    {14, 28, "┴"_cp437}, {14, 29, kBar, kPlain, 11}, {14, 40, "┬"_cp437},
    {14, 41, kBar, kPlain, 11}, {14, 52, "┴"_cp437}, {14, 53, kBar, kPlain, 14},
    {14, 67, "┴"_cp437}, {14, 68, kBar, kPlain, 13},
    {15, 1, kDot, kFill, 39}, {15, 40, "│"_cp437}, {15, 41, kDot, kFill, 39},
    {16, 1, kDot, kFill, 39}, {16, 40, "│"_cp437}, {16, 41, kDot, kFill, 39},
    {17, 1, kDot, kFill, 39}, {17, 40, "│"_cp437}, {17, 41, kDot, kFill, 39},
    {18, 1, kDot, kFill, 39}, {18, 40, "│"_cp437}, {18, 41, kDot, kFill, 39},
    {19, 1, kDot, kFill, 39}, {19, 40, "│"_cp437}, {19, 41, kDot, kFill, 39},
    {20, 1, kBar, kPlain, 25}, {20, 27, "Leave a blank line when done", kBright},
    {20, 56, kBar, kPlain, 25},
    {22, 1, kBar, kRule, 80},
};

std::vector<Text> bbs2Layout() {
  std::vector<Text> layout(std::begin(kBbs2Texts), std::end(kBbs2Texts));
  addOptions(layout, notifyChoice, FirstCell::kMarked);
  addOptions(layout, otherNetworksChoice, FirstCell::kMarked);
  return layout;
}

// The table of other networks, row by row until a name is left empty.
void editNetworks(console::Console& console, Application& application) {
  for (int i = 0; i < kNetworkRows; ++i) {
    const int row = kFirstNetworkRow + i;
    application.networkNames[i] = console::editField(console, textField(row, 1, 39, NAME_CHARS));
    if (application.networkNames[i].empty()) return;
    application.networkAddresses[i] = console::editField(console, textField(row, 41, 39, NUMBER_CHARS));
  }
}

}  // namespace

void BbsScreen2(console::Console& console, Application& application) {
  static const std::vector<Text> layout = bbs2Layout();
  drawFormScreen(console, "BBS Information [2/2]", 24, layout);
  console.setColor(kPlain.fg, kPlain.bg);
  application.notifyBy = notifyChoice.run(console);
  application.otherNetworks = otherNetworksChoice.run(console);
  if (application.otherNetworks == "Y") editNetworks(console, application);
}

}  // namespace forms
