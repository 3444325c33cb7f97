#include "plain/plain_text.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "model/ascii_look.h"
#include "model/cp437.h"
#include "process/line_breaks.h"

namespace plain {
namespace {

// The shades, the box drawing and the blocks of code page 437.
constexpr unsigned char kFirstFrameGlyph = 0xB0;
constexpr unsigned char kLastFrameGlyph = 0xDF;
constexpr unsigned char kMiddleDot = 0xFA;

bool screenOnly(unsigned char code) {
  return (code >= kFirstFrameGlyph && code <= kLastFrameGlyph) || code == kMiddleDot;
}

}  // namespace

std::string plainLine(std::string_view cp437, model::cp437::Encoding encoding) {
  std::string line;
  bool blank = true;  // none at the start
  for (const char ch : cp437) {
    const auto code = static_cast<unsigned char>(ch);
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

std::vector<std::string> pageLines(const forms::Page& page, model::cp437::Encoding encoding) {
  std::map<int, std::string> rows;
  for (const forms::Text& text : page.texts) {
    if (text.audience == forms::Audience::kScreen) continue;
    std::string& row = rows[text.row];
    std::string repeated;
    for (int i = 0; i < text.repeat; ++i) repeated += text.text;
    const auto column = static_cast<std::size_t>(text.column - 1);
    if (row.size() < column + repeated.size()) row.resize(column + repeated.size(), ' ');
    row.replace(column, repeated.size(), repeated);
  }
  const auto readable = [](const std::string& line) {
    return std::ranges::any_of(
        line, [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); });
  };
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
    if (row.size() < column) row.resize(column, ' ');
    row.replace(column, static_cast<std::size_t>(step->field.width),
                '<' + std::string(step->part) + '>');
  }
  std::vector<std::string> lines;
  std::string carried;  // the words a line too wide for the terminal gives the next
  for (const auto& [number, row] : rows) {
    std::string line = plainLine(row, encoding);
    if (!readable(line)) continue;
    if (!carried.empty()) line = carried + " " + line;
    const std::string broken = process::wrapped(line);
    const std::size_t lastBreak = broken.rfind('\n');
    carried = lastBreak == std::string::npos ? "" : broken.substr(lastBreak + 1);
    lines.push_back(lastBreak == std::string::npos ? broken : broken.substr(0, lastBreak));
  }
  if (!carried.empty()) lines.push_back(carried);
  return lines;
}

}  // namespace plain
