// The line prompter: a refused answer is asked again on a terminal and ends
// the run from a file, with its line number.
#include "plain/line_prompter.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "forms/char_sets.h"
#include "forms/layout.h"
#include "support/line_width.h"

namespace {

const widgets::FieldSpec kName = forms::textField(9, 28, 8, forms::NAME_CHARS);
const std::vector<std::string_view> kYesNo = {"Yes", "No"};
const std::vector<std::string_view> kProtocols = {"v32", "v32bis", "v42"};

std::string contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
  return text;
}

// One question asked of the typed lines, on a terminal or from a file.
struct Asked {
  std::string out, err, result;
  std::string failure;  // what ended the run, if anything did
};

Asked ask(bool onATerminal, const std::string& typed,
          const std::function<std::string(plain::LinePrompter&)>& question) {
  std::FILE* input = nullptr;
  int master = -1;
  int slave = -1;
  if (onATerminal) {
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
    input = ::fdopen(slave, "r");
    // The terminal's line discipline hands them over a line at a time.
    if (::write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
      return {};
    // Ctrl-D at the start of a line: the end of the input.
    if (::write(master, "\x04", 1) != 1) return {};
  } else {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    if (::write(ends[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
      return {};
    ::close(ends[1]);
    input = ::fdopen(ends[0], "r");
  }
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Asked asked;
  {
    plain::AnswerLines lines(input);
    plain::LinePrompter questions(lines, out, err, plain::InputCharset::kUtf8);
    try {
      asked.result = question(questions);
    } catch (const std::runtime_error& error) {
      asked.failure = error.what();
    }
  }
  asked.out = contents(out);
  asked.err = contents(err);
  std::fclose(out);
  std::fclose(err);
  std::fclose(input);
  if (master >= 0) ::close(master);
  return asked;
}

using plain::EmptyAnswer;
using plain::Takes;

widgets::FieldSpec passwordField() {
  widgets::FieldSpec password = forms::textField(16, 28, 8, forms::PASSWORD_CHARS);
  password.secret = true;
  return password;
}

std::string askName(plain::LinePrompter& q) {
  return q.askField("Name", kName, "", EmptyAnswer::kTaken, Takes::kSaid);
}
std::string askPassword(plain::LinePrompter& q) {
  return q.askField("Password for the session", passwordField(), "", EmptyAnswer::kNoPassword,
                    Takes::kSaid);
}
std::string askHub(plain::LinePrompter& q) {
  return std::to_string(q.askChoice("Would you be the Hub?", kYesNo, 0));
}
std::string askProtocols(plain::LinePrompter& q) {
  std::string flags;
  for (const bool on : q.askToggles("Protocols?", kProtocols, {false, false, false}))
    flags += on ? 'Y' : 'N';
  return flags;
}

struct Refused {
  const char* name;
  std::function<std::string(plain::LinePrompter&)> question;
  std::string refused;  // line 1; on a terminal the taken answer follows it
  std::string taken;
  std::string result;
  std::string why;      // said on a terminal
  std::string again;    // the prompt asked again there
  std::string takes{};  // what a file is told besides
};

class RefusedAnswers : public ::testing::TestWithParam<Refused> {};

// Why, and the question again: a text without its set, which the refusal
// said, a choice with its options, which the refusal did not.
TEST_P(RefusedAnswers, OnATerminalWhyAndTheQuestionAgainSayWhatItTakesOnce) {
  const Refused& c = GetParam();
  const Asked asked = ask(true, c.refused + "\n" + c.taken + "\n", c.question);
  EXPECT_EQ(asked.failure, "") << "answer \"" << c.refused << "\"";
  EXPECT_EQ(asked.result, c.result);
  EXPECT_EQ(testing_support::unbroken(asked.err), c.why + "\n");
  // Nothing of the answers: the terminal echoes them.
  EXPECT_TRUE(asked.out.ends_with(c.again)) << asked.out;
  EXPECT_GT(asked.out.size(), c.again.size()) << "asked once";
}

TEST_P(RefusedAnswers, FromAFileTheLineNumberWhyAndWhatItTakes) {
  const Refused& c = GetParam();
  const Asked asked = ask(false, c.refused + "\n" + c.taken + "\n", c.question);
  EXPECT_EQ(asked.failure, "line 1: " + c.why + (c.takes.empty() ? "" : " " + c.takes))
      << "answer \"" << c.refused << "\"";
  EXPECT_EQ(asked.err, "");
}

const std::string kNameAgain = "Name, up to 8: ";
const std::string kHubPrompt = "Would you be the Hub? 1) Yes  2) No  (Enter alone for Yes): ";

INSTANTIATE_TEST_SUITE_P(
    LinePrompter, RefusedAnswers,
    ::testing::Values(
        Refused{"digit", askName, "Ann9", "Ann", "Ann",
                "Name cannot hold the digit 9 (it takes letters A to Z, spaces and underscores).",
                kNameAgain},
        Refused{"too_long", askName, "Annabelle", "Anna", "Anna",
                "Name takes up to 8 characters; the answer has 9.", kNameAgain},
        Refused{"escape", askName, "\x1b[A", "", "",
                "Name cannot hold Escape or an opening bracket ([) (it takes letters A to Z, "
                "spaces and underscores).",
                kNameAgain},
        Refused{"tilde_with_nothing_kept", askName, "~", "", "",
                "Name cannot hold a tilde (~) (it takes letters A to Z, spaces and "
                "underscores).",
                kNameAgain},
        Refused{"choice_out_of_range", askHub, "3", "2", "1",
                "The digit 3 is not one of the options.", kHubPrompt,
                "The answer to \"Would you be the Hub?\" is one option, by its number from 1 to 2 "
                "or by its name, or Enter alone for Yes."},
        Refused{"toggle_out_of_range", askProtocols, "1 4", "3 v32", "YNY",
                "The digit 4 is not one of the options.",
                "Protocols? 1) v32  2) v32bis  3) v42\n(several on one line, Enter alone for "
                "none): ",
                "The answer to \"Protocols?\" is the numbers from 1 to 3 or the names of the "
                "options to switch on, several on one line, or Enter alone for none."}),
    [](const ::testing::TestParamInfo<Refused>& refused) { return refused.param.name; });

// A password's refusal never tells what it holds, nor how long it is.
TEST(LinePrompter, ARefusedPasswordSaysOnlyWhatItTakes) {
  const std::pair<std::string, std::string> refused[] = {
      {"pa!ss",
       "line 1: Password for the session holds a character it does not take (it takes letters A "
       "to Z, digits, spaces, hyphens, colons, slashes, backslashes, full stops, number signs "
       "and question marks)."},
      {"secret123", "line 1: Password for the session takes up to 8 characters."}};
  for (const auto& [typed, sentence] : refused)
    EXPECT_EQ(ask(false, typed + "\n", askPassword).failure, sentence) << typed;
}

// The label first, then its length, then what the field takes where the
// asker says so; a password's on the line before its prompt, which shells
// know as one by its start.
TEST(LinePrompter, FromAFileEachPromptEndsWithItsAnswerOrALineEnd) {
  const Asked asked = ask(false, "Ann\nBea\nsecret\nn\n", [&](plain::LinePrompter& q) {
    q.say("A text.");
    std::string answers = q.askField("Name", kName, "", EmptyAnswer::kTaken, Takes::kSaid) + ",";
    answers += q.askField("City", kName, "", EmptyAnswer::kTaken, Takes::kAsBefore) + ",";
    answers += askPassword(q) + ",";
    return answers + std::to_string(q.askChoice("Hub?", kYesNo, 0));
  });
  EXPECT_EQ(asked.result, "Ann,Bea,secret,1");
  EXPECT_EQ(asked.out,
            "A text.\n"
            "Name, up to 8 letters A to Z, spaces and underscores: Ann\n"
            "City, up to 8: Bea\n"
            "Password for the session, up to 8 letters A to Z, digits, spaces, hyphens,\n"
            "colons, slashes, backslashes, full stops, number signs and question marks;\n"
            "Enter alone for no password, a question mark (?) for one chosen by\n"
            "headquarters.\n"
            "Password for the session: \n"
            "Hub? 1) Yes  2) No  (Enter alone for Yes): n\n");
}

// An answer from a file goes on the prompt's line where it fits, on a
// line of its own where it does not, and no line is wider than 79 columns.
TEST(LinePrompter, FromAFileALongAnswerGoesOnALineOfItsOwn) {
  const widgets::FieldSpec wide = forms::textField(9, 28, 39, forms::NAME_CHARS);
  const std::string label = "A label that leaves the prompt's line too short for the answer";
  for (const std::string& answer : {std::string(39, 'a'), std::string(5, 'a')}) {
    const Asked asked = ask(false, answer + "\n", [&](plain::LinePrompter& q) {
      return q.askField(label, wide, "", EmptyAnswer::kTaken, Takes::kAsBefore);
    });
    EXPECT_EQ(asked.out, label + ", up to 39: " + (answer.size() > 5 ? "\n" : "") + answer + "\n");
  }
}

// What a screen reader must hear of each set: every kind of character by
// its name, no bare punctuation.
TEST(LinePrompter, EveryPromptNamesWhatItsFieldTakesInWords) {
  struct Set {
    std::string_view characters;
    std::vector<std::string> words;
  };
  const std::vector<std::string> numberWords = {"digits",  "hyphens",     "colons",
                                                "slashes", "backslashes", "full stops"};
  std::vector<std::string> textWords = numberWords;
  textWords.insert(textWords.end(), {"letters A to Z", "spaces", "number signs"});
  std::vector<std::string> passwordWords = textWords;
  passwordWords.emplace_back("question marks");
  const Set sets[] = {{forms::NAME_CHARS, {"letters A to Z", "spaces", "underscores"}},
                      {forms::NUMBER_CHARS, numberWords},
                      {forms::TEXT_CHARS, textWords},
                      {forms::TAG_CHARS, {"letters A to Z", "digits", "underscores"}},
                      {forms::PASSWORD_CHARS, passwordWords}};
  for (const Set& set : sets) {
    const widgets::FieldSpec field = forms::textField(9, 28, 39, set.characters);
    const Asked asked = ask(false, "\n", [&](plain::LinePrompter& q) {
      return q.askField("Field", field, "", EmptyAnswer::kTaken, Takes::kSaid);
    });
    // Joined again where a line was broken between words.
    std::string heard = asked.out;
    std::ranges::replace(heard, '\n', ' ');
    for (const std::string& word : set.words)
      EXPECT_NE(heard.find(word), std::string::npos) << set.characters << ": " << word;
    EXPECT_EQ(heard.find_first_of("-:/\\#?_"), heard.rfind(':')) << heard;
    EXPECT_TRUE(std::ranges::all_of(asked.out.substr(0, asked.out.find('\n')),
                                    [](char ch) { return ch != '\t'; }));
  }
}

// The three passwords are asked as shells hide a password's answer: the
// prompt begins with "Password" and ends with a colon.
TEST(LinePrompter, APasswordPromptReadsAsOneToShells) {
  for (const std::string current : {"", "pw"}) {
    const Asked asked = ask(false, "\n", [&](plain::LinePrompter& q) {
      return q.askField("Password for the session", passwordField(), current,
                        EmptyAnswer::kNoPassword, Takes::kSaid);
    });
    // The prompt's line whole, as the answer's line end follows it.
    const std::string prompt = asked.out.substr(asked.out.rfind('\n', asked.out.size() - 2) + 1);
    EXPECT_TRUE(prompt.starts_with("Password for the session")) << prompt;
    EXPECT_TRUE(prompt.ends_with(": \n")) << prompt;
    EXPECT_EQ(prompt.find("pw"), std::string::npos) << prompt;
  }
}

TEST(LinePrompter, TheEndOfTheInputNamesTheQuestion) {
  for (const bool onATerminal : {true, false}) {
    const Asked asked = ask(onATerminal, "Ann\n", [&](plain::LinePrompter& q) {
      const std::string name = askName(q);
      return name + q.askField("City", kName, "", EmptyAnswer::kTaken, Takes::kAsBefore);
    });
    EXPECT_EQ(asked.failure, "the answers ended before \"City\" was answered.")
        << (onATerminal ? "on a terminal" : "from a file");
  }
}

// Resumed, each question starts from the earlier answer: Enter alone keeps
// it, "~" alone empties it, and the prompt says both only then.
TEST(LinePrompter, EnterKeepsTheAnswerTheRecordHoldsAndATildeEmptiesIt) {
  const auto name = [](plain::LinePrompter& q) {
    return q.askField("Name", kName, "Ann", EmptyAnswer::kTaken, Takes::kSaid);
  };
  const auto password = [](plain::LinePrompter& q) {
    return q.askField("Password for the session", passwordField(), "pw", EmptyAnswer::kNoPassword,
                      Takes::kSaid);
  };
  const Asked asked = ask(false, "\n\n\n\n~\n~\n~\nBea\n", [&](plain::LinePrompter& q) {
    std::string answers = name(q) + ",";
    answers += password(q) + ",";
    answers += std::to_string(q.askChoice("Hub?", kYesNo, 1)) + ",";
    for (const bool on : q.askToggles("Protocols?", kProtocols, {true, false, true}))
      answers += on ? 'Y' : 'N';
    answers += "," + name(q);
    answers += "," + password(q);
    for (const bool on : q.askToggles("Protocols?", kProtocols, {true, false, true}))
      answers += on ? 'Y' : 'N';
    return answers + "," + name(q);
  });
  EXPECT_EQ(asked.result, "Ann,pw,1,YNY,,NNN,Bea");
  // As heard: the lines broken between words joined again.
  std::string out = asked.out;
  std::ranges::replace(out, '\n', ' ');
  for (const char* heard :
       {"Name, now \"Ann\", up to 8 letters A to Z, spaces and underscores; Enter alone keeps "
        "it, a tilde (~) alone empties it: ",
        "Password for the session, up to 8 letters A to Z, digits, spaces, hyphens, colons, "
        "slashes, backslashes, full stops, number signs and question marks; Enter alone keeps "
        "it, a tilde (~) alone for no password, a question mark (?) for one chosen by "
        "headquarters. Password for the session, now set: ",
        "Hub? 1) Yes  2) No  (Enter alone for No): ",
        "(several on one line, Enter alone for v32 and v42, a tilde (~) alone for none): "})
    EXPECT_NE(out.find(heard), std::string::npos) << heard << " in\n" << asked.out;
  EXPECT_EQ(out.find("pw"), std::string::npos) << out;
  for (const char* bare : {" ~ empties", "~ for", "? for"})
    EXPECT_EQ(out.find(bare), std::string::npos) << bare << " in\n" << asked.out;
}

// From a file an answer left over after the last question means the lines
// were out of step with the questions.
TEST(LinePrompter, FromAFileALineAfterTheLastAnswerEndsTheRun) {
  const Asked leftOver = ask(false, "Ann\n\n", [&](plain::LinePrompter& q) {
    const std::string name = askName(q);
    q.expectNoMoreAnswers();
    return name;
  });
  EXPECT_EQ(leftOver.failure,
            "line 2: more answers than questions (the last, \"Name\", took line 1); one is out "
            "of place or one too many.");
  const Asked exact = ask(false, "Ann", [&](plain::LinePrompter& q) {
    const std::string name = askName(q);
    q.expectNoMoreAnswers();
    return name;
  });
  EXPECT_EQ(exact.failure, "");
  EXPECT_EQ(exact.result, "Ann");
}

TEST(LinePrompter, AClosedOutputEndsTheQuestions) {
  std::FILE* input = std::tmpfile();
  std::fputs("Ann\n", input);
  std::rewind(input);
  std::FILE* closedOutput = std::fopen("/dev/null", "r");  // a write there fails
  plain::AnswerLines lines(input);
  plain::LinePrompter questions(lines, closedOutput, stderr, plain::InputCharset::kUtf8);
  EXPECT_THROW(askName(questions), plain::OutputFailed);
  std::fclose(closedOutput);
  std::fclose(input);
}

}  // namespace
