#include "terminal/renderer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

#include "model/ascii_look.h"
#include "model/cp437.h"

namespace terminal {
namespace {

// More changed runs than this are painted top to bottom.
constexpr std::size_t kSpansToOrder = 4;

// EL: the rest of the row in the current background.
constexpr std::string_view kEraseToEnd = "\x1b[K";

constexpr model::Cell kBlank{' ', model::Colour{model::kLightGrey, model::kBlack}};

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

// CSI with one count, left out when it is 1, and the final byte.
std::string control(int count, char final) {
  std::string sequence = "\x1b[";
  if (count != 1) appendNumber(sequence, count);
  return sequence + final;
}

}  // namespace

Renderer::Renderer(TerminalProfile profile) : profile_(std::move(profile)) {
  for (std::size_t pair = 0; pair < pens_.size(); ++pair) {
    pens_[pair] = penFor(
        model::Colour{static_cast<std::uint8_t>(pair & 15u), static_cast<std::uint8_t>(pair >> 4)},
        profile_.colours);
    underlines_ = underlines_ || pens_[pair].underline;
  }
  for (std::size_t glyph = 0; glyph < ascii_.size(); ++glyph) {
    const model::AsciiGlyph look = model::asciiGlyph(static_cast<unsigned char>(glyph));
    const char drawn = look.lineDrawing != 0
                           ? profile_.lineDrawing[static_cast<unsigned char>(look.lineDrawing)]
                           : '\0';
    ascii_[glyph] = drawn != 0 ? AsciiByte{drawn, true} : AsciiByte{look.standIn, false};
  }
}

std::string Renderer::frame(const model::Screen& screen) {
  Grid looked;
  const Grid& grid = underlines_ ? (looked = lookOf(screen)) : screen.cells();
  std::string out;
  bool cursorShown = cursorVisible_;
  if (fullPaint_) {
    // The cursor hidden first, so that it is not seen running over the
    // screen; autowrap off, so that writing column 80 never scrolls; then
    // the whole terminal cleared in light grey on black, or in the
    // terminal's own colours where erasing cannot take light grey on black.
    if (!probePending_) out += "\x1b[?25l";
    out += "\x1b[?7l";
    const bool ascii = profile_.encoding == model::cp437::Encoding::Ascii;
    if (ascii) out += profile_.startLineDrawing + profile_.exitLineDrawing;
    lineDrawing_ = false;
    const Pen blank = penOf(kBlank.colour);
    const Pen cleared = erases(blank) ? blank : Pen{};
    appendPenChange(out, kUnknownPen, cleared);
    pen_ = cleared;
    // ED leaves the cursor in place: where the probe's answer put it, or home.
    if (row_ == 0) out += "\x1b[H", row_ = 1, column_ = 1;
    out += "\x1b[2J";
    for (auto& row : shown_)
      row.fill(model::Cell{' ', cleared == blank ? kBlank.colour : kTerminalColours});
    out += profile_.underlineCursor;
    cursorShown = false;
    fullPaint_ = false;
  }
  probePending_ = false;
  const model::Cursor& cursor = screen.cursor();
  std::vector<Span> spans = changedSpans(grid);
  if (spans.size() > kSpansToOrder) {
    // A whole screen: the cells up to the cursor go last, so that the pen is
    // left in the colour of what changes next (a marker, an answer).
    const auto at = std::find_if(spans.begin(), spans.end(), [&](const Span& span) {
      return span.row == cursor.row && span.from < cursor.column && cursor.column <= span.to;
    });
    if (at != spans.end()) {
      const Span head{at->row, at->from, cursor.column, false};
      at->from = cursor.column;
      if (at->from == at->to) spans.erase(at);
      spans.push_back(head);
    }
  }
  std::vector<std::size_t> order(spans.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (spans.size() > 1 && spans.size() <= kSpansToOrder) {
    // A few changes (a selector's marker moving): paint them in the order
    // that costs the fewest bytes.
    std::vector<std::size_t> trial = order;
    std::size_t fewest = SIZE_MAX;
    do {
      Renderer rehearsal = *this;
      std::string bytes;
      for (const std::size_t span : trial) rehearsal.paintSpan(bytes, grid, spans[span]);
      if (bytes.size() < fewest) fewest = bytes.size(), order = trial;
    } while (std::next_permutation(trial.begin(), trial.end()));
  }
  for (const std::size_t span : order) paintSpan(out, grid, spans[span]);
  // Whatever the terminal writes next (a message) is in its own characters.
  setLineDrawing(out, false);
  // After a whole screen, a hidden cursor is put in place too: the next
  // change (a selector's marker) is where it stands.
  if (cursor.row <= visibleRows_ && (cursor.visible || spans.size() > kSpansToOrder))
    moveTo(out, cursor.row, std::min(cursor.column, model::kColumns));
  if (cursorShown != cursor.visible) out += cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
  cursorVisible_ = cursor.visible;
  return out;
}

void Renderer::probeAnswered(const TerminalProfile& proven, const ProbeAnswer& answer) {
  if (probePending_) {
    row_ = answer.row, column_ = answer.column;
  } else if (!fullPaint_ && proven.backColourErase != profile_.backColourErase) {
    invalidate();
  }
  profile_.repeats = proven.repeats;
  profile_.backColourErase = proven.backColourErase;
}

Renderer::Grid Renderer::lookOf(const model::Screen& screen) const {
  Grid grid;
  for (int row = 1; row <= model::kRows; ++row) {
    for (int from = 1, to = 1; from <= model::kColumns; from = to) {
      // A run of one colour, and whether it holds any text.
      const model::Colour colour = screen.at(row, from).colour;
      bool text = false;
      for (; to <= model::kColumns && screen.at(row, to).colour == colour; ++to)
        text = text || screen.at(row, to).glyph != ' ';
      const bool plain = !text && penOf(colour).underline;
      for (int column = from; column < to; ++column)
        grid[row - 1][column - 1] =
            plain ? model::Cell{' ', model::Colour{model::kLightGrey, colour.bg}}
                  : screen.at(row, column);
    }
  }
  return grid;
}

std::vector<Renderer::Span> Renderer::changedSpans(const Grid& grid) const {
  std::vector<Span> spans;
  for (int row = 1; row <= std::min(visibleRows_, model::kRows); ++row) {
    // Where the row ends in blanks of one colour, which EL can draw.
    const model::Cell& last = at(grid, row, model::kColumns);
    int blankFrom = model::kColumns + 1;
    while (blankFrom > 1 && last.glyph == ' ' && at(grid, row, blankFrom - 1) == last) --blankFrom;
    int changedInBlank = 0;
    for (int column = blankFrom; column <= model::kColumns; ++column)
      if (at(grid, row, column) != shown_[row - 1][column - 1]) ++changedInBlank;
    const bool erase =
        changedInBlank > static_cast<int>(kEraseToEnd.size()) && erases(penOf(last.colour));
    for (int column = 1; column <= model::kColumns; ++column) {
      if (at(grid, row, column) == shown_[row - 1][column - 1]) continue;
      if (erase && column >= blankFrom) {
        spans.push_back(Span{row, column, model::kColumns + 1, true});
        break;
      }
      if (!spans.empty() && spans.back().row == row && spans.back().to == column) {
        ++spans.back().to;
      } else {
        spans.push_back(Span{row, column, column + 1, false});
      }
    }
  }
  return spans;
}

void Renderer::paintSpan(std::string& out, const Grid& grid, const Span& span) {
  if (span.eraseToEnd) {
    moveTo(out, span.row, span.from);
    setPen(out, penOf(at(grid, span.row, span.from).colour));
    out += kEraseToEnd;
    for (int column = span.from; column <= model::kColumns; ++column)
      shown_[span.row - 1][column - 1] = at(grid, span.row, column);
    return;
  }
  for (int column = span.from; column < span.to;) {
    const model::Cell& cell = at(grid, span.row, column);
    int count = 1;
    while (column + count < span.to && at(grid, span.row, column + count) == cell) ++count;
    moveTo(out, span.row, column);
    setPen(out, penOf(cell.colour));
    putCells(out, cell.glyph, count);
    for (const int end = column + count; column < end; ++column)
      shown_[span.row - 1][column - 1] = cell;
  }
}

void Renderer::putCells(std::string& out, unsigned char glyph, int count) {
  const int asText = count * glyphBytes(glyph);
  const int repeated = repeats(glyph)
                           ? glyphBytes(glyph) + static_cast<int>(control(count - 1, 'b').size())
                           : INT_MAX;
  // The cursor stays where ECH leaves it: stepping over the blanks after
  // costs about a CUF.
  const int erased = glyph == ' ' && profile_.erasesCharacters && erases(pen_)
                         ? 2 * static_cast<int>(control(count, 'X').size())
                         : INT_MAX;
  if (erased < std::min(asText, repeated)) {
    out += control(count, 'X');
  } else if (repeated < asText) {
    putCell(out, glyph);
    out += control(count - 1, 'b');
    column_ += count - 1;
    if (column_ > model::kColumns) row_ = 0;
  } else {
    for (int i = 0; i < count; ++i) putCell(out, glyph);
  }
}

int Renderer::glyphBytes(unsigned char glyph) const {
  return profile_.encoding == model::cp437::Encoding::Utf8
             ? static_cast<int>(model::cp437::utf8Glyphs()[glyph].size())
             : 1;
}

bool Renderer::repeats(unsigned char glyph) const {
  // REP repeats the character itself, which a character of the line-drawing
  // set may not be.
  return profile_.repeats &&
         (profile_.encoding != model::cp437::Encoding::Ascii || !ascii_[glyph].lineDrawing);
}

void Renderer::moveTo(std::string& out, int row, int column) {
  if (row_ == row && column_ == column) return;
  std::string best = "\x1b[";
  if (row != 1 || column != 1) appendNumber(best, row);
  if (column != 1) best += ';', appendNumber(best, column);
  best += 'H';
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (row_ != 0) {
    // The row first (line feeds keep the column: the output is not
    // post-processed), then the column from where that leaves the cursor.
    const int down = row - row_;
    std::string vertical;
    if (down > 0)
      vertical = down <= 4 ? std::string(static_cast<std::size_t>(down), '\n') : control(down, 'B');
    if (down < 0) vertical = control(-down, 'A');
    const int right = column - column_;
    if (right == 0) consider(vertical);
    if (right > 0) consider(vertical + control(right, 'C'));
    if (right < 0)
      consider(vertical + (right >= -3 ? std::string(static_cast<std::size_t>(-right), '\b')
                                       : control(-right, 'D')));
    if (column == 1) consider('\r' + vertical);
    if (column > 1) consider('\r' + vertical + control(column - 1, 'C'));
    if (down == 0 && right > 0) {
      // Rewriting the cells in between can be cheaper than any move.
      const int cost = rewriteCost(row, column_, column);
      if (cost >= 0 && static_cast<std::size_t>(cost) < best.size()) {
        for (int at = column_; at < column; ++at) putCell(out, shown_[row - 1][at - 1].glyph);
        return;
      }
    }
  }
  out += best;
  row_ = row, column_ = column;
}

int Renderer::rewriteCost(int row, int from, int to) const {
  const auto& glyphs = model::cp437::utf8Glyphs();
  int cost = 0;
  for (int at = from; at < to; ++at) {
    const model::Cell& cell = shown_[row - 1][at - 1];
    if (penOf(cell.colour) != pen_) return -1;
    switch (profile_.encoding) {
      case model::cp437::Encoding::Utf8: cost += static_cast<int>(glyphs[cell.glyph].size()); break;
      case model::cp437::Encoding::Cp437: ++cost; break;
      case model::cp437::Encoding::Ascii:
        if (ascii_[cell.glyph].lineDrawing != lineDrawing_) return -1;
        ++cost;
        break;
    }
  }
  return cost;
}

bool Renderer::erases(const Pen& pen) const {
  return !pen.bold && !pen.faint && !pen.underline && !pen.reverse &&
         (profile_.backColourErase || pen == Pen{});
}

void Renderer::setPen(std::string& out, const Pen& pen) {
  appendPenChange(out, pen_, pen);
  pen_ = pen;
}

void Renderer::setLineDrawing(std::string& out, bool on) {
  if (on == lineDrawing_) return;
  out += on ? profile_.enterLineDrawing : profile_.exitLineDrawing;
  lineDrawing_ = on;
}

void Renderer::putCell(std::string& out, unsigned char glyph) {
  switch (profile_.encoding) {
    case model::cp437::Encoding::Utf8: out += model::cp437::utf8Glyphs()[glyph]; break;
    case model::cp437::Encoding::Cp437: out += static_cast<char>(glyph); break;
    case model::cp437::Encoding::Ascii:
      setLineDrawing(out, ascii_[glyph].lineDrawing);
      out += ascii_[glyph].byte;
      break;
  }
  // With autowrap off the cursor stays in column 80; call that unknown.
  if (++column_ > model::kColumns) row_ = 0;
}

}  // namespace terminal
