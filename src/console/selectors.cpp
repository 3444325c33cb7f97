#include "console/selectors.h"

#include <algorithm>

#include "console/keys.h"

namespace console {
namespace {

struct MoveKeys {
  KeyCode previous;
  KeyCode next;
};

// While a selector waits the cursor stays hidden: every move hides it too.
void moveHidden(Console& console, Position at) {
  console.moveCursor(at.row, at.column);
  console.setCursorVisible(false);
}

void writeCell(Console& console, Position cell, std::string_view glyph, int foreground) {
  moveHidden(console, cell);
  console.setForeground(foreground);
  console.writeText(glyph);
}

// Moves the marker over the option cells until Enter and returns the index
// it stands on then. The moving keys wrap around at both ends; every other
// key goes to otherKey, and the marker is drawn again where it is.
template <class Option, class OtherKey>
std::size_t runMarker(Console& console, std::span<const Option> options, MoveKeys keys,
                      OtherKey otherKey) {
  const std::size_t count = options.size();
  std::size_t index = 0;
  for (;;) {
    writeCell(console, options[index].cell, kMarker, kCyan);
    const KeyCode key = console.readKey();
    if (key == key::kEnter) return index;
    if (key == keys.previous || key == keys.next) {
      writeCell(console, options[index].cell, kEmptyCell, kLightCyan);
      index = key == keys.previous ? (index + count - 1) % count : (index + 1) % count;
    } else {
      otherKey(index, key);
    }
  }
}

}  // namespace

std::string ChoiceSelector::run(Console& console) const {
  const MoveKeys keys = orientation == Orientation::kHorizontal ? MoveKeys{key::kLeft, key::kRight}
                                                                : MoveKeys{key::kUp, key::kDown};
  const std::size_t chosen = runMarker(console, options, keys, [](std::size_t, KeyCode) {});
  return std::string(options[chosen].value);
}

std::vector<std::string> ToggleSelector::run(Console& console) const {
  std::vector<bool> on(options.size(), false);
  runMarker(console, options, {key::kLeft, key::kRight}, [&](std::size_t index, KeyCode key) {
    if (key != key::kSpace) return;
    on[index] = !on[index];
    moveHidden(console, options[index].labelAt);
    console.setForeground(on[index] ? kLightCyan : kLightGrey);
    // The line end only takes the cursor to the start of the next row; the
    // marker drawing moves it back.
    console.writeLine(options[index].label);
  });
  std::vector<std::string> flags(on.size());
  std::ranges::transform(on, flags.begin(),
                         [](bool flag) { return std::string(1, flag ? 'Y' : 'N'); });
  return flags;
}

}  // namespace console
