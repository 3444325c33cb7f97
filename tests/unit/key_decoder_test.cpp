// Terminal bytes to PC keys: the forms real terminals send.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using model::KeyCode;
using terminal::KeyDecoder;

// Feeds all bytes at once, then flushes as if the input had gone silent, and collects the keys in
// order. The flush is what turns a lone Escape into key 27 and drops a sequence cut short; without
// it both would stay pending.
std::vector<KeyCode> decode(const std::string& bytes,
                            model::cp437::Encoding encoding = model::cp437::Encoding::Utf8) {
  KeyDecoder decoder(encoding);
  decoder.feed(bytes);
  decoder.flush();
  std::vector<KeyCode> codes;
  while (decoder.hasKey()) codes.push_back(model::keyCode(decoder.next()));
  return codes;
}

// Builds the code of a key that has no character: the scan code in the high byte and zero in the
// low one, so ext(72), the up arrow, is 18432 and cannot be mistaken for the letter with code 72.
// ext(255) is the answer for a key that is not known.
constexpr KeyCode ext(int scanCode) { return static_cast<KeyCode>(scanCode * 256); }

struct DecodeCase {
  const char* what;
  // A std::string and not a C string, because one case holds a NUL in the middle.
  std::string bytes;
  // All keys the bytes yield, in order; an empty list means that they vanish. Plain 0xFF stands
  // for a character outside code page 437 and ext(255) for an unknown key, so the two must not be
  // swapped.
  std::vector<KeyCode> keys;
};

// Lets GoogleTest print the label in place of the raw escape bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.what; }

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, YieldsThePcKeys) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().keys) << GetParam().what;
}

// The number after the semicolon is one plus a sum of modifiers: Shift 1, Alt 2, Ctrl 4, Caps Lock
// 64, Num Lock 128. So 5 is Ctrl, 65 is Caps Lock and gives A, and 66 is Caps Lock with Shift and
// gives a. After a colon, 1 is a press, 2 a repeat and 3 a release. In the overflow cases
// 4294967309 is 2 to the 32nd plus 13: cut to 32 bits it would turn into Enter, so the decoder
// must answer with an unknown key.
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
        DecodeCase{"alt e acute is an unknown key", "\x1b\xc3\xa9z", {ext(255), 'z'}},
        // Replies and reports a terminal sends unasked, dropped whole.
        DecodeCase{"OSC 52 clipboard ended by BEL", "\x1b]52;c;SGVsbG8gV29ybGQ=\ax", {'x'}},
        DecodeCase{"OSC 11 colour ended by ST", "\x1b]11;rgb:ffff/ffff/dddd\x1b\\x", {'x'}},
        DecodeCase{"DCS reply", "\x1bP1$r0;31m red\x1b\\x", {'x'}},
        DecodeCase{"APC PM and SOS", "\x1b_Gi=1;OK\x1b\\\x1b^pm\a\x1bXsos\x1b\\x", {'x'}},
        DecodeCase{"string cut by a new sequence", "\x1b]0;title\x1b[A", {ext(72)}},
        DecodeCase{"string cancelled by CAN and SUB", "\x1b]abc\x18x\x1bPdef\x1ay", {'x', 'y'}},
        DecodeCase{"string cut short vanishes", "\x1b]52;c;SGVs", {}},
        DecodeCase{"X10 mouse report", "\x1b[M !!\x1b[M\xff\xc3\xa9x", {'x'}},
        DecodeCase{"DECRQM replies", "\x1b[?2004;1$y\x1b[4;2$yx", {'x'}},
        DecodeCase{"rxvt shift insert", "\x1b[2$", {ext(146)}},
        // Numbers past any key: unknown keys, never wrapped round.
        DecodeCase{"overflowing SS3 modifier", "\x1bO2147483648A", {ext(255)}},
        DecodeCase{"overflowing CSI numbers",
                   "\x1b[1;99999999999D\x1b[99999999999~\x1b[4294967309ux",
                   {ext(255), ext(255), ext(255), 'x'}},
        DecodeCase{"overlong parameters", "\x1b[" + std::string(200, '1') + "~x", {ext(255), 'x'}},
        // The kitty keyboard protocol and xterm's modifyOtherKeys.
        DecodeCase{
            "kitty enter backspace tab escape", "\x1b[13u\x1b[127u\x1b[9u\x1b[27u", {13, 8, 9, 27}},
        DecodeCase{"kitty ctrl c is the interrupt byte", "\x1b[99;5u", {3}},
        DecodeCase{"modifyOtherKeys ctrl c", "\x1b[27;5;99~", {3}},
        DecodeCase{"kitty printable, shifted and alternate",
                   "\x1b[97u\x1b[97;2u\x1b[49:33;2u\x1b[233u",
                   {'a', 'A', '!', 130}},
        DecodeCase{"modifyOtherKeys printable", "\x1b[27;2;33~\x1b[27;1;97~", {'!', 'a'}},
        DecodeCase{"kitty alt letter and shift tab", "\x1b[97;3u\x1b[9;2u", {ext(30), ext(15)}},
        DecodeCase{
            "kitty caps lock and num lock", "\x1b[97;65u\x1b[97;66u\x1b[13;129u", {'A', 'a', 13}},
        DecodeCase{"kitty repeat counts, release does not",
                   "\x1b[97;1:2u\x1b[97;1:3u\x1b[1;1:3A\x1b[1;1:2A",
                   {'a', ext(72)}},
        DecodeCase{"kitty keys without a PC key are unknown keys",
                   "\x1b[57399u\x1b[97;9u\x1b[49;5u\x1b[?1ux",
                   {ext(255), ext(255), ext(255), 'x'}}),
    [](const auto& testInfo) {
      // Each character a test name cannot hold becomes an underscore; the cast matters because
      // isalnum is undefined for negative values. Labels must still differ after this.
      std::string name;
      for (const char ch : std::string(testInfo.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(KeyDecoderTiming, EscapeWaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  // An Escape byte may be the key itself or the start of a sequence, so the decoder holds it back
  // and yields nothing yet.
  EXPECT_TRUE(decoder.pending());
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed("[D");  // the arrow's remaining bytes arrive in a later read
  // The last byte settles the sequence: nothing is held any longer, and the three bytes from two
  // reads make one key.
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(model::keyCode(decoder.next()), model::key::kLeft);
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Empties the decoder's queue without a flush, so the timing tests see only what feed and expire
// have produced.
std::vector<KeyCode> keysOf(KeyDecoder& decoder) {
  std::vector<KeyCode> codes;
  while (decoder.hasKey()) codes.push_back(model::keyCode(decoder.next()));
  return codes;
}

// Two reads with a pause between them; the keys are those of both reads together.
struct SplitCase {
  const char* what;
  std::string first;
  // Measured from the arrival of the first part.
  milliseconds gap;
  std::string second;
  std::vector<KeyCode> keys;
};

// The second part arrives after the gap; then the input goes silent.
TEST(KeyDecoderTiming, SplitSequencesByTheTimeBetweenTheirParts) {
  // The cases stand on both sides of the two limits. A lone Escape is given up at 50 ms: at 49 the
  // arrow is still one key, at 50 the same bytes are Escape, [ and D. A sequence that has begun is
  // kept far longer, still whole after 999 ms and dropped without a key after 2 s.
  const SplitCase cases[] = {
      {"escape then arrow within 49 ms", "\x1b", milliseconds(49), "[D", {ext(75)}},
      {"escape alone after 50 ms", "\x1b", milliseconds(50), "[D", {27, '[', 'D'}},
      {"alt escape alone after 50 ms", "\x1b\x1b", milliseconds(50), "x", {ext(1), 'x'}},
      {"CSI then the rest 60 ms later", "\x1b[", milliseconds(60), "1;5C", {ext(116)}},
      {"CSI parameter then the rest 999 ms later", "\x1b[1;", milliseconds(999), "5C", {ext(116)}},
      {"CSI dropped after 2 s", "\x1b[1;5", milliseconds(2000), "x", {'x'}},
      {"SS3 then the rest 60 ms later", "\x1bO", milliseconds(60), "B", {ext(80)}},
      {"string split across reads", "\x1b]11;rgb:ff", milliseconds(60), "ff/0/0\x1b\\x", {'x'}},
      {"string split inside its ST", "\x1bPreply\x1b", milliseconds(60), "\\x", {'x'}},
      {"string dropped after 2 s", "\x1b]11;rgb:ff", milliseconds(2000), "x", {'x'}},
      {"mouse report split", "\x1b[M ", milliseconds(60), "!!x", {'x'}},
      {"character split 60 ms", "\xc3", milliseconds(60), "\xa9", {130}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder;
    // The times are passed in and not read from a clock, so the test never sleeps and gives the
    // same result on a slow machine.
    const Clock::time_point start{};
    decoder.feed(c.first, start);
    // One millisecond before the second part nothing may have come out, which catches a limit that
    // strikes too early.
    decoder.expire(start + c.gap - milliseconds(1));
    EXPECT_FALSE(decoder.hasKey());
    // Must come before the second feed, as time runs out before the late bytes arrive. The other
    // way round, an Escape and a [D that came 50 ms later would be joined into an arrow.
    decoder.expire(start + c.gap);
    decoder.feed(c.second, start + c.gap);
    // Long past both limits, so whatever was still unfinished is settled and pending must be
    // false.
    decoder.expire(start + c.gap + milliseconds(5000));
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(keysOf(decoder), c.keys);
  }
}

TEST(KeyDecoderTiming, DeadlineIsShortForALoneEscapeAndLongForAStartedSequence) {
  KeyDecoder decoder;
  const Clock::time_point start{};
  // With nothing held back there is no deadline, and a caller may wait for input without a limit.
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  decoder.feed("\x1b", start);
  EXPECT_EQ(decoder.deadline(), start + milliseconds(50));
  decoder.feed("[", start + milliseconds(10));
  // The [ makes it a started sequence: the wait grows to 1000 ms and counts from this byte, not
  // from the Escape, hence 10 + 1000.
  EXPECT_EQ(decoder.deadline(), start + milliseconds(1010));
  decoder.feed("A", start + milliseconds(20));
  // The A completes the arrow, so the deadline goes away although its key has not been taken yet.
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoderStrings, AnUnterminatedStringIsGivenUpAtTheBound) {
  // Once with a string of exactly the bound and once with one byte more.
  for (const std::size_t extra : {0, 1}) {
    KeyDecoder decoder;
    // The string has no terminator. After kMaxStringBytes of content the decoder goes back to
    // reading keys, so with one extra Q that Q is typed, and x is typed in both cases. Without a
    // bound, such a string would swallow whatever is typed after it.
    decoder.feed("\x1b]" + std::string(terminal::kMaxStringBytes + extra, 'Q') + "x");
    EXPECT_FALSE(decoder.pending());
    const std::vector<KeyCode> keys =
        extra == 0 ? std::vector<KeyCode>{'x'} : std::vector<KeyCode>{'Q', 'x'};
    EXPECT_EQ(keysOf(decoder), keys);
  }
}

TEST(KeyDecoderTiming, KeysTypedAheadComeInOrder) {
  KeyDecoder decoder;
  // No flush is needed, as every sequence is complete. The final CR gives Enter at once and does
  // not wait to see whether an LF follows.
  decoder.feed("ab\x1b[Dc\r");
  std::vector<KeyCode> codes;
  while (decoder.hasKey()) codes.push_back(model::keyCode(decoder.next()));
  EXPECT_EQ(codes, (std::vector<KeyCode>{'a', 'b', model::key::kLeft, 'c', 13}));
}

TEST(KeyDecoderEncoding, CodePage437TerminalSendsBytesAsTheyAre) {
  // Bytes 0x82 and 0xC4 are the codes 130 and 196 themselves. Read as UTF-8, the first would be a
  // stray continuation byte and give 0xFF.
  EXPECT_EQ(decode("\x82\xc4", model::cp437::Encoding::Cp437), (std::vector<KeyCode>{130, 196}));
}

TEST(KeyDecoderHostileInput, RandomBytesYieldOnlyWellFormedKeys) {
  // A fixed seed, so a failure comes back on the next run. Another standard library may draw other
  // bytes, since only the generator's sequence is laid down, not the distribution's.
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> byte(0, 255);
  // One decoder for all rounds, so a sequence left open by one chunk runs on into the next.
  KeyDecoder decoder;
  for (int round = 0; round < 2000; ++round) {
    std::string chunk;
    // From 0 to 63 bytes, so empty chunks are fed too.
    const int length = byte(random) % 64;
    for (int i = 0; i < length; ++i) chunk += static_cast<char>(byte(random));
    decoder.feed(chunk);
    // Only every seventh round goes silent; the others leave unfinished input pending, and both
    // ways are tried.
    if (round % 7 == 0) decoder.flush();
    while (decoder.hasKey()) {
      const model::KeyText key = decoder.next();
      // A key is either one byte, its character code, or two bytes, a NUL and a scan code.
      ASSERT_TRUE(key.size() == 1 || key.size() == 2);
      if (key.size() == 1) {
        // A NUL that is typed comes out as the two-byte key ext(3), so a single zero byte would be
        // a malformed key.
        ASSERT_NE(key[0], '\0');
      } else {
        ASSERT_EQ(key[0], '\0');
        // A zero scan code would make the whole key code 0, which names no key.
        ASSERT_NE(key[1], '\0');
      }
    }
  }
}

}  // namespace
