#include "widgets/selectors.h"

#include "model/keys.h"

namespace widgets {
namespace {

struct MoveKeys {
  model::KeyCode previous;
  model::KeyCode next;
};

// While a selector waits the cursor stays hidden: every move hides it too.
void moveHidden(model::Console& console, Position at) {
  console.moveCursor(at.row, at.column);
  console.setCursorVisible(false);
}

void writeCell(model::Console& console, Position cell, std::string_view glyph,
               model::Colour colour) {
  moveHidden(console, cell);
  console.setColour(colour.fg, colour.bg);
  console.writeText(glyph);
}

// Moves the marker over the option cells until Enter and returns the index
// it stands on then. The moving keys wrap around at both ends; every other
// key goes to otherKey, and the marker is drawn again where it is.
template <class OtherKey>
std::size_t runMarker(model::Console& console, std::span<const SelectorOption> options,
                      const SelectorColours& colours, std::size_t index, MoveKeys keys,
                      OtherKey otherKey) {
  const std::size_t count = options.size();
  for (;;) {
    writeCell(console, options[index].cell, kMarker, colours.marker);
    const model::KeyCode key = console.readKey();
    if (key == model::key::kEnter) return index;
    if (key == keys.previous || key == keys.next) {
      writeCell(console, options[index].cell, kEmptyCell, colours.emptyCell);
      index = key == keys.previous ? (index + count - 1) % count : (index + 1) % count;
    } else {
      otherKey(index, key);
    }
  }
}

}  // namespace

std::size_t ChoiceSelector::run(model::Console& console, const SelectorColours& colours,
                                std::size_t start) const {
  const MoveKeys keys = orientation == Orientation::kHorizontal
                            ? MoveKeys{model::key::kLeft, model::key::kRight}
                            : MoveKeys{model::key::kUp, model::key::kDown};
  return runMarker(console, options, colours, start, keys, [](std::size_t, model::KeyCode) {});
}

std::vector<bool> ToggleSelector::run(model::Console& console, const SelectorColours& colours,
                                      std::vector<bool> on) const {
  runMarker(console, options, colours, 0, {model::key::kLeft, model::key::kRight},
            [&](std::size_t index, model::KeyCode key) {
              if (key != model::key::kSpace) return;
              on[index] = !on[index];
              moveHidden(console, options[index].labelAt);
              const model::Colour colour = on[index] ? colours.labelOn : colours.labelOff;
              console.setColour(colour.fg, colour.bg);
              // The line end only takes the cursor to the start of the next
              // row; the marker drawing moves it back.
              console.writeLine(options[index].label);
            });
  return on;
}

}  // namespace widgets
