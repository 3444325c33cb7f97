// The closed questions of the forms: a marker that the arrow keys move over
// bracketed option cells and Enter confirms. A choice yields one option; a
// toggle switches any of its options on or off with Space.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "model/console.h"
#include "model/cp437.h"

namespace widgets {

// The marker on the chosen option, and what it leaves behind on the others.
inline constexpr std::string_view kMarker = "√"_cp437;
inline constexpr std::string_view kEmptyCell = "·"_cp437;

struct Position {
  int row;
  int column;
};

struct SelectorOption {
  Position cell;     // where the marker stands on this option
  Position labelAt;  // the label is drawn by the host screen
  std::string_view label;
};

// What a selector draws, in the colours its host screens name: a selector
// sets the whole colour of every cell it writes.
struct SelectorColours {
  model::Colour marker;
  model::Colour emptyCell;
  model::Colour labelOn;
  model::Colour labelOff;
};

// Horizontal selectors move with Left and Right, vertical ones with Up and
// Down.
enum class Orientation { kHorizontal, kVertical };

struct ChoiceSelector {
  Orientation orientation;
  std::span<const SelectorOption> options;

  // Starts with the marker on the option at start and returns the index of
  // the one confirmed.
  std::size_t run(model::Console& console, const SelectorColours& colours, std::size_t start) const;
};

struct ToggleSelector {
  std::span<const SelectorOption> options;

  // Starts with the marker on the first option and the options switched on
  // as in start (one flag per option), and returns the flags as they stand
  // when Enter confirms.
  std::vector<bool> run(model::Console& console, const SelectorColours& colours,
                        std::vector<bool> on) const;
};

}  // namespace widgets
