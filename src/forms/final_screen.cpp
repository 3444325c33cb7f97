/*
 * Draws the closing screen and stores the file tag typed on it. finalLayout combines fixed texts
 * with the contact details, which it centres by their length, and FinalScreen draws the result
 * before it edits the tag. The layout's views refer to constants that last as long as the program,
 * so it can be kept between calls.
 */
#include <string>
#include <string_view>
#include <vector>

#include "forms/char_sets.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace forms {
namespace {

// How the network's headquarters board is reached. Fictional: a 555 number
// and places that exist nowhere.
struct HqContact {
  std::string_view telephone;
  std::string_view cityAndProvince;
  std::string_view countryPieces[3];
  std::string_view speeds;
  std::string_view designation;
  std::string_view nodeAddress;
  std::string_view otherNetworkAddress;
};

constexpr HqContact HQ_CONTACT = {
    "(555) 555-0142",
    "Dunmere, Westholm",
    {"VE", "LO", "RN"},
    "300 - 16,800 bps",
    "Kelto International Headquarters",
    "Kelto 99:1/0",
    "VexNet 42:600/1",
};

constexpr Colour kCountryColours[] = {kHeading, kBright, kHeading};

// Columns count from 1, hence the last term. On 80 columns the 14 characters of the telephone
// number start at (80 - 14) / 2 + 1 = 34.
int centredColumn(std::string_view text) {
  return (console::kColumns - static_cast<int>(text.size())) / 2 + 1;
}

std::vector<Text> finalLayout() {
  std::vector<Text> texts = {
      {9, 1, "Thank you for applying to Kelto. Please upload your application, which is called"},
      {10, 1, "KE-     .APP to the following BBS:"},
      {12, 37, "Dovaren", kBright},
      {20, 1, kBar, kRule, 80},
  };
  const std::string_view centred[] = {HQ_CONTACT.telephone, HQ_CONTACT.speeds,
                                      HQ_CONTACT.designation, HQ_CONTACT.nodeAddress,
                                      HQ_CONTACT.otherNetworkAddress};
  // Paired by index with the texts above; row 14 is left out for the location.
  const int centredRows[] = {13, 15, 16, 17, 18};
  for (int i = 0; i < 5; ++i)
    texts.push_back({centredRows[i], centredColumn(centred[i]), centred[i]});

  // The location: the city and province centred by themselves, the country
  // after them in bracketed colour pieces.
  int column = centredColumn(HQ_CONTACT.cityAndProvince);
  // Each call starts where the last one ended, so the order of the calls is the order on the
  // screen. On 80 columns the 17 characters of the city and province start at 32, " (" at 49 and
  // the country at 51.
  const auto place = [&](std::string_view text, Colour colour) {
    texts.push_back({14, column, text, colour});
    column += static_cast<int>(text.size());
  };
  place(HQ_CONTACT.cityAndProvince, kPlain);
  place(" (", kPlain);
  for (int i = 0; i < 3; ++i) place(HQ_CONTACT.countryPieces[i], kCountryColours[i]);
  place(")", kPlain);
  return texts;
}

// Five cells from column 4 fill the gap between "KE-" and ".APP" on row 10.
constexpr console::FieldSpec kTagField = {10,        4,        5,        kDot[0],   kPlain.fg,
                                          kPlain.bg, kFill.fg, kFill.bg, TAG_CHARS, "\r"};

}  // namespace

void FinalScreen(console::Console& console, Application& application) {
  static const std::vector<Text> layout = finalLayout();
  drawFormScreen(console, "Final Note", 21, layout);
  // The field is edited at least once and again while the tag is empty.
  do {
    application.fileTag = console::editField(console, kTagField);
  } while (application.fileTag.empty());
}

}  // namespace forms
