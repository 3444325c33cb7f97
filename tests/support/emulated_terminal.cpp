#include "support/emulated_terminal.h"

#include <vterm.h>

#include <utility>

#include "model/cp437.h"

namespace testing_support {
namespace {

// libvterm numbers the eight colours as ECMA-48 does (1 red, 4 blue), the PC
// the other way round; the swap is its own inverse.
constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int pcColour(const VTermColor& colour, bool foreground) {
  // The default flag comes on top of an indexed or direct value, so it is tested first.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return kDefaultColour;
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return kOtherColour;
  // Bit 3, the bright one, is kept and the low three go through the table: index 9, bright red,
  // gives 8 | 4 = 12.
  return (colour.indexed.idx & 8) | kPcColour[colour.indexed.idx & 7];
}

int setProperty(VTermProp property, VTermValue* value, void* visible) {
  if (property == VTERM_PROP_CURSORVISIBLE) *static_cast<bool*>(visible) = value->boolean != 0;
  return 1;
}

constexpr VTermScreenCallbacks kCallbacks{
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = setProperty,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

}  // namespace

EmulatedTerminal::EmulatedTerminal(int rows, int columns, bool utf8)
    : rows_(rows),
      columns_(columns),
      vterm_(vterm_new(rows, columns)),
      screen_(vterm_obtain_screen(vterm_)),
      state_(vterm_obtain_state(vterm_)) {
  vterm_set_utf8(vterm_, utf8 ? 1 : 0);
  // libvterm keeps this pointer, and below the one to cursorVisible_, so the object must stay at
  // its address; that is why it cannot be copied.
  vterm_output_set_callback(vterm_, &EmulatedTerminal::collectReply, this);
  // Were the program to use the alternate screen, its last screen would vanish at the end.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kCallbacks, &cursorVisible_);
  // The reset comes last, so that it starts from the encoding chosen above with the callbacks in
  // place.
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() { vterm_free(vterm_); }

void EmulatedTerminal::collectReply(const char* bytes, std::size_t length, void* self) {
  static_cast<EmulatedTerminal*>(self)->replies_.append(bytes, length);
}

void EmulatedTerminal::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

std::string EmulatedTerminal::takeReplies() { return std::exchange(replies_, {}); }

void EmulatedTerminal::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
}

ScreenCell EmulatedTerminal::cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  const VTermScreenCellAttrs& a = cell.attrs;
  // Only the first code point of a cell counts; combining marks after it are dropped.
  return {cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]),
          Style{pcColour(cell.fg, true), pcColour(cell.bg, false), a.bold != 0, a.underline != 0,
                a.reverse != 0, a.italic != 0 || a.blink != 0 || a.strike != 0 || a.font != 0}};
}

std::string EmulatedTerminal::text(int row, int column, int length) const {
  std::string out;
  for (int at = column; at < column + length && at <= columns_; ++at)
    model::cp437::appendUtf8(out, cell(row, at).glyph);
  return out;
}

Position EmulatedTerminal::cursor() const {
  VTermPos cursor{};
  vterm_state_get_cursorpos(state_, &cursor);
  return {cursor.row + 1, cursor.col + 1};
}

TerminalView EmulatedTerminal::view() const {
  TerminalView view{rows_, columns_, {}, {}, cursor(), cursorVisible_};
  view.cells.reserve(static_cast<std::size_t>(rows_ * columns_));
  for (int row = 1; row <= rows_; ++row)
    for (int column = 1; column <= columns_; ++column) view.cells.push_back(cell(row, column));
  VTermValue value{};
  vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &value);
  view.pen.fg = pcColour(value.color, true);
  vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &value);
  view.pen.bg = pcColour(value.color, false);
  vterm_state_get_penattr(state_, VTERM_ATTR_BOLD, &value);
  view.pen.bold = value.boolean != 0;
  vterm_state_get_penattr(state_, VTERM_ATTR_UNDERLINE, &value);
  // libvterm gives the underline as a number, for its several styles; any but 0 counts.
  view.pen.underline = value.number != 0;
  vterm_state_get_penattr(state_, VTERM_ATTR_REVERSE, &value);
  view.pen.reverse = value.boolean != 0;
  return view;
}

// Colour 12 gives 'c'.
char colourDigit(int colour) {
  if (colour >= 0 && colour < 16) return "0123456789abcdef"[colour];
  return colour == kDefaultColour ? '-' : '*';
}

}  // namespace testing_support
