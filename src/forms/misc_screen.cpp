/*
 * Draws the screen of the help and hub questions, runs the two selectors in that order and waits
 * for a key. The selectors supply both the option texts of the layout and the answers stored in
 * the record.
 */
#include <iterator>
#include <vector>

#include "forms/choices.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace forms {
namespace {

// The options of the two questions are added from their own tables.
// clang-format off
constexpr Text kMiscTexts[] = {
    {9, 1, "How much help do you need to set up your system for Kelto?"},
    {15, 1, "HUB  systems play  an  important  part  of distributing  mail  throughout the"},
    {16, 1, "network.   If  we do  not  already have  a HUB in your  area,  would you like"},
    {17, 1, "to be the HUB for your area?"},
    {19, 1, "By  completion  of this application  you agree to have read,  understand  and"},
    {20, 1, "abide  by all of the network policies and bylaws.  Failure to comply with any"},
    {21, 1, "of them will result in your removal from the network."},
    {23, 1, kBar, kRule, 80},
};
// clang-format on

std::vector<Text> miscLayout() {
  // Copied into a vector because the options are added to the constant texts.
  std::vector<Text> layout(std::begin(kMiscTexts), std::end(kMiscTexts));
  addOptions(layout, helpChoice, FirstCell::kEmpty);
  addOptions(layout, hubChoice, FirstCell::kEmpty);
  return layout;
}

}  // namespace

void MiscScreen(console::Console& console, Application& application) {
  // Built on the first call and reused, as nothing in it depends on the application.
  static const std::vector<Text> layout = miscLayout();
  drawFormScreen(console, "Miscellaneous", 24, layout);
  console.setColor(kPlain.fg, kPlain.bg);
  application.helpLevel = helpChoice.run(console);
  application.becomeHub = hubChoice.run(console);
  console.moveCursor(24, 1);
  // Set again so that the prompt's colour does not depend on what the selectors left.
  console.setColor(kPlain.fg, kPlain.bg);
  console.writeText("Press any key to continue...");
  // The key only ends the wait; its value is dropped.
  console.readKey();
}

}  // namespace forms
