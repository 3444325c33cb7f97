// Turns the bytes a terminal sends into the keys of the PC keyboard: plain
// keys, extended keys (arrows, function keys, Home, End and the like, with
// their Ctrl, Shift and Alt variants) and one unknown key for a complete
// sequence it does not know. Bytes go in as they arrive; keys come out in order.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "console/keys.h"

namespace console {

// How the terminal encodes characters beyond ASCII.
enum class Encoding { Utf8, Cp437 };

// The key of a typed character that code page 437 does not have.
inline constexpr unsigned char kForeignCharacter = 0xFF;

class KeyDecoder {
 public:
  explicit KeyDecoder(Encoding encoding = Encoding::Utf8) : encoding_(encoding) {}

  void feed(std::string_view bytes);
  // True while an escape sequence or a character is cut short and the next
  // bytes may complete it.
  bool pending() const { return state_ != State::Ground; }
  // The input has gone silent: a lone Escape is the Escape key, a character
  // cut short is one foreign character, a sequence cut short is dropped.
  void flush();
  // The next decoded key, or the empty text.
  KeyText next();
  bool hasKey() const { return !keys_.empty(); }

 private:
  enum class State { Ground, Escape, Csi, LinuxFunction, Ss3, Utf8 };

  void feedByte(unsigned char byte);
  void ground(unsigned char byte);
  void escape(unsigned char byte);
  void csi(unsigned char byte);
  void ss3(unsigned char byte);
  void utf8(unsigned char byte);
  void startUtf8(unsigned char lead);
  void finishSequence(char final);
  void emitPlain(unsigned char code);
  void emitExtended(unsigned char scanCode, int modifiers);
  void reset();

  Encoding encoding_;
  State state_ = State::Ground;
  bool alt_ = false;          // an Escape came before this key
  bool afterReturn_ = false;  // a line feed right after a carriage return is the same Enter
  std::string params_;        // parameter bytes of the sequence under way
  char32_t codePoint_ = 0;
  int utf8Left_ = 0;
  unsigned char utf8Min_ = 0x80, utf8Max_ = 0xBF;  // range of the next continuation byte
  std::deque<KeyText> keys_;
};

}  // namespace console
