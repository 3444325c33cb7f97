// Turns the bytes a terminal sends into the keys of the PC keyboard: plain
// keys, extended keys (arrows, function keys, Home, End and the like, with
// their Ctrl, Shift and Alt variants), one unknown key for a complete
// sequence it does not know, and nothing at all for the replies and reports
// a terminal sends unasked.
// Bytes go in as they arrive, with the time they came; keys come out in order.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/cp437.h"
#include "model/keys.h"
#include "terminal/probe.h"

namespace terminal {

// The key of a typed character that code page 437 does not have.
inline constexpr unsigned char kForeignCharacter = 0xFF;

// A string control (OSC, DCS, APC, PM, SOS) longer than this is given up:
// the decoder reads keys again from the byte after the bound. A clipboard
// reply of OSC 52, the longest a terminal sends, ends well within it.
inline constexpr std::size_t kMaxStringBytes = std::size_t{64} * 1024;

// Escape alone becomes the Escape key after this much silence; the rest of a
// started sequence may take longer on a slow link before it is dropped.
inline constexpr std::chrono::milliseconds kLoneEscapeWait{50};
inline constexpr std::chrono::milliseconds kSequenceWait{1000};

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  explicit KeyDecoder(model::cp437::Encoding encoding = model::cp437::Encoding::Utf8)
      : encoding_(encoding) {}

  // Bytes that arrived at the given time; what was cut short and has waited
  // past its deadline by then is resolved first.
  void feed(std::string_view bytes, Clock::time_point arrived = {});
  // True while an escape sequence or a character is cut short and the next
  // bytes may complete it.
  bool pending() const { return state_ != State::Ground; }
  // When what is cut short is given up, if anything is.
  std::optional<Clock::time_point> deadline() const;
  // Resolves what is cut short if its deadline has come.
  void expire(Clock::time_point now);
  // The input has ended: a lone Escape is the Escape key, a character cut
  // short is one foreign character, a sequence cut short is dropped.
  void flush();
  // The next decoded key, or the empty text.
  model::KeyText next();
  bool hasKey() const { return !keys_.empty(); }
  // From now on the answers to the terminal probe are taken as such, not as
  // keys, until its cursor position report has come.
  void awaitProbeAnswer() { awaiting_ = true; }
  bool awaitingProbeAnswer() const { return awaiting_; }
  // The probe's answers, once, when they have come.
  std::optional<ProbeAnswer> takeProbeAnswer() { return std::exchange(answer_, std::nullopt); }

 private:
  enum class State { Ground, Escape, Csi, LinuxFunction, Ss3, Mouse, String, StringEscape, Utf8 };

  void feedByte(unsigned char byte);
  void ground(unsigned char byte);
  void escape(unsigned char byte);
  void csi(unsigned char byte);
  void ss3(unsigned char byte);
  void string(unsigned char byte);
  void stringEscape(unsigned char byte);
  void utf8(unsigned char byte);
  void startUtf8(unsigned char lead);
  void collect(unsigned char byte);
  void finishCsi(char final);
  void finishSs3(char final);
  bool takeAnswer(char final);
  void emitCodePoint(char32_t codePoint, int modifiers);
  void emitPlain(unsigned char code);
  void emitExtended(unsigned char scanCode, int modifiers);
  void reset();

  model::cp437::Encoding encoding_;
  State state_ = State::Ground;
  Clock::time_point lastInput_{};
  bool alt_ = false;          // an Escape came before this key
  bool afterReturn_ = false;  // a line feed right after a carriage return is the same Enter
  std::string params_;        // parameter and intermediate bytes of the sequence under way
  bool overlong_ = false;     // more of them than any key has
  std::size_t skipLeft_ = 0;  // bytes of a mouse report still to come
  std::size_t stringBytes_ = 0;
  char32_t codePoint_ = 0;
  int utf8Left_ = 0;
  unsigned char utf8Min_ = 0x80, utf8Max_ = 0xBF;  // range of the next continuation byte
  std::deque<model::KeyText> keys_;
  bool awaiting_ = false;
  std::optional<int> kind_;  // the terminal's kind, from an answer before the position
  std::optional<ProbeAnswer> answer_;
};

}  // namespace terminal
