#include "support/hostile_input.h"

#include <chrono>
#include <string>
#include <vector>

#include "forms/questions.h"
#include "support/scripted_device.h"
#include "terminal/key_decoder.h"
#include "widgets/field_editor.h"

namespace testing_support {
namespace {

bool wellFormed(const model::KeyText& key) {
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0' && key[1] != '\0';
}

std::string where(const widgets::FieldSpec& field) {
  return " in the field at row " + std::to_string(field.row) + ", column " +
         std::to_string(field.column);
}

}  // namespace

std::string typeHostileInput(std::string_view bytes) {
  // In reads of up to 8 bytes, each after a pause that the read's first
  // byte picks: none, just under and at the lone Escape's wait, or past a
  // started sequence's, so that every deadline is met somewhere.
  using std::chrono::milliseconds;
  constexpr milliseconds kPauses[] = {milliseconds(0), terminal::kLoneEscapeWait - milliseconds(1),
                                      terminal::kLoneEscapeWait, terminal::kSequenceWait * 2};
  terminal::KeyDecoder decoder;
  terminal::KeyDecoder::Clock::time_point now{};
  for (std::string_view left = bytes; !left.empty();) {
    const auto read = left.substr(0, 1 + static_cast<unsigned char>(left[0]) % 8);
    left.remove_prefix(read.size());
    now += kPauses[static_cast<unsigned char>(read[0]) / 64];
    decoder.expire(now);
    decoder.feed(read, now);
  }
  decoder.flush();
  ScriptedDevice device;
  for (std::size_t index = 0; decoder.hasKey(); ++index) {
    const model::KeyText key = decoder.next();
    if (!wellFormed(key)) return "key " + std::to_string(index) + " is malformed";
    device.press(key);
  }
  // Every text field of the pages, each row of the networks table too.
  static const std::vector<widgets::FieldSpec> fields = [] {
    std::vector<widgets::FieldSpec> all;
    for (const forms::Question& question : forms::questions())
      if (question.field) all.push_back(*question.field);
    return all;
  }();
  model::Console console(device);
  for (std::size_t field = 0;; ++field) {
    const widgets::FieldSpec& spec = fields[field % fields.size()];
    std::string answer;
    try {
      answer = widgets::editField(console, spec);
    } catch (const ScriptExhausted&) {
      return {};
    }
    if (answer.size() > static_cast<std::size_t>(spec.width))
      return "an answer of " + std::to_string(answer.size()) + " characters" + where(spec);
    for (const char ch : answer)
      if (spec.allowed.find(ch) == std::string_view::npos)
        return "the refused character " + std::to_string(static_cast<unsigned char>(ch)) + " kept" +
               where(spec);
    if (console.cursor().row != spec.row) return "the cursor left the row" + where(spec);
  }
}

}  // namespace testing_support
