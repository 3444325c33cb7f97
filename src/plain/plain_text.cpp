/*
 * Turns a form page, laid out by row and column in code page 437, into lines that read well
 * without a screen. pageLines places the texts in rows, puts placeholders where unlabelled fields
 * stand, passes the rows through plainLine and joins neighbouring ones into paragraphs. A
 * paragraph is filed by its first row: on request, after the last question, or first. Columns are
 * worked out before the encoding changes, since one glyph can become several bytes.
 */
#include "plain/plain_text.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "model/ascii_look.h"
#include "model/cp437.h"

namespace plain {
namespace {

// The shades, the box drawing and the blocks of code page 437.
constexpr unsigned char kFirstFrameGlyph = 0xB0;
constexpr unsigned char kLastFrameGlyph = 0xDF;
// It stands apart from the range because the codes from 0xE0 on include Greek letters and
// mathematical signs, which are kept.
constexpr unsigned char kMiddleDot = 0xFA;

bool screenOnly(unsigned char code) {
  return (code >= kFirstFrameGlyph && code <= kLastFrameGlyph) || code == kMiddleDot;
}

// Without an ASCII letter or digit a row counts as decoration, so pageLines leaves out one of
// dashes alone.
bool readable(const std::string& line) {
  return std::ranges::any_of(line,
                             [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); });
}

int lastRowOf(const forms::Label& label) {
  return label.row + static_cast<int>(std::ranges::count(label.text, '\n'));
}

// The last row of the page's questions, or past the page's last when its
// texts are all read first: it has no question, or no wait after them.
int lastQuestionRow(const forms::Page& page) {
  int last = -1;
  for (const forms::Step& step : page.steps) {
    if (const auto* field = std::get_if<forms::FieldStep>(&step)) {
      last = std::max({last, field->field.row, lastRowOf(field->label)});
    } else if (const auto* choice = std::get_if<forms::ChoiceStep>(&step)) {
      last = std::max(last, lastRowOf(choice->label));
      for (const widgets::SelectorOption& option : choice->selector->options)
        last = std::max(last, option.cell.row);
    } else if (const auto* toggles = std::get_if<forms::ToggleStep>(&step)) {
      last = std::max({last, lastRowOf(toggles->label), toggles->keys.row});
      for (const widgets::SelectorOption& option : toggles->selector->options)
        last = std::max(last, option.cell.row);
    } else if (const auto* table = std::get_if<forms::NetworksStep>(&step)) {
      // With 5 rows and the first name at row 10, the last is row 14.
      last = std::max(last, table->firstName.row + forms::kNetworkRows - 1);
    }
  }
  const bool waitsAfter =
      !page.steps.empty() && std::holds_alternative<forms::AnyKeyStep>(page.steps.back());
  // No row lies past the largest int, so pageLines then files nothing under afterQuestions, whose
  // texts are read at a wait.
  return last >= 0 && waitsAfter ? last : std::numeric_limits<int>::max();
}

}  // namespace

std::string plainLine(std::string_view cp437, model::cp437::Encoding encoding) {
  std::string line;
  bool blank = true;  // none at the start
  for (const char ch : cp437) {
    const auto code = static_cast<unsigned char>(ch);
    // Frame glyphs count as blanks, and a run of both gives one: 0xBA, two blanks, "Name", 0xB3,
    // "City" becomes "Name City".
    if (ch == ' ' || screenOnly(code)) {
      if (!blank) line += ' ';
      blank = true;
      continue;
    }
    blank = false;
    if (code < 0x80 || encoding == model::cp437::Encoding::Cp437) {
      line += ch;
    } else if (encoding == model::cp437::Encoding::Ascii) {
      line += model::asciiGlyph(code).standIn;
    } else {
      line += model::cp437::utf8Glyphs()[code];
    }
  }
  if (line.ends_with(' ')) line.pop_back();
  return line;
}

PageLines pageLines(const forms::Page& page, model::cp437::Encoding encoding) {
  std::map<int, std::string> rows;
  std::set<int> rowsOnRequest;
  for (const forms::Text& text : page.texts) {
    if (text.audience == forms::Audience::kScreen) continue;
    // One such text puts its whole row on request, with whatever else stands there.
    if (text.audience == forms::Audience::kOnRequest) rowsOnRequest.insert(text.row);
    std::string& row = rows[text.row];
    std::string repeated;
    for (int i = 0; i < text.repeat; ++i) repeated += text.text;
    // Columns count from 1: a text of 3 characters at column 5 starts at offset 4 and needs a row
    // of 7. Where texts overlap, the later one wins.
    const auto column = static_cast<std::size_t>(text.column - 1);
    if (row.size() < column + repeated.size()) row.resize(column + repeated.size(), ' ');
    row.replace(column, repeated.size(), repeated);
  }
  // Right to left, so that a placeholder wider than its field moves nothing
  // still to be placed.
  std::vector<const forms::FieldStep*> unlabelled;
  for (const forms::Step& step : page.steps)
    if (const auto* field = std::get_if<forms::FieldStep>(&step);
        field && field->label.text.empty())
      unlabelled.push_back(field);
  std::ranges::sort(unlabelled, std::greater{},
                    [](const forms::FieldStep* field) { return field->field.column; });
  for (const forms::FieldStep* step : unlabelled) {
    const auto found = rows.find(step->field.row);
    if (found == rows.end() || !readable(found->second)) continue;
    std::string& row = found->second;
    const auto column = static_cast<std::size_t>(step->field.column - 1);
    // replace throws when it starts past the end, so a short row is padded first; a width reaching
    // beyond the end is cut to what is there.
    if (row.size() < column) row.resize(column, ' ');
    row.replace(column, static_cast<std::size_t>(step->field.width),
                '<' + std::string(step->part) + '>');
  }
  const int lastQuestion = lastQuestionRow(page);
  PageLines lines;
  // Rows one below the other that start in the same column read as one
  // paragraph, one line here, broken between words where it is said.
  std::string paragraph;
  int paragraphRow = 0;
  int lastRow = -1;
  std::size_t lastColumn = 0;
  const auto endParagraph = [&] {
    if (paragraph.empty()) return;
    (rowsOnRequest.contains(paragraphRow) ? lines.onRequest
     : paragraphRow > lastQuestion        ? lines.afterQuestions
                                          : lines.first)
        .push_back(std::move(paragraph));
    paragraph.clear();
  };
  for (const auto& [number, row] : rows) {
    const std::string line = plainLine(row, encoding);
    // Skipping leaves lastRow as it was, so a decorative row also ends the paragraph above it.
    if (!readable(line)) continue;
    // Taken from the raw row, since plainLine drops the indent; a readable row is never all
    // blanks, so a column is found.
    const std::size_t column = row.find_first_not_of(' ');
    if (number != lastRow + 1 || column != lastColumn ||
        rowsOnRequest.contains(number) != rowsOnRequest.contains(paragraphRow)) {
      endParagraph();
      paragraphRow = number;
    }
    paragraph += (paragraph.empty() ? "" : " ") + line;
    lastRow = number;
    lastColumn = column;
  }
  // The last paragraph has no row after it to end it.
  endParagraph();
  return lines;
}

}  // namespace plain
