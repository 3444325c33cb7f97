/*
 * Declares the personal questions as steps, each tying a key, a field and a label to a member of
 * the record. The texts hold only what the labels do not: the telephone punctuation, the password
 * legend and the rule. Positions in the two tables must agree: the area code fills columns 28 to
 * 30 between the parentheses at 27 and 31, and the exchange fills 32 to 34 before the hyphen at
 * 35.
 */
#include "forms/char_sets.h"
#include "forms/pages.h"

namespace forms {
namespace {

// clang-format off
constexpr Text kPersonalTexts[] = {
    {11, 27, "(", kBright}, {11, 31, ")", kBright}, {11, 35, "-", kBright},
    {16, 37, "─┐"_cp437},
    {17, 37, "─┼"_cp437}, keysLegend({17, 40, "Blank", kBright}), keysLegend({17, 46, "="}),
    keysLegend({17, 48, "No Password", kBright}),
    {18, 37, "─┴────"_cp437}, keysLegend({18, 44, "?", kBright}), keysLegend({18, 46, "="}),
    keysLegend({18, 48, "Need Help", kBright}),
    {20, 1, kBar, kRule, 80},
};
// clang-format on

// Passwords are secrets: shown as "*", kept as typed.
constexpr widgets::FieldSpec passwordField(int row) {
  // Eight cells from column 28 end at 35, clear of the legend's lines, which start at column 37.
  widgets::FieldSpec field = textField(row, 28, 8, PASSWORD_CHARS);
  // This flag also makes fieldRefusal leave out which characters were refused and how long the
  // answer was.
  field.secret = true;
  return field;
}

// clang-format off
constexpr Step kPersonalSteps[] = {
    FieldStep{"real_name", &Application::realName, textField(9, 28, 33, NAME_CHARS), {9, 6, "Your Real Full Name:"}},
    FieldStep{"age", &Application::age, textField(10, 28, 2, NUMBER_CHARS), {10, 17, "Your Age:"}},
    FieldStep{"voice_phone.area_code", &Application::voiceAreaCode, textField(11, 28, 3, NUMBER_CHARS), {11, 7, "Voice Phone Number:"}, "area code", Frame::kNone},
    FieldStep{"voice_phone.exchange", &Application::voiceExchange, textField(11, 32, 3, NUMBER_CHARS), {}, "exchange", Frame::kNone},
    FieldStep{"voice_phone.line", &Application::voiceLine, textField(11, 36, 4, NUMBER_CHARS), {}, "line", Frame::kNone},
    FieldStep{"mailing_address", &Application::mailingAddress, textField(12, 28, 33, TEXT_CHARS), {12, 10, "Mailing Address:"}},
    FieldStep{"city", &Application::city, textField(13, 28, 33, NAME_CHARS), {13, 21, "City:"}},
    FieldStep{"province_state", &Application::provinceState, textField(14, 28, 33, NAME_CHARS), {14, 11, "Province/State:"}},
    FieldStep{"postal_code", &Application::postalCode, textField(15, 28, 33, TEXT_CHARS), {15, 10, "Postal/Zip Code:"}},
    FieldStep{"session_password", &Application::sessionPassword, passwordField(16), {16, 9, "Session Password:"}, {}, Frame::kAngles, false, "Password for the session"},
    FieldStep{"areamgr_password", &Application::areaMgrPassword, passwordField(17), {17, 9, "AreaMgr Password:"}, {}, Frame::kAngles, false, "Password for AreaMgr"},
    FieldStep{"packet_password", &Application::packetPassword, passwordField(18), {18, 10, "Packet Password:"}, {}, Frame::kAngles, false, "Password for the packets"},
};
// clang-format on

}  // namespace

// The order of the steps is the order of the questions, so the parts of the telephone number must
// stay together, the labelled area code first.
const Page personalPage{"Personal Information", 24, kPersonalTexts, kPersonalSteps};

}  // namespace forms
