/*
 * Runs a one-line entry field on the console: it paints the fill, writes the start text over it,
 * then handles one key at a time until the terminator arrives. The text is the only state kept
 * between keys, and its length gives the cursor's column, so typing and erasing happen only at its
 * end. Both places that write text mask a secret first.
 */
#include "widgets/field_editor.h"

namespace widgets {
namespace {

// One character of code 28 to 255: the only keys that can be typed.
bool isTypable(const model::KeyText& key) {
  // Without the cast, a signed char would make code 200 negative and refuse it.
  return key.size() == 1 && static_cast<unsigned char>(key[0]) > model::key::kEscape;
}

// What the field shows of its text: the text itself, or "*" for each
// character of a secret.
std::string shown(const FieldSpec& field, std::string_view text) {
  return field.secret ? std::string(text.size(), '*') : std::string(text);
}

}  // namespace

std::string editField(model::Console& console, const FieldSpec& field, std::string_view start) {
  const std::string fill(1, field.fillGlyph);
  console.setCursorVisible(true);
  console.setColour(field.textFg, field.textBg);
  console.moveCursor(field.row, field.column);
  for (int i = 0; i < field.width; ++i) {
    console.setColour(field.fillFg, field.fillBg);
    console.writeText(fill);
  }
  console.setColour(field.textFg, field.textBg);
  console.moveCursor(field.row, field.column);
  std::string text(start);
  console.writeText(shown(field, text));

  model::KeyText key;
  do {
    key = console.nextKey();
    // Taken before the key changes the text. With column 10 and width 5, five characters give 15,
    // which is not below 15, so a sixth allowed key is dropped without a tone.
    const int cursorColumn = field.column + static_cast<int>(text.size());
    if (key.size() == 1 && key[0] == model::key::kBackspace) {
      if (!text.empty()) text.pop_back();
      const int column = field.column + static_cast<int>(text.size());
      console.setColour(field.fillFg, field.fillBg);
      console.moveCursor(field.row, column);
      console.writeText(fill);
      console.moveCursor(field.row, column);
      console.setColour(field.textFg, field.textBg);
    } else if (isTypable(key)) {
      if (field.allowed.find(key[0]) == std::string_view::npos) {
        console.tone(kRefusalHertz, kRefusalTicks);
      } else if (cursorColumn < field.column + field.width) {
        text += key[0];
        console.moveCursor(field.row, cursorColumn);
        console.writeText(shown(field, key));
      }
    }
  } while (key != field.terminator);
  return text;
}

}  // namespace widgets
