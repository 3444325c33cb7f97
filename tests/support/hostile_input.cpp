#include "support/hostile_input.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "console/field_editor.h"
#include "console/key_decoder.h"
#include "forms/char_sets.h"
#include "forms/layout.h"
#include "support/scripted_device.h"

namespace testing_support {
namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool wellFormed(const console::KeyText& key) {
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0' && key[1] != '\0';
}

const console::FieldSpec kFields[] = {
    forms::textField(9, 28, 33, forms::NAME_CHARS),
    forms::textField(10, 28, 2, forms::NUMBER_CHARS),
    forms::textField(12, 28, 33, forms::TEXT_CHARS),
    forms::textField(15, 1, 39, forms::NAME_CHARS),
    {10, 4, 5, forms::kDot[0], 7, 0, 11, 0, forms::TAG_CHARS, "\r"},
};

}  // namespace

void typeHostileInput(std::string_view bytes) {
  // In reads of up to 8 bytes, each after a pause that the read's first
  // byte picks: none, just under and at the lone Escape's wait, or past a
  // started sequence's, so that every deadline is met somewhere.
  using std::chrono::milliseconds;
  constexpr milliseconds kPauses[] = {milliseconds(0), console::kLoneEscapeWait - milliseconds(1),
                                      console::kLoneEscapeWait, console::kSequenceWait * 2};
  console::KeyDecoder decoder;
  console::KeyDecoder::Clock::time_point now{};
  for (std::string_view left = bytes; !left.empty();) {
    const auto read = left.substr(0, 1 + static_cast<unsigned char>(left[0]) % 8);
    left.remove_prefix(read.size());
    now += kPauses[static_cast<unsigned char>(read[0]) / 64];
    decoder.expire(now);
    decoder.feed(read, now);
  }
  decoder.flush();
  ScriptedDevice device;
  while (decoder.hasKey()) {
    const console::KeyText key = decoder.next();
    require(wellFormed(key));
    device.press(key);
  }
  console::Console console(device);
  for (std::size_t field = 0;; ++field) {
    const console::FieldSpec& spec = kFields[field % std::size(kFields)];
    std::string answer;
    try {
      answer = console::editField(console, spec);
    } catch (const ScriptExhausted&) {
      return;
    }
    require(answer.size() <= static_cast<std::size_t>(spec.width));
    for (const char ch : answer) require(spec.allowed.find(ch) != std::string_view::npos);
    require(console.cursor().row == spec.row);
  }
}

}  // namespace testing_support
