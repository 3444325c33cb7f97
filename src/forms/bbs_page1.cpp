/*
 * Describes the first BBS page wholly as constant tables: the fixed texts, the options of the
 * closed questions and the steps in their order, gathered at the end in one page object. No
 * question is run here. A step names the member of the record that takes its answer, and a closed
 * question also points to its selector. Positions are rows and columns of the screen, so a field
 * that moves needs its prompt and the punctuation around it moved too.
 */
#include "forms/char_sets.h"
#include "forms/choices.h"
#include "forms/pages.h"

namespace forms {
namespace {

// clang-format off
constexpr Text kBbs1Texts[] = {
    {10, 21, "(", kBright}, {10, 25, ")", kBright}, {10, 29, "-", kBright},
    {15, 21, "<", kBright}, {15, 24, "/", kBright}, {15, 27, "/", kBright}, {15, 30, ">", kBright},
    {21, 21, "└"_cp437}, {21, 22, kBar, kPlain, 17},
    {21, 62, kBar, kPlain, 17}, {21, 79, "┘"_cp437},
    {23, 1, kBar, kRule, 80},
};

// "Yes" stands first because a fresh record, which holds the first option of each choice, has
// crashmail true.
constexpr widgets::SelectorOption kCrashmailOptions[] = {
    {{17, 22}, {17, 25}, "Yes"},
    {{17, 30}, {17, 33}, "No"},
};

// In the order of ModemSpeed: "14,400" is the fourth option as k14400 is the fourth value.
// Reordering one without the other would break that match.
constexpr widgets::SelectorOption kSpeedOptions[] = {
    {{19, 22}, {19, 25}, "1200"},
    {{19, 32}, {19, 35}, "2400"},
    {{19, 42}, {19, 45}, "9600"},
    {{19, 52}, {19, 55}, "14,400"},
    {{19, 64}, {19, 67}, "16,800"},
};

// In the order of protocol::Index: "v42bis", at position 3, goes with kV42bis. Another option
// would need a new index and a larger kProtocolCount.
constexpr widgets::SelectorOption kProtocolOptions[] = {
    {{20, 22}, {20, 25}, "v32"},
    {{20, 31}, {20, 34}, "v32bis"},
    {{20, 43}, {20, 46}, "v42"},
    {{20, 52}, {20, 55}, "v42bis"},
    {{20, 64}, {20, 67}, "MNP"},
    {{20, 73}, {20, 77}, "PEP"},
};
// clang-format on

// A date part shows the letter of what it holds in every empty cell.
constexpr widgets::FieldSpec datePart(int column, char letter) {
  // With 'M' at column 22, 'D' at 25 and 'Y' at 28, the empty date reads <MM/DD/YY>, from the "<"
  // at 21 to the ">" at 30.
  widgets::FieldSpec field = textField(15, column, 2, NUMBER_CHARS);
  field.fillGlyph = letter;
  return field;
}

}  // namespace

// The extern declarations in forms/choices.h give these constants external linkage; without that
// include, const alone would keep them private to this source. The steps below take their
// addresses.
const widgets::ChoiceSelector crashmailChoice{widgets::Orientation::kHorizontal, kCrashmailOptions};
const widgets::ChoiceSelector speedChoice{widgets::Orientation::kHorizontal, kSpeedOptions};
const widgets::ToggleSelector protocolToggles{kProtocolOptions};

namespace {

// clang-format off
constexpr Step kBbs1Steps[] = {
    FieldStep{"bbs_name", &Application::bbsName, textField(9, 22, 28, TEXT_CHARS), {9, 11, "BBS Name:"}},
    FieldStep{"bbs_phone.area_code", &Application::bbsAreaCode, textField(10, 22, 3, NUMBER_CHARS), {10, 3, "BBS Phone Number:"}, "area code", Frame::kNone},
    FieldStep{"bbs_phone.exchange", &Application::bbsExchange, textField(10, 26, 3, NUMBER_CHARS), {}, "exchange", Frame::kNone},
    FieldStep{"bbs_phone.line", &Application::bbsLine, textField(10, 30, 4, NUMBER_CHARS), {}, "line", Frame::kNone},
    FieldStep{"bbs_hours", &Application::bbsHours, textField(11, 22, 28, TEXT_CHARS), {11, 10, "BBS Hours:"}},
    FieldStep{"bbs_software", &Application::bbsSoftware, textField(12, 22, 28, NAME_CHARS), {12, 7, "BBS Software:"}},
    FieldStep{"bbs_software.version", &Application::bbsSoftwareVersion, textField(12, 63, 11, TEXT_CHARS), {12, 53, "Version:"}},
    FieldStep{"echomail_processor", &Application::echomailProcessor, textField(13, 22, 28, NAME_CHARS), {13, 1, "Echomail Processor:"}},
    FieldStep{"echomail_processor.version", &Application::echomailVersion, textField(13, 63, 11, TEXT_CHARS), {13, 53, "Version:"}},
    FieldStep{"frontend_mailer", &Application::frontEndMailer, textField(14, 22, 28, NAME_CHARS), {14, 4, "FrontEnd Mailer:"}},
    FieldStep{"frontend_mailer.version", &Application::frontEndVersion, textField(14, 63, 11, TEXT_CHARS), {14, 53, "Version:"}},
    FieldStep{"operating_since.month", &Application::sinceMonth, datePart(22, 'M'), {15, 4, "Operating Since:"}, "month", Frame::kNone},
    FieldStep{"operating_since.day", &Application::sinceDay, datePart(25, 'D'), {}, "day", Frame::kNone},
    FieldStep{"operating_since.year", &Application::sinceYear, datePart(28, 'Y'), {}, "year", Frame::kNone},
    FieldStep{"user_count", &Application::userCount, textField(16, 22, 6, NUMBER_CHARS), {16, 4, "Number of Users:"}},
    ChoiceStep{"crashmail", &crashmailChoice, &Application::crashmail, {17, 2, "Crashmail Support:"}},
    FieldStep{"modem_brand", &Application::modemBrand, textField(18, 22, 28, NAME_CHARS), {18, 8, "Modem Brand:"}},
    ChoiceStep{"modem_speed", &speedChoice, &Application::modemSpeed, {19, 8, "Modem Speed:"}},
    ToggleStep{"modem_protocols", &protocolToggles, &Application::protocolFlags, {20, 4, "Modem Protocols:"},
               {21, 40, "Press SPACE to toggle", kBright}},
};
// clang-format on

}  // namespace

// The telephone number shows how texts and steps interlock: "(" at 21, area code at 22 to 24, ")"
// at 25, exchange at 26 to 28, "-" at 29, line at 30 to 33. Its first part carries the prompt for
// all three.
const Page bbsPage1{"BBS Information [1/2]", 24, kBbs1Texts, kBbs1Steps};

}  // namespace forms
