// A fixed script of keys for a program on the terminal, each key marked with
// what it is measured as, and the places to stand still or to take a screen's
// first paint.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// kConfirm: Enter, which confirms an answer.
enum class KeyKind { kTyped, kBackspace, kSelectorMove, kToggle, kConfirm, kOther };

struct ScriptStep {
  std::string key;  // the bytes an xterm sends; empty for a pause
  KeyKind kind = KeyKind::kOther;
  std::string firstPaintOf;  // the screen this key's answer first paints
  std::string idleAt;        // for a pause: where the program waits
};

inline constexpr std::string_view kEnterKey = "\r";
inline constexpr std::string_view kBackspaceKey = "\x7f";
inline constexpr std::string_view kUpKey = "\x1b[A";
inline constexpr std::string_view kDownKey = "\x1b[B";
inline constexpr std::string_view kRightKey = "\x1b[C";
inline constexpr std::string_view kLeftKey = "\x1b[D";

class KeyScript {
 public:
  // The program's first paint on starting, when it has one.
  explicit KeyScript(std::string startScreen = {}) : startScreen_(std::move(startScreen)) {}

  KeyScript& type(std::string_view text) {
    for (const char ch : text) add(std::string(1, ch), KeyKind::kTyped);
    return *this;
  }
  // The text with a slip before its last character, put right with Backspace.
  KeyScript& typeWithSlip(std::string_view text) {
    type(text.substr(0, text.size() - 1)).type("z").backspace();
    return type(text.substr(text.size() - 1));
  }
  KeyScript& backspace(int times = 1) {
    for (int i = 0; i < times; ++i) add(std::string(kBackspaceKey), KeyKind::kBackspace);
    return *this;
  }
  KeyScript& field(std::string_view text) { return type(text).enter(); }
  KeyScript& enter() { return add(std::string(kEnterKey), KeyKind::kConfirm); }
  KeyScript& move(std::string_view arrow) {
    return add(std::string(arrow), KeyKind::kSelectorMove);
  }
  KeyScript& toggle() { return add(" ", KeyKind::kToggle); }
  KeyScript& key(std::string_view bytes) { return add(std::string(bytes), KeyKind::kOther); }
  // The answer to the last key is the first paint of this screen.
  KeyScript& paints(std::string screen) {
    steps_.back().firstPaintOf = std::move(screen);
    return *this;
  }
  KeyScript& idle(std::string where) {
    steps_.push_back(ScriptStep{{}, KeyKind::kOther, {}, std::move(where)});
    return *this;
  }

  const std::string& startScreen() const { return startScreen_; }
  const std::vector<ScriptStep>& steps() const { return steps_; }

 private:
  KeyScript& add(std::string key, KeyKind kind) {
    steps_.push_back(ScriptStep{std::move(key), kind, {}, {}});
    return *this;
  }

  std::string startScreen_;
  std::vector<ScriptStep> steps_;
};

}  // namespace bench
