/*
 * Runs the forms' choice and toggle selectors on a console fed with scripted keys, then compares
 * the whole screen with a copy taken before the run. For each case the options are drawn, the
 * screen is copied, the keys and a closing Enter are queued, and only then is the selector run.
 * The checks on markers and labels record the cells they have covered in a shared set, and each
 * cell outside that set must still equal the copy. A selector that paints anything beyond its own
 * cells therefore fails, even when it returns the right answer.
 */
#include "widgets/selectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "forms/choices.h"
#include "forms/layout.h"
#include "model/cp437.h"
#include "screens/page_drawing.h"
#include "support/scripted_device.h"

namespace {

using model::KeyText;
using testing_support::kDown;
using testing_support::kEnter;
using testing_support::kEscape;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::kUp;

// The choice selectors ignore Space, while the toggle selector switches an option with it, so it
// stands among the ignored keys in the first table only.
const KeyText kSpace = " ";
const KeyText kTab = "\t";
const KeyText kF1 = model::extendedKey(model::scan::kF1);
const KeyText kLetter = "a";
const KeyText kDigit = "1";
const KeyText kLineFeed = "\n";  // not Enter

// The literal holds code page 437 bytes, so index 0 is the whole glyph. Its byte is above 127
// (0xFB for the check mark) and would be negative in a signed char, hence the cast.
constexpr model::Cell kMarkerCell{static_cast<unsigned char>("√"_cp437[0]),
                                  {model::kCyan, model::kBlack}};
constexpr model::Cell kEmptyCell{static_cast<unsigned char>("·"_cp437[0]),
                                 {model::kLightCyan, model::kBlack}};

// A console with a selector's options drawn as its host screen draws them,
// the first one marked, and the keys of one case followed by Enter.
class SelectorRun {
 public:
  // A template because choice and toggle selectors are different types that both offer a list of
  // options. The keys are only queued here; the selector reads them when the test calls its run.
  template <class Selector>
  SelectorRun(const Selector& selector, const std::vector<KeyText>& keys) : console_(device_) {
    for (const widgets::SelectorOption& option : selector.options) {
      // Compares addresses, not contents, so exactly one option is drawn as marked even if two
      // were equal.
      const bool first = &option == &selector.options.front();
      // Starts one column left of the option's cell: the bracket goes there, the marker falls on
      // the cell itself, and the closing bracket follows it as the cursor advances.
      console_.moveCursor(option.cell.row, option.cell.column - 1);
      console_.setColour(model::kWhite, model::kBlack);
      console_.writeText("<");
      console_.setColour(first ? model::kCyan : model::kLightCyan, model::kBlack);
      console_.writeText(first ? "√"_cp437 : "·"_cp437);
      console_.setColour(model::kWhite, model::kBlack);
      console_.writeText(">");
      console_.moveCursor(option.labelAt.row, option.labelAt.column);
      console_.setColour(model::kLightGrey, model::kBlack);
      console_.writeText(option.label);
    }
    // A background the selector must not depend on.
    console_.setColour(model::kYellow, model::kBlue);
    // The cursor is shown on purpose, so that finding it hidden after the run proves that the
    // selector hid it.
    console_.setCursorVisible(true);
    // Must come after the last drawing and before the selector runs, since it is what the final
    // comparison measures against.
    drawn_ = console_;
    for (const KeyText& key : keys) device_.press(key);
    // Enter is what makes the selector return. Without it the selector would ask for a key the
    // script does not have.
    device_.press(kEnter);
  }

  model::Console& console() { return console_; }
  bool allKeysUsed() const { return device_.allKeysUsed(); }

  // Every cell but the given ones is as the screen drew it.
  void expectUnchangedExcept(const std::set<std::pair<int, int>>& changed) const {
    for (int row = 1; row <= model::kRows; ++row)
      for (int column = 1; column <= model::kColumns; ++column)
        if (!changed.contains({row, column})) {
          EXPECT_EQ(drawn_.at(row, column), console_.at(row, column))
              << "row " << row << " column " << column;
        }
  }

 private:
  // Declared before the console, which is built on it: members are initialised in the order of
  // their declaration.
  testing_support::ScriptedDevice device_;
  model::Console console_;
  model::Screen drawn_;
};

// The marker on one option, the empty cell on all the others.
template <class Option>
void expectMarkerOn(const model::Screen& screen, std::span<const Option> options,
                    std::size_t marker, std::set<std::pair<int, int>>& cells) {
  // Checks the options one by one and adds their cells to the caller's set without clearing it, so
  // that a test can add further cells of its own. Glyph and colour are compared together, because
  // a marker that moves must change both at the cell it leaves and at the one it reaches.
  for (std::size_t i = 0; i < options.size(); ++i) {
    const auto [row, column] = options[i].cell;
    EXPECT_EQ(screen.at(row, column), i == marker ? kMarkerCell : kEmptyCell)
        << "option " << i << " at row " << row << " column " << column;
    cells.insert({row, column});
  }
  EXPECT_FALSE(screen.cursor().visible);
}

struct ChoiceCase {
  const char* name;
  const widgets::ChoiceSelector* selector;
  std::vector<KeyText> keys;  // Enter follows
  std::size_t chosen;         // the option confirmed, where the marker stays
};

TEST(ChoiceSelector, KeysMoveTheMarkerWithWrapAroundAndEnterYieldsItsOption) {
  // Positions count from 0 and wrap at both ends: among five speeds, Left from 0 gives 4 and Right
  // from there gives 0. With two options Left and Right both lead to 1, so the cases pressed twice
  // show the return to 0. Each selector answers to one axis only: the help question to Up and
  // Down, the others to Left and Right.
  const ChoiceCase cases[] = {
      {"crash mail, Enter at once", &forms::crashmailChoice, {}, 0},
      {"crash mail, Right", &forms::crashmailChoice, {kRight}, 1},
      {"crash mail, Left", &forms::crashmailChoice, {kLeft}, 1},
      {"crash mail, Left twice", &forms::crashmailChoice, {kLeft, kLeft}, 0},
      {"crash mail, Right twice", &forms::crashmailChoice, {kRight, kRight}, 0},
      {"speed, Enter at once", &forms::speedChoice, {}, 0},
      {"speed, Left wraps to the last", &forms::speedChoice, {kLeft}, 4},
      {"speed, Right wraps to the first", &forms::speedChoice, {kLeft, kRight}, 0},
      {"speed, Right three times", &forms::speedChoice, {kRight, kRight, kRight}, 3},
      {"speed, Right then Left", &forms::speedChoice, {kRight, kRight, kLeft}, 1},
      {"speed, other keys ignored",
       &forms::speedChoice,
       {kRight, kUp, kDown, kSpace, kEscape, kTab, kF1, kLetter, kDigit},
       1},
      {"notify, Enter at once", &forms::notifyChoice, {}, 0},
      {"notify, Right", &forms::notifyChoice, {kRight}, 1},
      {"notify, Left then Up", &forms::notifyChoice, {kLeft, kUp}, 1},
      {"other networks, Enter at once", &forms::otherNetworksChoice, {}, 0},
      {"other networks, Left", &forms::otherNetworksChoice, {kLeft}, 1},
      {"other networks, Down and Space ignored", &forms::otherNetworksChoice, {kDown, kSpace}, 0},
      {"help, Enter at once", &forms::helpChoice, {}, 0},
      {"help, Up wraps to the third", &forms::helpChoice, {kUp}, 2},
      {"help, Down from the third wraps to the first", &forms::helpChoice, {kUp, kDown}, 0},
      {"help, Down", &forms::helpChoice, {kDown}, 1},
      {"help, Down three times", &forms::helpChoice, {kDown, kDown, kDown}, 0},
      {"help, Up twice", &forms::helpChoice, {kUp, kUp}, 1},
      {"help, Left, Right and Space ignored", &forms::helpChoice, {kLeft, kRight, kSpace}, 0},
      {"hub, Enter at once", &forms::hubChoice, {}, 0},
      {"hub, Right", &forms::hubChoice, {kRight}, 1},
      {"hub, Left", &forms::hubChoice, {kLeft}, 1},
      {"hub, Up and Down ignored", &forms::hubChoice, {kUp, kDown}, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    SelectorRun run(*c.selector, c.keys);
    // Starts at option 0, the one drawn as marked; the screen and the selector must agree on this
    // before the first key.
    EXPECT_EQ(c.chosen, c.selector->run(run.console(), screens::kSelectorColours, 0));
    EXPECT_TRUE(run.allKeysUsed());
    std::set<std::pair<int, int>> cells;
    expectMarkerOn(run.console(), c.selector->options, c.chosen, cells);
    run.expectUnchangedExcept(cells);
  }
}

struct ToggleCase {
  const char* name;
  std::vector<KeyText> keys;  // Enter follows
  // Independent of the marker, which may end on an option that is off.
  std::string flags;          // one "Y" or "N" per protocol, in order
  std::size_t marker;
};

TEST(ToggleSelector, SpaceSwitchesTheOptionUnderTheMarkerAndRecoloursItsLabel) {
  // One case traced: Right twice goes to 2, Space switches 2 on, and Left three times passes 1 and
  // 0 and wraps to 5, which gives NNYNNN with the marker on 5.
  const ToggleCase cases[] = {
      {"Enter at once", {}, "NNNNNN", 0},
      {"Space on v32", {kSpace}, "YNNNNN", 0},
      {"Space twice", {kSpace, kSpace}, "NNNNNN", 0},
      {"v32 on, then to PEP", {kSpace, kLeft}, "YNNNNN", 5},
      {"PEP on, its label ends the row", {kLeft, kSpace}, "NNNNNY", 5},
      {"every option on, marker round to v32",
       {kSpace, kRight, kSpace, kRight, kSpace, kRight, kSpace, kRight, kSpace, kRight, kSpace,
        kRight},
       "YYYYYY",
       0},
      {"moving keeps the flags", {kRight, kRight, kSpace, kLeft, kLeft, kLeft}, "NNYNNN", 5},
      {"v42bis on and off again", {kRight, kRight, kRight, kSpace, kSpace, kRight}, "NNNNNN", 4},
      {"other keys ignored", {kUp, kDown, kEscape, kTab, kF1, kLetter, kLineFeed}, "NNNNNN", 0},
  };
  const auto options = forms::protocolToggles.options;
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    SelectorRun run(forms::protocolToggles, c.keys);
    // Six flags, all off, one for each protocol; this matches the labels, which were all drawn in
    // light grey.
    const std::vector<bool> flags =
        forms::protocolToggles.run(run.console(), screens::kSelectorColours, std::vector<bool>(6));
    // Joined into letters so that a failure prints the whole set of flags at once.
    std::string joined;
    for (const bool flag : flags) joined += flag ? 'Y' : 'N';
    EXPECT_EQ(c.flags, joined);
    EXPECT_TRUE(run.allKeysUsed());

    std::set<std::pair<int, int>> cells;
    expectMarkerOn(run.console(), options, c.marker, cells);
    for (std::size_t i = 0; i < options.size(); ++i) {
      const auto [row, column] = options[i].labelAt;
      // The label alone shows whether an option is on, since the marker only shows where the user
      // is. Its background must be black although the pen was left on blue.
      const auto colour = c.flags[i] == 'Y' ? model::kLightCyan : model::kLightGrey;
      for (std::size_t k = 0; k < options[i].label.size(); ++k) {
        const int at = column + static_cast<int>(k);
        const model::Cell cell = run.console().at(row, at);
        EXPECT_EQ(options[i].label[k], static_cast<char>(cell.glyph))
            << "label " << options[i].label;
        EXPECT_EQ((model::Colour{colour, model::kBlack}), cell.colour)
            << "label " << options[i].label;
        // Added even where the label kept its colour: its glyph and colour have just been checked
        // against what the flag demands.
        cells.insert({row, at});
      }
    }
    run.expectUnchangedExcept(cells);
  }
}

}  // namespace
