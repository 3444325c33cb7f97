// The plain mode's words: what a field takes, why an answer is not taken,
// and the numbered closed questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "forms/char_sets.h"
#include "model/cp437.h"
#include "plain/choice_words.h"
#include "plain/field_words.h"
#include "plain/plain_text.h"

namespace {

using plain::InputCharset;

struct SetWords {
  const char* name;
  std::string_view set;
  const char* words;
};

class EverySet : public ::testing::TestWithParam<SetWords> {};

// The words name every character of the set and no other: the printable
// characters that they leave out are exactly those the set refuses.
TEST_P(EverySet, WordsNameTheSetExactly) {
  const SetWords& c = GetParam();
  EXPECT_EQ(plain::setInWords(c.set), c.words);
  for (char ch = ' '; ch < 0x7F; ++ch) {
    const bool inSet = c.set.find(ch) != std::string_view::npos;
    EXPECT_EQ(
        plain::fieldRefusal(std::string(1, ch), "Field", 1, c.set, InputCharset::kUtf8).has_value(),
        !inSet)
        << "character '" << ch << "'";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, EverySet,
    ::testing::Values(SetWords{"NAME_CHARS", forms::NAME_CHARS, "letters, blanks and _"},
                      SetWords{"NUMBER_CHARS", forms::NUMBER_CHARS, "digits and - : / \\ ."},
                      SetWords{"TEXT_CHARS", forms::TEXT_CHARS,
                               "letters, digits, blanks and - : / \\ . #"},
                      SetWords{"TAG_CHARS", forms::TAG_CHARS, "letters, digits and _"},
                      SetWords{"PASSWORD_CHARS", forms::PASSWORD_CHARS,
                               "letters, digits, blanks and - : / \\ . # ?"},
                      SetWords{"capitals", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "capital letters"},
                      SetWords{"some letters", "abcXYZ", "a b c X Y Z"}),
    [](const ::testing::TestParamInfo<SetWords>& set) {
      std::string name = set.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(FieldPrompt, LabelWidthAndSetInWords) {
  EXPECT_EQ(plain::fieldPrompt("Your Real Full Name", 33, forms::NAME_CHARS),
            "Your Real Full Name (up to 33 letters, blanks and _):");
  EXPECT_EQ(plain::fieldPrompt("Voice Phone Number, area code", 3, forms::NUMBER_CHARS),
            "Voice Phone Number, area code (up to 3 digits and - : / \\ .):");
}

struct Refusal {
  std::string answer;
  std::string_view set;
  int width;
  InputCharset charset;
  std::optional<std::string> sentences;
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, NameTheRefusedCharactersAndTheLength) {
  const Refusal& c = GetParam();
  EXPECT_EQ(plain::fieldRefusal(c.answer, "Name", c.width, c.set, c.charset), c.sentences)
      << "answer \"" << c.answer << "\"";
}

const std::string kTakesName = " (it takes letters, blanks and _).";

INSTANTIATE_TEST_SUITE_P(
    Answers, Refusals,
    ::testing::Values(Refusal{"", forms::NAME_CHARS, 5, InputCharset::kUtf8, std::nullopt},
                      Refusal{"Ab _z", forms::NAME_CHARS, 5, InputCharset::kUtf8, std::nullopt},
                      Refusal{"Ann9", forms::NAME_CHARS, 5, InputCharset::kUtf8,
                              "Name cannot hold \"9\"" + kTakesName},
                      // each refused character once, in the order typed
                      Refusal{"a!b,c!9", forms::NAME_CHARS, 9, InputCharset::kUtf8,
                              "Name cannot hold \"!\", \",\" or \"9\"" + kTakesName},
                      Refusal{"abcdef", forms::NAME_CHARS, 5, InputCharset::kUtf8,
                              "Name takes up to 5 characters; the answer has 6."},
                      Refusal{"ab1cdef", forms::NAME_CHARS, 5, InputCharset::kUtf8,
                              "Name cannot hold \"1\"" + kTakesName +
                                  " Name takes up to 5 characters; the answer has 7."},
                      // what could act on the terminal is named, never written back
                      Refusal{
                          "a\tb\x1b[A\x01\x7f", forms::NAME_CHARS, 9, InputCharset::kUtf8,
                          "Name cannot hold a tab, Escape, \"[\", Ctrl-A or Delete" + kTakesName},
                      Refusal{"a b", forms::TAG_CHARS, 5, InputCharset::kUtf8,
                              "Name cannot hold a blank (it takes letters, digits and _)."},
                      Refusal{"say \"hi\"", forms::NAME_CHARS, 9, InputCharset::kUtf8,
                              "Name cannot hold a quotation mark" + kTakesName},
                      // a character of a UTF-8 locale counts once, and shows as itself
                      Refusal{"Ren\xc3\xa9", forms::NAME_CHARS, 4, InputCharset::kUtf8,
                              "Name cannot hold \"\xc3\xa9\"" + kTakesName},
                      Refusal{"a\xc2\x9b", forms::NAME_CHARS, 4, InputCharset::kUtf8,
                              "Name cannot hold U+009B" + kTakesName},
                      Refusal{"Ren\xe9", forms::NAME_CHARS, 4, InputCharset::kUtf8,
                              "Name cannot hold byte 0xE9" + kTakesName},
                      Refusal{"Ren\xc3\xa9", forms::NAME_CHARS, 9, InputCharset::kBytes,
                              "Name cannot hold byte 0xC3 or byte 0xA9" + kTakesName}));

TEST(Choices, NumberedWithEnterForTheFirst) {
  const std::vector<std::string_view> labels = {"Yes", "No"};
  EXPECT_EQ(plain::asQuestion("Crashmail Support:"), "Crashmail Support?");
  EXPECT_EQ(plain::asQuestion("Are you a member?"), "Are you a member?");
  EXPECT_EQ(plain::choicePrompt("Crashmail Support?", labels, 0),
            "Crashmail Support?  1) Yes  2) No  [1]:");
  EXPECT_EQ(plain::choiceRefusal("Crashmail Support?", labels, 0),
            "The answer to \"Crashmail Support?\" is one number from 1 to 2, or Enter for Yes.");

  const std::pair<std::string_view, std::optional<std::size_t>> answers[] = {{"", 0},
                                                                             {"1", 0},
                                                                             {"2", 1},
                                                                             {" 2 ", 1},
                                                                             {"3", std::nullopt},
                                                                             {"0", std::nullopt},
                                                                             {"Yes", std::nullopt},
                                                                             {"1 2", std::nullopt},
                                                                             {"2x", std::nullopt},
                                                                             {"-1", std::nullopt}};
  for (const auto& [answer, chosen] : answers)
    EXPECT_EQ(plain::chosenOption(answer, 2, 0), chosen) << "answer \"" << answer << "\"";
}

TEST(Toggles, NumbersOfThoseSwitchedOn) {
  const std::vector<std::string_view> labels = {"v32", "v32bis", "v42"};
  EXPECT_EQ(plain::togglePrompt("Modem Protocols?", labels, {false, false, false}),
            "Modem Protocols?  1) v32  2) v32bis  3) v42  [none]:");
  EXPECT_EQ(plain::toggleRefusal("Modem Protocols?", {false, false, false}),
            "The answer to \"Modem Protocols?\" is numbers from 1 to 3 separated by blanks, or "
            "Enter for none.");

  using Flags = std::vector<bool>;
  const std::pair<std::string_view, std::optional<Flags>> answers[] = {
      {"", Flags{false, false, false}},
      {"  ", Flags{false, false, false}},
      {"2", Flags{false, true, false}},
      {"3 1", Flags{true, false, true}},
      {"1,3", Flags{true, false, true}},
      {"1, 2 ,3", Flags{true, true, true}},
      {"2 2", Flags{false, true, false}},
      {"4", std::nullopt},
      {"1 x", std::nullopt},
      {"13", std::nullopt}};
  for (const auto& [answer, flags] : answers)
    EXPECT_EQ(plain::chosenToggles(answer, {false, false, false}), flags)
        << "answer \"" << answer << "\"";
}

TEST(PlainLine, TheLocalesCharacterSetWithoutFramesOrDots) {
  const std::string_view banner = "     │     K·E·L·T·O·R·I·A     │"_cp437;
  for (const auto encoding :
       {cp437::Encoding::Utf8, cp437::Encoding::Cp437, cp437::Encoding::Ascii})
    EXPECT_EQ(plain::plainLine(banner, encoding), "K E L T O R I A");
  EXPECT_EQ(plain::plainLine("─┴──── ?  =  Need Help"_cp437, cp437::Encoding::Utf8),
            "? = Need Help");
  EXPECT_EQ(plain::plainLine("Caf\x82", cp437::Encoding::Utf8), "Caf\xc3\xa9");
  EXPECT_EQ(plain::plainLine("Caf\x82", cp437::Encoding::Cp437), "Caf\x82");
  // An ASCII locale gets no byte above 127, whatever the glyph.
  std::string everyGlyph;
  for (int code = 1; code < 256; ++code) everyGlyph += static_cast<char>(code);
  const std::string ascii = plain::plainLine(everyGlyph, cp437::Encoding::Ascii);
  EXPECT_TRUE(std::ranges::all_of(ascii, [](char ch) { return ch > 0; })) << ascii;
}

}  // namespace
