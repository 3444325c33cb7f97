// Terminal bytes to PC keys: the forms real terminals send.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using console::KeyCode;
using console::KeyDecoder;

std::vector<KeyCode> decode(const std::string& bytes,
                            console::Encoding encoding = console::Encoding::Utf8) {
  KeyDecoder decoder(encoding);
  decoder.feed(bytes);
  decoder.flush();
  std::vector<KeyCode> codes;
  while (decoder.hasKey()) codes.push_back(console::keyCode(decoder.next()));
  return codes;
}

constexpr KeyCode ext(int scanCode) { return static_cast<KeyCode>(scanCode * 256); }

struct DecodeCase {
  const char* what;
  std::string bytes;
  std::vector<KeyCode> keys;
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, YieldsThePcKeys) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().keys) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Decoding,
    ::testing::Values(
        DecodeCase{"printable", "aZ ~", {'a', 'Z', ' ', '~'}},
        DecodeCase{"enter from CR, LF, and CR LF once", "\r\n\r\n", {13, 13}},
        DecodeCase{"lone LF", "x\n", {'x', 13}},
        DecodeCase{"backspace from DEL and BS", "\x7f\b", {8, 8}},
        DecodeCase{"tab and control keys", "\t\x01", {9, 1}},
        DecodeCase{"NUL is Ctrl-@", std::string("a\0b", 3), {'a', ext(3), 'b'}},
        DecodeCase{"arrows, CSI", "\x1b[A\x1b[D\x1b[C\x1b[B", {ext(72), ext(75), ext(77), ext(80)}},
        DecodeCase{"arrows, SS3", "\x1bOA\x1bOD\x1bOC\x1bOB", {ext(72), ext(75), ext(77), ext(80)}},
        DecodeCase{"ctrl arrow is not the arrow", "\x1b[1;5D\x1b[1;5C", {ext(115), ext(116)}},
        DecodeCase{"alt and shift arrows", "\x1b[1;3A\x1b[1;2B", {ext(152), ext(145)}},
        DecodeCase{"rxvt shift and ctrl arrows", "\x1b[d\x1bOc", {ext(115), ext(116)}},
        DecodeCase{
            "home end xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {ext(71), ext(79), ext(71), ext(79)}},
        DecodeCase{"home end vt220 and rxvt",
                   "\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
                   {ext(71), ext(79), ext(71), ext(79)}},
        DecodeCase{"insert delete pages",
                   "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
                   {ext(82), ext(83), ext(73), ext(81)}},
        DecodeCase{
            "F1 to F4 xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
        DecodeCase{"F1 to F5 vt220",
                   "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
                   {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        DecodeCase{"F1 to F5 linux console",
                   "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
                   {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        DecodeCase{"F6 to F12",
                   "\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
                   {ext(64), ext(68), ext(133), ext(134)}},
        DecodeCase{"ctrl delete and rxvt ctrl home", "\x1b[3;5~\x1b[7^", {ext(147), ext(119)}},
        DecodeCase{"alt letter, digit and arrow",
                   "\x1bx\x1b"
                   "1\x1b\x1b[A",
                   {ext(45), ext(120), ext(152)}},
        DecodeCase{"lone escape at silence", "\x1b", {27}},
        DecodeCase{"escape between keys", "a\x1b", {'a', 27}},
        DecodeCase{"bracketed paste markers vanish", "\x1b[200~hi\x1b[201~", {'h', 'i'}},
        DecodeCase{"unknown keys are one unknown key each",
                   "\x1b[25~\x1b[29~\x1b[E\x1bOj\x1b[[Z\x1b!",
                   {ext(255), ext(255), ext(255), ext(255), ext(255), ext(255)}},
        DecodeCase{"replies and mouse reports vanish", "\x1b[?1;2c\x1b[<0;3;4Mq", {'q'}},
        DecodeCase{"sequence cut short vanishes", "\x1b[1;5", {}},
        DecodeCase{"sequence broken by a control byte", "\x1b[1\r", {13}},
        DecodeCase{"e acute is one key, its code page code", "\xc3\xa9", {130}},
        DecodeCase{"euro sign is one foreign key", "\xe2\x82\xac", {0xFF}},
        DecodeCase{"emoji is one foreign key", "\xf0\x9f\x98\x80", {0xFF}},
        DecodeCase{"box glyph typed is its code", "\xe2\x94\x80", {196}},
        DecodeCase{"stray continuation byte", "\x80x", {0xFF, 'x'}},
        DecodeCase{"character cut short then ascii", "\xc3x", {0xFF, 'x'}},
        DecodeCase{"overlong form", "\xc0\xaf", {0xFF, 0xFF}},
        DecodeCase{"alt e acute is an unknown key", "\x1b\xc3\xa9z", {ext(255), 'z'}}),
    [](const auto& testInfo) {
      std::string name;
      for (const char ch : std::string(testInfo.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(KeyDecoderTiming, EscapeWaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_TRUE(decoder.pending());
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed("[D");  // the arrow's remaining bytes arrive in a later read
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(console::keyCode(decoder.next()), console::key::kLeft);
}

TEST(KeyDecoderTiming, KeysTypedAheadComeInOrder) {
  KeyDecoder decoder;
  decoder.feed("ab\x1b[Dc\r");
  std::vector<KeyCode> codes;
  while (decoder.hasKey()) codes.push_back(console::keyCode(decoder.next()));
  EXPECT_EQ(codes, (std::vector<KeyCode>{'a', 'b', console::key::kLeft, 'c', 13}));
}

TEST(KeyDecoderEncoding, CodePage437TerminalSendsBytesAsTheyAre) {
  EXPECT_EQ(decode("\x82\xc4", console::Encoding::Cp437), (std::vector<KeyCode>{130, 196}));
}

TEST(KeyDecoderHostileInput, RandomBytesYieldOnlyWellFormedKeys) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> byte(0, 255);
  KeyDecoder decoder;
  for (int round = 0; round < 2000; ++round) {
    std::string chunk;
    const int length = byte(random) % 64;
    for (int i = 0; i < length; ++i) chunk += static_cast<char>(byte(random));
    decoder.feed(chunk);
    if (round % 7 == 0) decoder.flush();
    while (decoder.hasKey()) {
      const console::KeyText key = decoder.next();
      ASSERT_TRUE(key.size() == 1 || key.size() == 2);
      if (key.size() == 1) {
        ASSERT_NE(key[0], '\0');
      } else {
        ASSERT_EQ(key[0], '\0');
        ASSERT_NE(key[1], '\0');
      }
    }
  }
}

}  // namespace
