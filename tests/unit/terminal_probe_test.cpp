// The probe at the start: what a description's claims make the program ask,
// what the answers prove, and that the answers never take or change a key.
#include "terminal/probe.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/keys.h"
#include "model/screen.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"

namespace {

using model::cp437::Encoding;
using terminal::ProbeAnswer;
using terminal::TerminalProfile;

// Sets the three fields the probe tests vary and leaves the rest of the profile at its defaults.
TerminalProfile described(bool repeats, bool backColourErase, Encoding encoding = Encoding::Utf8) {
  TerminalProfile profile;
  profile.encoding = encoding;
  profile.repeats = repeats;
  profile.backColourErase = backColourErase;
  return profile;
}

struct QueryCase {
  const char* what;
  TerminalProfile profile;
  std::string query;
};

// Makes a failing case print its description instead of its raw contents, which include escape
// sequences.
void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.what; }

class ProbeQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ProbeQuery, AsksOnlyWhatTheDescriptionClaims) {
  EXPECT_EQ(terminal::probeQuery(GetParam().profile), GetParam().query);
}

// The cursor is hidden first. CSI > c asks for the terminal's kind, and only when back colour
// erase is claimed. The cursor then goes to row 2, column 1, and CSI 6 n asks where it is. With
// REP claimed, a glyph and one repeat come before that last question: the glyph moves the cursor
// to column 2, and a repeat that works moves it to 3.
INSTANTIATE_TEST_SUITE_P(
    Claims, ProbeQuery,
    ::testing::Values(QueryCase{"neither REP nor bce: nothing asked", described(false, false), ""},
                      QueryCase{"bce: the terminal's kind, then where the cursor is",
                                described(false, true), "\x1b[?25l\x1b[>c\x1b[2H\x1b[6n"},
                      QueryCase{"REP in UTF-8: a rule glyph repeated once", described(true, false),
                                "\x1b[?25l\x1b[2H\xe2\x94\x80\x1b[b\x1b[6n"},
                      QueryCase{"REP in code page 437: the glyph's byte",
                                described(true, true, Encoding::Cp437),
                                "\x1b[?25l\x1b[>c\x1b[2H\xc4\x1b[b\x1b[6n"},
                      QueryCase{"REP in ASCII: the stand-in",
                                described(true, false, Encoding::Ascii),
                                "\x1b[?25l\x1b[2H-\x1b[b\x1b[6n"}));

struct ProofCase {
  const char* what;
  std::optional<ProbeAnswer> answer;
  bool repeats, backColourErase;
};

void PrintTo(const ProofCase& c, std::ostream* out) { *out << c.what; }

class ProbeProof : public ::testing::TestWithParam<ProofCase> {};

// Both abilities are claimed at the start, so each false expected below is a claim withdrawn, not
// one that was never made.
TEST_P(ProbeProof, KeepsOnlyWhatTheAnswersProve) {
  const TerminalProfile proven = terminal::provenProfile(described(true, true), GetParam().answer);
  EXPECT_EQ(proven.repeats, GetParam().repeats);
  EXPECT_EQ(proven.backColourErase, GetParam().backColourErase);
}

// An answer holds row, column and kind. The two abilities are treated in opposite ways: REP needs
// proof, and only column 3 gives it, while back colour erase is kept unless the kind is 83. A
// missing answer therefore drops the first and keeps the second.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProbeProof,
    ::testing::Values(
        ProofCase{"no answer yet: no REP, bce as described", std::nullopt, false, true},
        ProofCase{"xterm: repeated, column 3", ProbeAnswer{2, 3, 41}, true, true},
        ProofCase{"tmux: the glyph not repeated", ProbeAnswer{2, 2, 84}, false, true},
        ProofCase{"mosh: not repeated", ProbeAnswer{2, 2, 1}, false, true},
        ProofCase{"GNU screen: no REP and no bce", ProbeAnswer{2, 2, 83}, false, false},
        ProofCase{"no kind said: bce as described", ProbeAnswer{2, 3, std::nullopt}, true, true},
        ProofCase{"a column past the proof", ProbeAnswer{2, 4, 0}, false, true}));

// What the decoder makes of the bytes while it awaits the answer: the keys
// it yields and the answer it takes.
struct Decoded {
  std::vector<model::KeyCode> keys;
  std::optional<ProbeAnswer> answer;
};

// Waiting must begin before the bytes are fed, because a report that arrives earlier is not kept
// as an answer. The answer is taken first and the keys are drained after it, so a report mistaken
// for keys would show up in the list.
Decoded decodeAwaiting(const std::string& bytes) {
  terminal::KeyDecoder decoder;
  decoder.awaitProbeAnswer();
  decoder.feed(bytes);
  decoder.flush();
  Decoded decoded{{}, decoder.takeProbeAnswer()};
  while (decoder.hasKey()) decoded.keys.push_back(model::keyCode(decoder.next()));
  return decoded;
}

// Keys without a character have their scan code times 256 as key code, which keeps them apart from
// characters, whose codes are below 256.
constexpr model::KeyCode kUp = model::scan::kUp * 256;

// The first report gives the kind, 41, its first number, and the second gives row 2 and column 3.
// The letter c that ends the first report is part of it, while the c typed after the Up key is a
// key.
TEST(ProbeAnswers, KeysTypedAroundAndBetweenTheAnswersStayKeysInOrder) {
  const Decoded decoded = decodeAwaiting("a\x1b[>41;379;0cb\x1b[Ac\x1b[2;3Rd");
  EXPECT_EQ(decoded.keys, (std::vector<model::KeyCode>{'a', 'b', kUp, 'c', 'd'}));
  ASSERT_TRUE(decoded.answer);
  EXPECT_EQ(decoded.answer->row, 2);
  EXPECT_EQ(decoded.answer->column, 3);
  EXPECT_EQ(decoded.answer->kind, 41);
}

// Two escape bytes in a row: the first is the key, the second opens the report. Joining them would
// lose either the key or the answer.
TEST(ProbeAnswers, AnEscapeTypedJustBeforeTheAnswerStaysTheEscapeKey) {
  const Decoded decoded = decodeAwaiting("\x1b\x1b[2;2R");
  EXPECT_EQ(decoded.keys, std::vector<model::KeyCode>{model::key::kEscape});
  ASSERT_TRUE(decoded.answer);
  EXPECT_EQ(decoded.answer->column, 2);
}

// The query moves the cursor to row 2 before asking, so a genuine answer names row 2 and the row
// alone tells it from this key.
TEST(ProbeAnswers, ModifiedF3IsAKeyAndNeverTheAnswer) {
  // Alt-F3 on xterm, "CSI 1 ; 3 R", has the form of a position on row 1.
  const Decoded decoded = decodeAwaiting("\x1b[1;3R");
  EXPECT_FALSE(decoded.answer);
  EXPECT_EQ(decoded.keys, std::vector<model::KeyCode>{106 * 256});  // Alt-F3
}

TEST(ProbeAnswers, TakenOnlyWhileAwaitedAndOnce) {
  terminal::KeyDecoder decoder;
  decoder.feed("\x1b[2;3R");
  EXPECT_FALSE(decoder.takeProbeAnswer()) << "a report nobody asked for";
  decoder.awaitProbeAnswer();
  // Two identical reports arrive during one wait; only one answer may come of them, and taking it
  // leaves nothing for the second call.
  decoder.feed("\x1b[2;3R\x1b[2;3R");
  EXPECT_TRUE(decoder.takeProbeAnswer());
  EXPECT_FALSE(decoder.takeProbeAnswer());
  EXPECT_FALSE(decoder.awaitingProbeAnswer());
}

// Before the first frame the answer says where the cursor is, so the first
// paint needs no cursor home; REP is used only once it is proven.
TEST(ProbedRenderer, FirstPaintStartsFromTheAnsweredPositionAndRepeatsOnlyWhenProven) {
  model::Screen screen;
  screen.setColour(8, 0);
  screen.moveCursor(2, 29);
  screen.writeText(std::string(10, '\xc4'));
  // The renderer starts from the profile that holds without an answer, so REP is off. It is told
  // that the query went out, and an answer, if there is one, reaches it before the first frame.
  const auto firstPaint = [&](std::optional<ProbeAnswer> answer) {
    terminal::Renderer renderer(terminal::provenProfile(described(true, true), std::nullopt));
    renderer.probeSent();
    if (answer)
      renderer.probeAnswered(terminal::provenProfile(described(true, true), answer), *answer);
    return renderer.frame(screen);
  };
  std::string rule;
  for (int i = 0; i < 10; ++i) rule += "\xe2\x94\x80";
  // The rule starts at column 29. From the answered column 3 that is 26 columns forward, and one
  // glyph with 9 repeats makes the 10 cells. The cursor is not hidden again, as the query has
  // already done so.
  EXPECT_EQ(firstPaint(ProbeAnswer{2, 3, 41}),
            "\x1b[?7l\x1b[0;37;40m\x1b[2J\x1b[26C\x1b[90m\xe2\x94\x80\x1b[9b");
  // Without the repeat the cursor stands at column 2, so the way is 27 columns and the ten glyphs
  // are written out.
  EXPECT_EQ(firstPaint(ProbeAnswer{2, 2, 84}),
            "\x1b[?7l\x1b[0;37;40m\x1b[2J\x1b[27C\x1b[90m" + rule);
  // No answer in time: the cursor is sent home, and still no REP.
  EXPECT_EQ(firstPaint(std::nullopt),
            "\x1b[?7l\x1b[0;37;40m\x1b[H\x1b[2J\n\x1b[28C\x1b[90m" + rule);
}

// An answer after the first paint that shows the terminal erases in its own
// colours makes the renderer paint the screen again, without erasing.
TEST(ProbedRenderer, ALateAnswerFromGnuScreenPaintsAgainWithoutErasing) {
  model::Screen screen;
  // REP is not claimed here, so the answer can change nothing but back colour erase.
  terminal::Renderer renderer(terminal::provenProfile(described(false, true), std::nullopt));
  renderer.probeSent();
  EXPECT_NE(renderer.frame(screen).find("\x1b[0;37;40m\x1b[H\x1b[2J"), std::string::npos);
  const ProbeAnswer screenAnswer{2, 2, 83};
  renderer.probeAnswered(terminal::provenProfile(described(false, true), screenAnswer),
                         screenAnswer);
  const std::string again = renderer.frame(screen);
  // The second paint clears after SGR 0, in the terminal's own colours, and no longer relies on
  // the clear to leave light grey on black.
  EXPECT_NE(again.find("\x1b[0m\x1b[H\x1b[2J"), std::string::npos) << again;
  // A space straight after the colours shows that blanks are now sent as characters.
  EXPECT_NE(again.find("\x1b[37;40m "), std::string::npos)
      << "blanks written in light grey on black";
}

}  // namespace
