/*
 * Feeds a program's terminal output to libvterm and turns the result into plain values that can be
 * compared. Bytes go in through feed, which may also gather answers to queries in replies_ for
 * takeReplies to hand over. view reads cells, pen and cursor position from libvterm, but cursor
 * visibility comes from a flag that a callback keeps up to date.
 */
#include "emulated_terminal.h"

#include <vterm.h>

#include <utility>

namespace bench {
namespace {

int paletteIndex(const VTermColor& colour, bool foreground) {
  // The default test comes first because libvterm marks a default colour with a flag beside its
  // type, so it would also pass as an indexed or direct one.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return kDefaultColour;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  // A direct colour: keep it distinct from every palette entry.
  return 256 + (colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
}

int noteCursorVisible(VTermProp property, VTermValue* value, void* visible) {
  if (property == VTERM_PROP_CURSORVISIBLE) *static_cast<bool*>(visible) = value->boolean != 0;
  return 1;
}

constexpr VTermScreenCallbacks kCallbacks = {nullptr, nullptr, nullptr, &noteCursorVisible,
                                             nullptr, nullptr, nullptr, nullptr};

}  // namespace

EmulatedTerminal::EmulatedTerminal()
    : vterm_(vterm_new(kRows, kColumns)),
      screen_(vterm_obtain_screen(vterm_)),
      state_(vterm_obtain_state(vterm_)) {
  vterm_set_utf8(vterm_, 1);
  vterm_screen_enable_altscreen(screen_, 1);
  // cursorVisible_ must be registered before the reset, which reports the cursor property through
  // this callback. libvterm keeps this address and, for replies, that of the object, so the object
  // must stay where it is.
  vterm_screen_set_callbacks(screen_, &kCallbacks, &cursorVisible_);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vterm_, &EmulatedTerminal::collectReply, this);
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

TerminalView EmulatedTerminal::view() const {
  TerminalView view;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
      ScreenCell& out = view.cells[row][column];
      // An empty cell holds 0 and is read as a blank; combining characters after the first code
      // point are left out.
      out.glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
      out.style = Style{paletteIndex(cell.fg, true), paletteIndex(cell.bg, false),
                        cell.attrs.bold != 0, cell.attrs.underline != 0, cell.attrs.reverse != 0};
    }
  }
  VTermValue value{};
  vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &value);
  view.pen.fg = paletteIndex(value.color, true);
  vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &value);
  view.pen.bg = paletteIndex(value.color, false);
  vterm_state_get_penattr(state_, VTERM_ATTR_BOLD, &value);
  view.pen.bold = value.boolean != 0;
  vterm_state_get_penattr(state_, VTERM_ATTR_UNDERLINE, &value);
  view.pen.underline = value.number != 0;
  vterm_state_get_penattr(state_, VTERM_ATTR_REVERSE, &value);
  view.pen.reverse = value.boolean != 0;
  VTermPos cursor{};
  vterm_state_get_cursorpos(state_, &cursor);
  // libvterm counts from 0, Position from 1: its 0, 0 becomes 1, 1.
  view.cursor = Position{cursor.row + 1, cursor.col + 1};
  view.cursorVisible = cursorVisible_;
  return view;
}

}  // namespace bench
