/*
 * Draws the personal information screen and has its fields edited into the record. One table,
 * kPersonalFields, binds each member to its field and serves twice: personalLayout adds the empty
 * fields from it, and editFields takes the answers through it. A field moved there therefore moves
 * in both, but its label and punctuation stand in kPersonalTexts and must be moved by hand.
 */
#include <iterator>
#include <vector>

#include "forms/char_sets.h"
#include "forms/field_steps.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace forms {
namespace {

// The empty fields are added from the field table below.
// clang-format off
constexpr Text kPersonalTexts[] = {
    {9, 6, "Your Real Full Name:"},
    {10, 17, "Your Age:"},
    {11, 7, "Voice Phone Number:"},
    {11, 27, "(", kBright}, {11, 31, ")", kBright}, {11, 35, "-", kBright},
    {12, 10, "Mailing Address:"},
    {13, 21, "City:"},
    {14, 11, "Province/State:"},
    {15, 10, "Postal/Zip Code:"},
    {16, 9, "Session Password:"},
    {16, 37, "─┐"_cp437},
    {17, 9, "AreaMgr Password:"},
    {17, 37, "─┼"_cp437}, {17, 40, "Blank", kBright}, {17, 46, "="}, {17, 48, "No Password", kBright},
    {18, 10, "Packet Password:"},
    {18, 37, "─┴────"_cp437}, {18, 44, "?", kBright}, {18, 46, "="}, {18, 48, "Need Help", kBright},
    {20, 1, kBar, kRule, 80},
};
// clang-format on

// Passwords are secrets: shown as "*", kept as typed.
constexpr console::FieldSpec passwordField(int row) {
  // Only the row differs between the three passwords; column, width and character set are shared.
  console::FieldSpec field = textField(row, 28, 8, PASSWORD_CHARS);
  field.secret = true;
  return field;
}

// clang-format off
constexpr FieldStep kPersonalFields[] = {
    {&Application::realName, textField(9, 28, 33, NAME_CHARS)},
    {&Application::age, textField(10, 28, 2, NUMBER_CHARS)},
    {&Application::voiceAreaCode, textField(11, 28, 3, NUMBER_CHARS), Frame::kNone},
    {&Application::voiceExchange, textField(11, 32, 3, NUMBER_CHARS), Frame::kNone},
    {&Application::voiceLine, textField(11, 36, 4, NUMBER_CHARS), Frame::kNone},
    {&Application::mailingAddress, textField(12, 28, 33, TEXT_CHARS)},
    {&Application::city, textField(13, 28, 33, NAME_CHARS)},
    {&Application::provinceState, textField(14, 28, 33, NAME_CHARS)},
    {&Application::postalCode, textField(15, 28, 33, TEXT_CHARS)},
    {&Application::sessionPassword, passwordField(16)},
    {&Application::areaMgrPassword, passwordField(17)},
    {&Application::packetPassword, passwordField(18)},
};
// clang-format on

std::vector<Text> personalLayout() {
  // The constant texts are copied first because the empty fields are added to a layout that can
  // grow.
  std::vector<Text> layout(std::begin(kPersonalTexts), std::end(kPersonalTexts));
  addEmptyFields(layout, kPersonalFields);
  return layout;
}

}  // namespace

void PersonalScreen(console::Console& console, Application& application) {
  // Made once, on the first call. It shows the fields empty whatever the record holds, so it suits
  // every later call too.
  static const std::vector<Text> layout = personalLayout();
  drawFormScreen(console, "Personal Information", 24, layout);
  // Comes after the drawing, since the labels and empty cells must be on the screen before the
  // first answer is typed.
  editFields(console, application, kPersonalFields);
}

}  // namespace forms
