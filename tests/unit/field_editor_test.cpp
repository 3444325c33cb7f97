// The field editor: fill glyphs, the allowed set, Backspace and the tone.
#include "widgets/field_editor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "forms/layout.h"
#include "forms/questions.h"
#include "support/screen_dump.h"
#include "support/scripted_device.h"

namespace {

using namespace testing_support;
using forms::kDot;

// The cells of the field as text, the typed part and the fill.
std::string fieldCells(const model::Screen& screen, const widgets::FieldSpec& field) {
  // Each glyph code becomes one byte of the text, so a fill glyph above 127 compares equal to
  // kDot[0] and not to a multi-byte character.
  std::string text;
  // Reads to the right along field.row only, so the result always has field.width bytes, typed
  // part first and then what is left of the fill.
  for (int i = 0; i < field.width; ++i)
    text += static_cast<char>(screen.at(field.row, field.column + i).glyph);
  return text;
}

// Each test queues its whole script on the device first, then calls edit, then looks at the
// screen, the cursor and the tones left behind.
class FieldEditor : public ::testing::Test {
 protected:
  // Returns only when the editor does, so the queued keys must already hold the Enter that ends
  // the field.
  std::string edit(const widgets::FieldSpec& field) { return widgets::editField(console, field); }
  std::string cells(const widgets::FieldSpec& field) const { return fieldCells(console, field); }

  // Must be declared before the console, which is constructed from it: members are built in the
  // order of their declaration.
  ScriptedDevice device;
  model::Console console{device};
};

// The tag is typed in light grey, the other answers in cyan.
const widgets::FieldSpec& kTag = forms::fieldFor(&forms::Application::fileTag);
const widgets::FieldSpec& kName = forms::fieldFor(&forms::Application::realName);
const widgets::FieldSpec& kMonth = forms::fieldFor(&forms::Application::sinceMonth);
const widgets::FieldSpec& kPassword = forms::fieldFor(&forms::Application::sessionPassword);

TEST_F(FieldEditor, EnterAloneReturnsEmptyAndShowsOnlyFill) {
  device.type("\r");
  EXPECT_EQ(edit(kTag), "");
  EXPECT_EQ(cells(kTag), std::string(5, kDot[0]));
  // The fill is drawn in 11 on 0, but the console is left in 7 on 0, the colour in which the tag
  // is typed.
  EXPECT_EQ(console.at(10, 4).colour, (model::Colour{11, 0}));
  EXPECT_EQ(console.cursor(), (model::Cursor{10, 4, true}));
  EXPECT_EQ(console.colour(), (model::Colour{7, 0}));
}

TEST_F(FieldEditor, FullFieldDropsCharactersWithoutTone) {
  // Six characters for five cells: the f is dropped in silence, and the cursor rests at column 9,
  // one past the last cell (4 + 5).
  device.type("abcdef\r");
  EXPECT_EQ(edit(kTag), "abcde");
  EXPECT_EQ(device.tones, 0);
  EXPECT_EQ(cells(kTag), "abcde");
  EXPECT_EQ(console.cursor(), (model::Cursor{10, 9, true}));
}

TEST_F(FieldEditor, BackspaceRedrawsTheFill) {
  device.type("ab");
  device.press({kBackspace});
  device.type("c\r");
  EXPECT_EQ(edit(kTag), "ac");
  EXPECT_EQ(cells(kTag), "ac" + std::string(3, kDot[0]));
  // Column 5 held b, went back to the fill and then took c in the typing colour; column 6 was
  // never typed in and keeps the fill colour.
  EXPECT_EQ(console.at(10, 5), (model::Cell{'c', {7, 0}}));
  EXPECT_EQ(console.at(10, 6), (model::Cell{static_cast<unsigned char>(kDot[0]), {11, 0}}));
}

TEST_F(FieldEditor, BackspaceOnEmptyFieldChangesNothing) {
  // Neither Backspace may move the cursor left of the field, so it still stands at column 4.
  device.press({kBackspace, kBackspace, kEnter});
  EXPECT_EQ(edit(kTag), "");
  EXPECT_EQ(device.tones, 0);
  EXPECT_EQ(cells(kTag), std::string(5, kDot[0]));
  EXPECT_EQ(console.cursor().column, 4);
}

TEST_F(FieldEditor, DateFieldBringsItsLetterBack) {
  device.type("1");
  device.press({kBackspace});
  device.type("7\r");
  EXPECT_EQ(edit(kMonth), "7");
  // The fill here is made of letters, not dots: after 1, Backspace and 7 the untyped second cell
  // still shows its M, in the fill colour.
  EXPECT_EQ(cells(kMonth), "7M");
  EXPECT_EQ(console.at(15, 23).colour, (model::Colour{11, 0}));
}

// One key pressed between "Al" and Enter; the text in what is also the source of the test's name.
struct RefusalCase {
  const char* what;
  model::KeyText key;
  // How often the tone sounds: 1 for a typable character outside the allowed set, 0 for a key that
  // types nothing.
  int tones;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase; failures then show the label, not the raw key bytes.
void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.what; }

class FieldKeys : public FieldEditor, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FieldKeys, OnlyTypableKeysOutsideTheSetSoundTheTone) {
  device.type("Al");
  device.press(GetParam().key);
  device.type("\r");
  EXPECT_EQ(edit(kName), "Al") << GetParam().what;
  EXPECT_EQ(device.tones, GetParam().tones) << GetParam().what;
  // Two cells past column 28, where the name field starts: a refused key moves nothing, whether or
  // not it sounds.
  EXPECT_EQ(console.cursor().column, 30) << GetParam().what;
  // The pitch and length are looked at only after a tone, as the silent keys leave nothing to
  // compare.
  if (device.tones > 0) {
    EXPECT_EQ(device.lastHertz, 1100);
    EXPECT_DOUBLE_EQ(device.lastTicks, 0.5);
  }
}

// Code 28 and delete 127 count as typable and sound the tone, while Escape (27), Tab (9) and
// control A (1) pass in silence.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldKeys,
    ::testing::Values(RefusalCase{"digit in a name", "7", 1},
                      RefusalCase{"exclamation mark", "!", 1}, RefusalCase{"comma", ",", 1},
                      RefusalCase{"code 28", "\x1c", 1}, RefusalCase{"delete 127", "\x7f", 1},
                      RefusalCase{"code 130", "\x82", 1}, RefusalCase{"escape", "\x1b", 0},
                      RefusalCase{"tab", "\t", 0}, RefusalCase{"control A", "\x01", 0},
                      RefusalCase{"left arrow", kLeft, 0}, RefusalCase{"up arrow", kUp, 0}),
    [](const auto& testInfo) {
      // Test names may hold only letters, digits and underscores, so "code 28" becomes "code_28".
      // Two labels must not become the same name, as names within a suite have to be unique.
      std::string name;
      for (const char ch : std::string(testInfo.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(FieldEditor, BlanksAndCaseAreKeptAsTyped) {
  device.type(" mary Ann \r");
  EXPECT_EQ(edit(kName), " mary Ann ");
}

TEST_F(FieldEditor, SecretFieldShowsStarsAndKeepsTheText) {
  device.type("s3?x\r");
  EXPECT_EQ(edit(kPassword), "s3?x");
  // Only the screen hides the answer: four stars and four fill cells for a field of eight, while
  // the returned text is what was typed.
  EXPECT_EQ(cells(kPassword), "****" + std::string(4, kDot[0]));
  EXPECT_EQ(console.at(16, 28).colour, (model::Colour{3, 0}));
}

struct StartCase {
  const char* name;
  bool secret;
  // Handed to editField as the answer so far; the keys below are typed after it.
  std::string start;
  std::string keys;
  std::string answer;
  std::string cells;
};

TEST_F(FieldEditor, StartingTextStandsBeforeTheCursorAndIsEditedLikeTypedText) {
  const std::string fill(1, kDot[0]);
  const StartCase cases[] = {
      {"Enter keeps it", false, "abc", "\r", "abc", "abc" + fill + fill},
      {"Backspace edits it", false, "abc", "\bd\r", "abd", "abd" + fill + fill},
      {"a full start takes no more", false, "abcde", "f\r", "abcde", "abcde"},
      {"a secret shows its stars", true, "pw", "\r", "pw", "**" + fill + fill + fill},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new device and console for each case, so no cells, cursor or unread keys carry over from
    // the one before.
    ScriptedDevice script;
    model::Console screen(script);
    // A copy of the tag's field, five cells wide, in which only the secrecy changes; the expected
    // fill counts rest on that width.
    widgets::FieldSpec field = kTag;
    field.secret = c.secret;
    script.type(c.keys);
    EXPECT_EQ(widgets::editField(screen, field, c.start), c.answer);
    EXPECT_EQ(fieldCells(screen, field), c.cells);
    EXPECT_EQ(screen.cursor().column, field.column + static_cast<int>(c.answer.size()));
  }
}

// A starting text leaves the field as typing it would have: the same cells,
// colours, cursor and colour, for every kind of field.
TEST(StartingText, StandsAsIfTyped) {
  // Covers a part-filled field, a full one, blanks at both ends, a date with letter fill and a
  // secret.
  const struct {
    widgets::FieldSpec field;
    std::string text;
  } cases[] = {{kTag, "ab1"}, {kTag, "abcde"}, {kName, " Ann "}, {kMonth, "1"}, {kPassword, "s3?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedDevice typedDevice, startedDevice;
    model::Console typed(typedDevice), started(startedDevice);
    // One editor gets the text as keys and the other as its starting text; both then need only
    // Enter, so any difference in the dumps comes from the way the text got there.
    typedDevice.type(c.text + "\r");
    startedDevice.type("\r");
    EXPECT_EQ(widgets::editField(typed, c.field), c.text);
    EXPECT_EQ(widgets::editField(started, c.field, c.text), c.text);
    EXPECT_EQ(dumpScreen(started), dumpScreen(typed));
  }
}

}  // namespace
