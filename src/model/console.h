// The console every screen and widget draws on and reads keys from: the
// in-memory screen plus a device that shows it, delivers keys and sounds the
// tone (a terminal, or a script of keys in the tests).
#pragma once

#include "model/keys.h"
#include "model/screen.h"

namespace model {

class Device {
 public:
  virtual ~Device() = default;
  // The next key typed, or the empty text at once when none is waiting.
  virtual KeyText pollKey() = 0;
  // Shows the screen as it stands and blocks until a key may be waiting.
  virtual void waitForKey(const Screen& screen) = 0;
  // A tone of the given pitch, for a duration in clock ticks (18.2 a second).
  virtual void tone(int hertz, double ticks) = 0;
};

class Console : public Screen {
 public:
  explicit Console(Device& device) : device_(device) {}

  KeyText pollKey() { return device_.pollKey(); }
  // Waits for the next key and returns its text.
  KeyText nextKey();
  // Waits for the next key and returns its code.
  KeyCode readKey() { return keyCode(nextKey()); }
  void tone(int hertz, double ticks) { device_.tone(hertz, ticks); }

 private:
  Device& device_;
};

}  // namespace model
