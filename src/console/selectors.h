// The closed questions of the forms: a marker that the arrow keys move over
// bracketed option cells and Enter confirms. A choice yields one option's
// value; a toggle switches any of its options on or off with Space.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"

namespace console {

// The marker on the chosen option, and what it leaves behind on the others.
inline constexpr std::string_view kMarker = "√"_cp437;
inline constexpr std::string_view kEmptyCell = "·"_cp437;

struct Position {
  int row;
  int column;
};

struct ChoiceOption {
  Position cell;     // where the marker stands on this option
  Position labelAt;  // the label is drawn by the host screen
  std::string_view label;
  std::string_view value;  // what confirming this option yields
};

// Horizontal selectors move with Left and Right, vertical ones with Up and
// Down.
enum class Orientation { kHorizontal, kVertical };

struct ChoiceSelector {
  Orientation orientation;
  std::span<const ChoiceOption> options;

  // Starts on the first option and returns the value of the one confirmed.
  std::string run(Console& console) const;
};

struct ToggleOption {
  Position cell;
  Position labelAt;  // rewritten in light cyan when on, light grey when off
  std::string_view label;
};

struct ToggleSelector {
  std::span<const ToggleOption> options;

  // Starts with every option off and returns one flag per option, "Y" for
  // on and "N" for off, as they stand when Enter confirms.
  std::vector<std::string> run(Console& console) const;
};

}  // namespace console
