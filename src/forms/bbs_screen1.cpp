/*
 * Draws the first BBS screen and then asks its questions from top to bottom, storing the answers
 * in the caller's record. The tables of text fields serve twice, once to draw the fields empty and
 * once to edit them, so both use the same positions. The selectors likewise supply the options
 * that are drawn and then run the questions.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "forms/char_sets.h"
#include "forms/choices.h"
#include "forms/field_steps.h"
#include "forms/layout.h"
#include "forms/screens.h"

namespace forms {
namespace {

// The empty fields and the options are added from their own tables.
// clang-format off
constexpr Text kBbs1Texts[] = {
    {9, 11, "BBS Name:"},
    {10, 3, "BBS Phone Number:"},
    {10, 21, "(", kBright}, {10, 25, ")", kBright}, {10, 29, "-", kBright},
    {11, 10, "BBS Hours:"},
    {12, 7, "BBS Software:"}, {12, 53, "Version:"},
    {13, 1, "Echomail Processor:"}, {13, 53, "Version:"},
    {14, 4, "FrontEnd Mailer:"}, {14, 53, "Version:"},
    {15, 4, "Operating Since:"},
    {15, 21, "<", kBright}, {15, 24, "/", kBright}, {15, 27, "/", kBright}, {15, 30, ">", kBright},
    {16, 4, "Number of Users:"},
    {17, 2, "Crashmail Support:"},
    {18, 8, "Modem Brand:"},
    {19, 8, "Modem Speed:"},
    {20, 4, "Modem Protocols:"},
    {21, 21, "└"_cp437}, {21, 22, kBar, kPlain, 17},
    {21, 40, "Press SPACE to toggle", kBright},
    {21, 62, kBar, kPlain, 17}, {21, 79, "┘"_cp437},
    {23, 1, kBar, kRule, 80},
};
// clang-format on

// A date part shows the letter of what it holds in every empty cell.
constexpr console::FieldSpec datePart(int column, char letter) {
  // The fill letter replaces the one textField set, so that an empty month reads "MM" between the
  // "<" at column 21 and the "/" at 24.
  console::FieldSpec field = textField(15, column, 2, NUMBER_CHARS);
  field.fillGlyph = letter;
  return field;
}

// The text answers before the crash mail question.
// clang-format off
constexpr FieldStep kBoardFields[] = {
    {&Application::bbsName, textField(9, 22, 28, TEXT_CHARS)},
    {&Application::bbsAreaCode, textField(10, 22, 3, NUMBER_CHARS), Frame::kNone},
    {&Application::bbsExchange, textField(10, 26, 3, NUMBER_CHARS), Frame::kNone},
    {&Application::bbsLine, textField(10, 30, 4, NUMBER_CHARS), Frame::kNone},
    {&Application::bbsHours, textField(11, 22, 28, TEXT_CHARS)},
    {&Application::bbsSoftware, textField(12, 22, 28, NAME_CHARS)},
    {&Application::bbsSoftwareVersion, textField(12, 63, 11, TEXT_CHARS)},
    {&Application::echomailProcessor, textField(13, 22, 28, NAME_CHARS)},
    {&Application::echomailVersion, textField(13, 63, 11, TEXT_CHARS)},
    {&Application::frontEndMailer, textField(14, 22, 28, NAME_CHARS)},
    {&Application::frontEndVersion, textField(14, 63, 11, TEXT_CHARS)},
    {&Application::sinceMonth, datePart(22, 'M'), Frame::kNone},
    {&Application::sinceDay, datePart(25, 'D'), Frame::kNone},
    {&Application::sinceYear, datePart(28, 'Y'), Frame::kNone},
    {&Application::userCount, textField(16, 22, 6, NUMBER_CHARS)},
};
// clang-format on

// clang-format off
constexpr FieldStep kModemBrandField[] = {
    {&Application::modemBrand, textField(18, 22, 28, NAME_CHARS)},
};
// clang-format on

std::vector<Text> bbs1Layout() {
  // Starts from a copy of the fixed texts and appends what the other tables describe. A bracketed
  // field gains its "<" and ">" here: the BBS name, 28 cells from column 22, gets them at 21 and
  // 50. A new table of fields has to be added here as well as edited in BbsScreen1, or it would
  // not be drawn empty first.
  std::vector<Text> layout(std::begin(kBbs1Texts), std::end(kBbs1Texts));
  addEmptyFields(layout, kBoardFields);
  addEmptyFields(layout, kModemBrandField);
  addOptions(layout, crashmailChoice, FirstCell::kMarked);
  addOptions(layout, speedChoice, FirstCell::kMarked);
  addOptions(layout, protocolToggles, FirstCell::kMarked);
  return layout;
}

}  // namespace

void BbsScreen1(console::Console& console, Application& application) {
  // Built on the first call and reused by later ones, which works because the layout holds no
  // answers, just what an empty form shows.
  static const std::vector<Text> layout = bbs1Layout();
  drawFormScreen(console, "BBS Information [1/2]", 24, layout);
  // The text fields are split into two tables because the crash mail question, on row 17, falls
  // between the number of users on row 16 and the modem brand on row 18. These calls must keep
  // that order for the cursor to go down the form.
  editFields(console, application, kBoardFields);
  application.crashmail = crashmailChoice.run(console);
  editFields(console, application, kModemBrandField);
  application.modemSpeed = speedChoice.run(console);
  const std::vector<std::string> flags = protocolToggles.run(console);
  std::copy(flags.begin(), flags.end(), application.protocolFlags.begin());
}

}  // namespace forms
