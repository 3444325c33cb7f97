// A console device for the tests: keys come from a script, tones are
// counted, and running out of keys ends the test instead of hanging it.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/console.h"
#include "support/console_printers.h"
#include "support/sample_run.h"

namespace testing_support {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

class ScriptedDevice : public model::Device {
 public:
  // Each character of the text is one plain key ("\r" is Enter).
  void type(std::string_view text) {
    for (const char ch : text) keys_.push_back(model::plainKey(static_cast<unsigned char>(ch)));
  }
  void press(const model::KeyText& key) { keys_.push_back(key); }
  void press(std::initializer_list<model::KeyText> keys) { keys_.insert(keys_.end(), keys); }

  model::KeyText pollKey() override {
    if (keys_.empty()) return {};
    model::KeyText key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void waitForKey(const model::Screen&) override {
    if (keys_.empty()) throw ScriptExhausted();
  }
  void tone(int hertz, double ticks) override {
    ++tones;
    lastHertz = hertz;
    lastTicks = ticks;
  }

  bool allKeysUsed() const { return keys_.empty(); }

  int tones = 0;
  int lastHertz = 0;
  double lastTicks = 0;

 private:
  std::deque<model::KeyText> keys_;
};

// The keys of the program, as the console delivers them.
inline const model::KeyText kEnter = "\r";
inline const model::KeyText kBackspace = "\b";
inline const model::KeyText kEscape = "\x1b";
inline const model::KeyText kUp = model::extendedKey(model::scan::kUp);
inline const model::KeyText kDown = model::extendedKey(model::scan::kDown);
inline const model::KeyText kLeft = model::extendedKey(model::scan::kLeft);
inline const model::KeyText kRight = model::extendedKey(model::scan::kRight);

// Keys of the sample run, as the console delivers them.
inline void pressSample(ScriptedDevice& device, const std::vector<SampleKey>& keys) {
  for (const SampleKey& key : keys) {
    switch (key.kind) {
      case SampleKey::kText: device.type(key.text); break;
      case SampleKey::kEnter: device.press(kEnter); break;
      case SampleKey::kRight: device.press(kRight); break;
      case SampleKey::kDown: device.press(kDown); break;
      case SampleKey::kSpace: device.type(" "); break;
      case SampleKey::kAnyKey: device.type("x"); break;
    }
  }
}

}  // namespace testing_support
