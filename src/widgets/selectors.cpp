#include "widgets/selectors.h"

#include "model/keys.h"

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

void writeCell(Console& console, Position cell, std::string_view glyph, Colour colour) {
  moveHidden(console, cell);
  console.setColour(colour.fg, colour.bg);
  console.writeText(glyph);
}

// Moves the marker over the option cells until Enter and returns the index
// it stands on then. The moving keys wrap around at both ends; every other
// key goes to otherKey, and the marker is drawn again where it is.
template <class OtherKey>
std::size_t runMarker(Console& console, std::span<const SelectorOption> options,
                      const SelectorColours& colours, std::size_t index, MoveKeys keys,
                      OtherKey otherKey) {
  const std::size_t count = options.size();
  for (;;) {
    writeCell(console, options[index].cell, kMarker, colours.marker);
    const KeyCode key = console.readKey();
    if (key == key::kEnter) return index;
    if (key == keys.previous || key == keys.next) {
      writeCell(console, options[index].cell, kEmptyCell, colours.emptyCell);
      index = key == keys.previous ? (index + count - 1) % count : (index + 1) % count;
    } else {
      otherKey(index, key);
    }
  }
}

}  // namespace

std::size_t ChoiceSelector::run(Console& console, const SelectorColours& colours,
                                std::size_t start) const {
  const MoveKeys keys = orientation == Orientation::kHorizontal ? MoveKeys{key::kLeft, key::kRight}
                                                                : MoveKeys{key::kUp, key::kDown};
  return runMarker(console, options, colours, start, keys, [](std::size_t, KeyCode) {});
}

std::vector<bool> ToggleSelector::run(Console& console, const SelectorColours& colours,
                                      std::vector<bool> on) const {
  runMarker(console, options, colours, 0, {key::kLeft, key::kRight},
            [&](std::size_t index, KeyCode key) {
              if (key != key::kSpace) return;
              on[index] = !on[index];
              moveHidden(console, options[index].labelAt);
              const Colour colour = on[index] ? colours.labelOn : colours.labelOff;
              console.setColour(colour.fg, colour.bg);
              // The line end only takes the cursor to the start of the next
              // row; the marker drawing moves it back.
              console.writeLine(options[index].label);
            });
  return on;
}

}  // namespace console
