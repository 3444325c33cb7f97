#include "forms/char_sets.h"
#include "forms/field_steps.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace forms {
namespace {

constexpr Text kPersonalLayout[] = {
    {9, 6, "Your Real Full Name:"},
    {9, 27, "<", kBright}, {9, 28, kDot, kFill, 33}, {9, 61, ">", kBright},
    {10, 17, "Your Age:"},
    {10, 27, "<", kBright}, {10, 28, kDot, kFill, 2}, {10, 30, ">", kBright},
    {11, 7, "Voice Phone Number:"},
    {11, 27, "(", kBright}, {11, 28, kDot, kFill, 3}, {11, 31, ")", kBright},
    {11, 32, kDot, kFill, 3}, {11, 35, "-", kBright}, {11, 36, kDot, kFill, 4},
    {12, 10, "Mailing Address:"},
    {12, 27, "<", kBright}, {12, 28, kDot, kFill, 33}, {12, 61, ">", kBright},
    {13, 21, "City:"},
    {13, 27, "<", kBright}, {13, 28, kDot, kFill, 33}, {13, 61, ">", kBright},
    {14, 11, "Province/State:"},
    {14, 27, "<", kBright}, {14, 28, kDot, kFill, 33}, {14, 61, ">", kBright},
    {15, 10, "Postal/Zip Code:"},
    {15, 27, "<", kBright}, {15, 28, kDot, kFill, 33}, {15, 61, ">", kBright},
    {16, 9, "Session Password:"},
    {16, 27, "<", kBright}, {16, 28, kDot, kFill, 8}, {16, 36, ">", kBright},
    {16, 37, "─┐"_cp437},
    {17, 9, "AreaMgr Password:"},
    {17, 27, "<", kBright}, {17, 28, kDot, kFill, 8}, {17, 36, ">", kBright},
    {17, 37, "─┼"_cp437}, {17, 40, "Blank", kBright}, {17, 46, "="}, {17, 48, "No Password", kBright},
    {18, 10, "Packet Password:"},
    {18, 27, "<", kBright}, {18, 28, kDot, kFill, 8}, {18, 36, ">", kBright},
    {18, 37, "─┴────"_cp437}, {18, 44, "?", kBright}, {18, 46, "="}, {18, 48, "Need Help", kBright},
    {20, 1, kBar, kRule, 80},
};

// Passwords are secrets: shown as "*", kept as typed.
constexpr console::FieldSpec passwordField(int row) {
  console::FieldSpec field = textField(row, 28, 8, PASSWORD_CHARS);
  field.secret = true;
  return field;
}

constexpr FieldStep kPersonalFields[] = {
    {&Application::realName, textField(9, 28, 33, NAME_CHARS)},
    {&Application::age, textField(10, 28, 2, NUMBER_CHARS)},
    {&Application::voiceAreaCode, textField(11, 28, 3, NUMBER_CHARS)},
    {&Application::voiceExchange, textField(11, 32, 3, NUMBER_CHARS)},
    {&Application::voiceLine, textField(11, 36, 4, NUMBER_CHARS)},
    {&Application::mailingAddress, textField(12, 28, 33, TEXT_CHARS)},
    {&Application::city, textField(13, 28, 33, NAME_CHARS)},
    {&Application::provinceState, textField(14, 28, 33, NAME_CHARS)},
    {&Application::postalCode, textField(15, 28, 33, TEXT_CHARS)},
    {&Application::sessionPassword, passwordField(16)},
    {&Application::areaMgrPassword, passwordField(17)},
    {&Application::packetPassword, passwordField(18)},
};

}  // namespace

void PersonalScreen(console::Console& console, Application& application) {
  drawFormScreen(console, "Personal Information", 24, kPersonalLayout);
  editFields(console, application, kPersonalFields);
}

}  // namespace forms
