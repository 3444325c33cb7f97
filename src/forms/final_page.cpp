#include <array>
#include <string_view>

#include "forms/char_sets.h"
#include "forms/pages.h"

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

constexpr int centredColumn(std::string_view text) {
  return (model::kColumns - static_cast<int>(text.size())) / 2 + 1;
}

constexpr auto finalTexts() {
  // The tag's field stands in the gap of the file name on row 10.
  std::array<Text, 16> texts = {{
      {9, 1, "Thank you for applying to Kelto. Please upload your application, which is called"},
      {10, 1, "KE-"},
      {10, 9, ".APP to the following BBS:"},
      {12, 37, "Dovaren", kBright},
      {20, 1, kBar, kRule, 80},
  }};
  std::size_t next = 5;
  const std::string_view centred[] = {HQ_CONTACT.telephone, HQ_CONTACT.speeds,
                                      HQ_CONTACT.designation, HQ_CONTACT.nodeAddress,
                                      HQ_CONTACT.otherNetworkAddress};
  const int centredRows[] = {13, 15, 16, 17, 18};
  for (int i = 0; i < 5; ++i)
    texts[next++] = {centredRows[i], centredColumn(centred[i]), centred[i]};

  // The location: the city and province centred by themselves, the country
  // after them in bracketed colour pieces.
  int column = centredColumn(HQ_CONTACT.cityAndProvince);
  const auto place = [&](std::string_view text, Colour colour) {
    texts[next++] = {14, column, text, colour};
    column += static_cast<int>(text.size());
  };
  place(HQ_CONTACT.cityAndProvince, kPlain);
  place(" (", kPlain);
  for (int i = 0; i < 3; ++i) place(HQ_CONTACT.countryPieces[i], kCountryColours[i]);
  place(")", kPlain);
  return texts;
}

constexpr auto kFinalTexts = finalTexts();

// The tag is typed in light grey.
constexpr widgets::FieldSpec kTagField = {10,        4,        5,        kDot[0],   kPlain.fg,
                                          kPlain.bg, kFill.fg, kFill.bg, TAG_CHARS, "\r"};

constexpr Step kFinalSteps[] = {
    FieldStep{"tag", &Application::fileTag, kTagField, {}, "tag", Frame::kNone, true},
};

}  // namespace

const Page finalPage{"Final Note", 21, kFinalTexts, kFinalSteps};

}  // namespace forms
