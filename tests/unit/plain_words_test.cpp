// The plain mode's words: what a field takes, why an answer is not taken,
// and the numbered closed questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "forms/char_sets.h"
#include "forms/field_words.h"
#include "forms/questions.h"
#include "model/cp437.h"
#include "plain/choice_words.h"
#include "plain/plain_text.h"
#include "plain/review.h"
#include "process/line_breaks.h"
#include "support/locale_for_test.h"

namespace {

using forms::InputCharset;

// One row of the table: the name only labels the test, the set goes to the code under test, and
// the words are the exact text expected back. The set is a view, so its characters must outlive
// the row, as those of a string literal do.
struct SetWords {
  const char* name;
  std::string_view set;
  const char* words;
};

// Each row becomes a test of its own, so one wrong set does not hide the others.
class EverySet : public ::testing::TestWithParam<SetWords> {};

// The words name every character of the set and no other: the printable
// characters that they leave out are exactly those the set refuses.
TEST_P(EverySet, WordsNameTheSetExactly) {
  const SetWords& c = GetParam();
  EXPECT_EQ(forms::setInWords(c.set), c.words);
  // Runs from the space to the tilde. Stopping below 0x7F leaves out Delete and also keeps a
  // signed char from overflowing.
  for (char ch = ' '; ch < 0x7F; ++ch) {
    const bool inSet = c.set.find(ch) != std::string_view::npos;
    // One character in a field one wide always fits, so a refusal here can only come from the set.
    // A lone space counts as an answer too: a set without the space must refuse it.
    EXPECT_EQ(
        forms::fieldRefusal(std::string(1, ch), "Field", 1, c.set, InputCharset::kUtf8).has_value(),
        !inSet)
        << "character '" << ch << "'";
  }
}

// The last two rows tell a range from a list: all 26 capitals read as "capital letters A to Z",
// while a few letters are named one by one, joined by commas and a final "and".
INSTANTIATE_TEST_SUITE_P(
    Sets, EverySet,
    ::testing::Values(
        SetWords{"NAME_CHARS", forms::NAME_CHARS, "letters A to Z, spaces and underscores"},
        SetWords{"NUMBER_CHARS", forms::NUMBER_CHARS,
                 "digits, hyphens, colons, slashes, backslashes and full stops"},
        SetWords{"TEXT_CHARS", forms::TEXT_CHARS,
                 "letters A to Z, digits, spaces, hyphens, colons, slashes, backslashes, full "
                 "stops and number signs"},
        SetWords{"TAG_CHARS", forms::TAG_CHARS, "letters A to Z, digits and underscores"},
        SetWords{"PASSWORD_CHARS", forms::PASSWORD_CHARS,
                 "letters A to Z, digits, spaces, hyphens, colons, slashes, backslashes, full "
                 "stops, number signs and question marks"},
        SetWords{"capitals", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "capital letters A to Z"},
        SetWords{"some letters", "abcXYZ", "a, b, c, X, Y and Z"}),
    [](const ::testing::TestParamInfo<SetWords>& set) {
      // GoogleTest takes only letters, digits and underscores in a test's name, so "some letters"
      // becomes "some_letters". The results must stay distinct within the suite: two rows named "a
      // b" and "a-b" would clash.
      std::string name = set.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Every printable character has a name a screen reader speaks; the glyph
// follows a punctuation mark's.
TEST(CharacterInWords, EveryPrintableCharacterIsNamedInWords) {
  for (char ch = ' '; ch < 0x7F; ++ch) {
    const std::string name = forms::characterInWords(std::string(1, ch));
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0]))) << "'" << ch << "': " << name;
    // Four letters are enough to tell words from a bare glyph: "a hyphen (-)" has seven, "a space"
    // six, while "-" alone has none.
    EXPECT_GE(std::ranges::count_if(name, [](char c) { return std::isalpha(c); }), 4)
        << "'" << ch << "': " << name;
  }
  EXPECT_EQ(forms::characterInWords("-"), "a hyphen (-)");
  EXPECT_EQ(forms::characterInWords(" "), "a space");
  // The parenthesis goes without its glyph, which would otherwise stand inside parentheses of its
  // own.
  EXPECT_EQ(forms::characterInWords("("), "an opening parenthesis");
  EXPECT_EQ(forms::characterInWords("q"), "the letter q");
  EXPECT_EQ(forms::characterInWords("7"), "the digit 7");
}

TEST(FieldTakes, WidthAndSetInWords) {
  // The flag decides how the sentence opens: false gives "Up to 33", true states a least count as
  // well, "1 to 5".
  EXPECT_EQ(forms::fieldTakes(33, forms::NAME_CHARS, false),
            "Up to 33 letters A to Z, spaces and underscores.");
  EXPECT_EQ(forms::fieldTakes(5, forms::TAG_CHARS, true),
            "1 to 5 letters A to Z, digits and underscores.");
}

// One answer and what the field says to it. Rows are written in this order, set before width,
// whereas fieldRefusal takes the width first.
struct Refusal {
  std::string answer;
  std::string_view set;
  int width;
  InputCharset charset;
  // Empty when the answer is taken; otherwise the whole text, compared character for character.
  std::optional<std::string> sentences;
};

// In a UTF-8 locale, as the refusals read there: a character beyond ASCII
// shows as itself.
class Refusals : public ::testing::TestWithParam<Refusal> {
 protected:
  // A failed ASSERT in SetUp keeps the test's body from running, so a system without this locale
  // fails by the locale's name and not through puzzling differences in the sentences.
  void SetUp() override { ASSERT_TRUE(locale_.set()) << "C.UTF-8"; }

 private:
  // GoogleTest builds a new fixture for each row, so each row has its own locale object, which
  // lives until that row's test is over.
  testing_support::LocaleForTest locale_{"C.UTF-8"};
};

TEST_P(Refusals, NameTheRefusedCharactersAndTheLength) {
  const Refusal& c = GetParam();
  EXPECT_EQ(forms::fieldRefusal(c.answer, "Name", c.width, c.set, c.charset), c.sentences)
      << "answer \"" << c.answer << "\"";
}

// The ending for rows that use NAME_CHARS; the others spell out their own set. It starts with a
// blank and closes the sentence, so it joins straight on to the last character named, and a
// sentence about the length can follow it.
const std::string kTakesName = " (it takes letters A to Z, spaces and underscores).";

// Set and length are judged apart: "ab1cdef" breaks both rules and gets both sentences, the set's
// first. Length counts characters, not bytes: "Ren\xc3\xa9" is five bytes but four characters, so
// it fits a width of 4 and only the set refuses it. With kBytes the same text yields two refused
// bytes. A lone \xe9 is not valid UTF-8 and is named as a byte, while \xc2\x9b is a valid but
// unprintable character and is named by its code point.
INSTANTIATE_TEST_SUITE_P(
    Answers, Refusals,
    ::testing::Values(
        Refusal{"", forms::NAME_CHARS, 5, InputCharset::kUtf8, std::nullopt},
        Refusal{"Ab _z", forms::NAME_CHARS, 5, InputCharset::kUtf8, std::nullopt},
        Refusal{"Ann9", forms::NAME_CHARS, 5, InputCharset::kUtf8,
                "Name cannot hold the digit 9" + kTakesName},
        // each refused character once, in the order typed
        Refusal{
            "a!b,c!9", forms::NAME_CHARS, 9, InputCharset::kUtf8,
            "Name cannot hold an exclamation mark (!), a comma (,) or the digit 9" + kTakesName},
        Refusal{"12-3x", forms::NUMBER_CHARS, 9, InputCharset::kUtf8,
                "Name cannot hold the letter x (it takes digits, hyphens, colons, slashes, "
                "backslashes and full stops)."},
        Refusal{"abcdef", forms::NAME_CHARS, 5, InputCharset::kUtf8,
                "Name takes up to 5 characters; the answer has 6."},
        Refusal{"ab1cdef", forms::NAME_CHARS, 5, InputCharset::kUtf8,
                "Name cannot hold the digit 1" + kTakesName +
                    " Name takes up to 5 characters; the answer has 7."},
        // what could act on the terminal is named, never written back
        Refusal{
            "a\tb\x1b[A\x01\x7f", forms::NAME_CHARS, 9, InputCharset::kUtf8,
            "Name cannot hold Tab, Escape, an opening bracket ([), Ctrl-A or Delete" + kTakesName},
        Refusal{"a b", forms::TAG_CHARS, 5, InputCharset::kUtf8,
                "Name cannot hold a space (it takes letters A to Z, digits and underscores)."},
        Refusal{"say \"hi\"", forms::NAME_CHARS, 9, InputCharset::kUtf8,
                "Name cannot hold a quotation mark (\")" + kTakesName},
        // a character of a UTF-8 locale counts once, and shows as itself
        Refusal{"Ren\xc3\xa9", forms::NAME_CHARS, 4, InputCharset::kUtf8,
                "Name cannot hold \"\xc3\xa9\"" + kTakesName},
        Refusal{"a\xc2\x9b", forms::NAME_CHARS, 4, InputCharset::kUtf8,
                "Name cannot hold U+009B" + kTakesName},
        Refusal{"Ren\xe9", forms::NAME_CHARS, 4, InputCharset::kUtf8,
                "Name cannot hold byte 0xE9" + kTakesName},
        Refusal{"Ren\xc3\xa9", forms::NAME_CHARS, 9, InputCharset::kBytes,
                "Name cannot hold byte 0xC3 or byte 0xA9" + kTakesName}));

const std::vector<std::string_view> kYesNo = {"Yes", "No"};
// Two labels begin with N, so "n" alone cannot decide between them, and the first holds a comma,
// which must not split it.
const std::vector<std::string_view> kHelp = {"None, all ready to go",
                                             "A little (just a couple of questions)",
                                             "New to this and totally confused"};
// Labels that are numbers themselves, so that an answer such as "1" could be an option's number or
// the start of a name.
const std::vector<std::string_view> kSpeeds = {"1200", "2400", "9600", "14,400", "16,800"};

// The question, then its options, each whole, as many on a line as it
// holds, and what Enter alone takes.
TEST(Choices, TheQuestionItsOptionsAndTheDefaultInWords) {
  EXPECT_EQ(plain::asQuestion("Crashmail Support:"), "Crashmail Support?");
  EXPECT_EQ(plain::asQuestion("Are you a member?"), "Are you a member?");
  // The default is an index from 0, though the options are numbered from 1: 0 stands for Yes,
  // shown as 1).
  EXPECT_EQ(plain::choicePrompt("Crashmail Support?", kYesNo, 0),
            "Crashmail Support? 1) Yes  2) No  (Enter alone for Yes):");
  EXPECT_EQ(plain::choicePrompt("Crashmail Support?", kYesNo, 1),
            "Crashmail Support? 1) Yes  2) No  (Enter alone for No):");
  // The question has 58 characters and would reach 83 with the first option, so the options start
  // a new line. The first two take 66 columns together; the third would bring them to 103 and
  // moves down whole.
  EXPECT_EQ(
      plain::choicePrompt("How much help do you need to set up your system for Kelto?", kHelp, 0),
      "How much help do you need to set up your system for Kelto?\n"
      "1) None, all ready to go  2) A little (just a couple of questions)\n"
      "3) New to this and totally confused  (Enter alone for None, all ready to go):");
}

// By number, by name or the start of one, in any case; a number before a
// name, and a whole name before the start of a longer one.
TEST(Choices, ANumberANameOrTheStartOfOne) {
  struct Case {
    std::span<const std::string_view> labels;
    std::string_view answer;
    // The index from 0, or empty when the answer fits no option or more than one.
    std::optional<std::size_t> chosen;
  };
  // With the speeds, "1" is option 1 although three names start with it. "14" is beyond the five
  // numbers, so it is tried as a name and only "14,400" starts that way. A comma may be left out
  // of a whole name, hence "14400" is taken, but "1440" is not taken as the start of one.
  // "Yesterday" fails because the answer must begin the label, not the label the answer.
  const Case cases[] = {{kYesNo, "", 0},
                        {kYesNo, "2", 1},
                        {kYesNo, " 2 ", 1},
                        {kYesNo, "y", 0},
                        {kYesNo, "N", 1},
                        {kYesNo, "yes", 0},
                        {kYesNo, "NO", 1},
                        {kYesNo, "3", std::nullopt},
                        {kYesNo, "0", std::nullopt},
                        {kYesNo, "1 2", std::nullopt},
                        {kYesNo, "Yesterday", std::nullopt},
                        {kYesNo, "-1", std::nullopt},
                        {kHelp, "a", 1},
                        {kHelp, "new", 2},
                        {kHelp, "n", std::nullopt},
                        {kHelp, "none, all ready to go", 0},
                        {kSpeeds, "1", 0},
                        {kSpeeds, "1200", 0},
                        {kSpeeds, "14", 3},
                        {kSpeeds, "16,800", 4},
                        {kSpeeds, "14400", 3},
                        {kSpeeds, "1440", std::nullopt}};
  // The default is option 0 throughout, which is what the empty answer must give.
  for (const Case& c : cases)
    EXPECT_EQ(plain::chosenOption(c.answer, c.labels, 0), c.chosen)
        << "answer \"" << c.answer << "\" of " << c.labels.front();
}

TEST(Choices, ARefusalSaysWhyAndWhatTheAnswerIs) {
  // The refusal comes in two parts: why this answer fails, and what the question takes, which
  // names the range of numbers and the default.
  const plain::Refusal outOfRange = plain::choiceRefusal("3", "Crashmail Support?", kYesNo, 0);
  EXPECT_EQ(outOfRange.why, "The digit 3 is not one of the options.");
  EXPECT_EQ(outOfRange.takes,
            "The answer to \"Crashmail Support?\" is one option, by its number from 1 to 2 or "
            "by its name, or Enter alone for Yes.");
  // An answer that fits several options is told which ones, so the user can see what to add.
  EXPECT_EQ(plain::choiceRefusal("n", "Help?", kHelp, 0).why,
            "The letter n could be None, all ready to go or New to this and totally confused.");
  EXPECT_EQ(plain::choiceRefusal("~", "Crashmail Support?", kYesNo, 1).why,
            "A tilde (~) is not one of the options.");
}

// Two names are also the start of another, v32 of v32bis and v42 of v42bis, so a whole name has to
// win over a longer one.
const std::vector<std::string_view> kProtocols = {"v32", "v32bis", "v42", "v42bis", "MNP", "PEP"};

TEST(Toggles, NumbersOrNamesOfThoseSwitchedOn) {
  using Flags = std::vector<bool>;
  // One flag for each label, in the labels' order.
  const Flags none(6, false);
  EXPECT_EQ(plain::togglePrompt("Modem Protocols?", kProtocols, none),
            "Modem Protocols? 1) v32  2) v32bis  3) v42  4) v42bis  5) MNP  6) PEP\n"
            "(several on one line, Enter alone for none):");
  const Flags kept = {true, false, true, false, false, false};
  // With options already on, Enter alone keeps them, so the prompt must also offer the tilde as
  // the way to none. With nothing on, Enter already means none and the tilde goes unmentioned.
  EXPECT_TRUE(plain::togglePrompt("Modem Protocols?", kProtocols, kept)
                  .ends_with("  6) PEP\n(several on one line, Enter alone for v32 and v42, a "
                             "tilde (~) alone for none):"));
  // The first word is good, so the reason quotes only the word that fails.
  const plain::Refusal refused = plain::toggleRefusal("1 v4", "Modem Protocols?", kProtocols, none);
  EXPECT_EQ(refused.why, "\"v4\" could be v42 or v42bis.");
  EXPECT_EQ(refused.takes,
            "The answer to \"Modem Protocols?\" is the numbers from 1 to 6 or the names of the "
            "options to switch on, several on one line, or Enter alone for none.");

  // An answer replaces the flags and does not flip them: from v32 and v42, "2" leaves v32bis
  // alone, and "2 2" does not switch it off again. Order does not matter, and blanks or commas
  // part the words. A single bad word refuses the whole answer, as in "1 x", and "13" is one
  // number out of range, not 1 and 3.
  const std::pair<std::string_view, std::optional<Flags>> answers[] = {
      {"", kept},
      {"  ", kept},
      {"~", none},
      {"None", none},
      {"2", Flags{false, true, false, false, false, false}},
      {"3 1", kept},
      {"1,3", kept},
      {"v32, V42", kept},
      {"mnp pep v32bis", Flags{false, true, false, false, true, true}},
      {"2 2", Flags{false, true, false, false, false, false}},
      {"7", std::nullopt},
      {"1 x", std::nullopt},
      {"v4", std::nullopt},
      {"13", std::nullopt}};
  for (const auto& [answer, flags] : answers)
    EXPECT_EQ(plain::chosenToggles(answer, kProtocols, kept), flags)
        << "answer \"" << answer << "\"";
}

TEST(Wrapped, BetweenWordsWithinTheTerminalsWidth) {
  const std::string text =
      "HUB systems play an important part of distributing mail throughout the network, and "
      "a_word_that_is_far_too_long_to_stand_anywhere_but_on_a_line_of_its_own_in_any_terminal_of_"
      "80 x\nend";
  const std::string lines = process::wrapped(text);
  // The first line is 79 characters long and " and" would make it 83. The long word is never cut:
  // it overruns on a line of its own, and x follows on the next. The line break already in the
  // text stays.
  EXPECT_EQ(lines,
            "HUB systems play an important part of distributing mail throughout the network,\n"
            "and\n"
            "a_word_that_is_far_too_long_to_stand_anywhere_but_on_a_line_of_its_own_in_any_"
            "terminal_of_80\n"
            "x\nend");
  // Two blanks between options keep both within a line, neither where it breaks.
  EXPECT_EQ(process::wrapped("1) Yes  2) No  3) Maybe", 13), "1) Yes  2) No\n3) Maybe");
  // A command reads whole: an option stays with the word before it.
  EXPECT_EQ(process::wrapped("The answers are kept: enrolvex --plain --resume continues.", 40),
            "The answers are kept:\nenrolvex --plain --resume continues.");
}

TEST(PlainLine, TheLocalesCharacterSetWithoutFramesOrDots) {
  // Frames go, dots turn into blanks, and the blanks at both ends are dropped. Only ASCII is left,
  // so all three encodings must give the same line.
  const std::string_view banner = "     │     K·E·L·T·O·R·I·A     │"_cp437;
  for (const auto encoding :
       {model::cp437::Encoding::Utf8, model::cp437::Encoding::Cp437, model::cp437::Encoding::Ascii})
    EXPECT_EQ(plain::plainLine(banner, encoding), "K E L T O R I A");
  // A run of blanks shrinks to one, also around the equals sign.
  EXPECT_EQ(plain::plainLine("─┴──── ?  =  Need Help"_cp437, model::cp437::Encoding::Utf8),
            "? = Need Help");
  // Byte 0x82 is é in code page 437: it becomes two bytes in UTF-8 and passes unchanged where the
  // terminal itself uses that code page.
  EXPECT_EQ(plain::plainLine("Caf\x82", model::cp437::Encoding::Utf8), "Caf\xc3\xa9");
  EXPECT_EQ(plain::plainLine("Caf\x82", model::cp437::Encoding::Cp437), "Caf\x82");
  // An ASCII locale gets no byte above 127, whatever the glyph.
  std::string everyGlyph;
  // Starts at 1 to leave out the null character. The counter is an int because a char of eight
  // bits could never reach 256 and end the loop.
  for (int code = 1; code < 256; ++code) everyGlyph += static_cast<char>(code);
  const std::string ascii = plain::plainLine(everyGlyph, model::cp437::Encoding::Ascii);
  EXPECT_TRUE(std::ranges::all_of(ascii, [](char ch) { return ch > 0; })) << ascii;
}

// A password is listed by what it is, never by its characters.
TEST(Review, APasswordIsNotSetChosenByHeadquartersOrSet) {
  // Found through the member it fills, so the test holds when questions are added or reordered.
  const forms::Question& session =
      forms::questions()[forms::positionOf(&forms::Application::sessionPassword)];
  // Only a question mark on its own leaves the choice to headquarters; "pw?" merely contains one
  // and is a password like any other.
  const std::pair<std::string, std::string> passwords[] = {
      {"", "not set"}, {"?", "chosen by headquarters"}, {"pw?", "set"}};
  for (const auto& [password, words] : passwords) {
    // A new application each time, so no answer carries over from the row before.
    forms::Application application;
    application.sessionPassword = password;
    EXPECT_EQ(plain::answerInWords(session, application), words) << password;
  }
}

}  // namespace
