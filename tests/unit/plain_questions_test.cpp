// Questions on plain lines: a refused answer is asked again on a terminal
// and ends the run from a file, with its line number.
#include "plain/questions.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "forms/char_sets.h"
#include "forms/layout.h"

namespace {

// The third number is the width: the tests below expect the prompt to say "up to 8" and the nine
// characters of "Annabelle" to be refused.
const console::FieldSpec kName = forms::textField(9, 28, 8, forms::NAME_CHARS);
const std::vector<std::string_view> kYesNo = {"Yes", "No"};
const std::vector<std::string_view> kProtocols = {"v32", "v32bis", "v42"};

// Writing leaves the position at the end of the file, so it is rewound before the text is read
// back.
std::string contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  // An int, since a char could not tell EOF from every byte the file may hold.
  for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
  return text;
}

// One question asked of the typed lines, on a terminal or from a file.
struct Asked {
  std::string out, err, result;
  std::string failure;  // what ended the run, if anything did
};

// Asks in this same process, with the typed text already waiting in the terminal or the pipe.
// Nothing reads while it is written, so it has to be short enough for the kernel's buffer to hold.
// An exception from the question lands in failure, and result then stays empty.
Asked ask(bool onATerminal, const std::string& typed,
          const std::function<std::string(plain::Questions&)>& question) {
  std::FILE* input = nullptr;
  int master = -1;
  int slave = -1;
  if (onATerminal) {
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
    // The stream takes over the slave's descriptor, so closing the stream closes it too, and only
    // the master is left to close separately.
    input = ::fdopen(slave, "r");
    // The terminal's line discipline hands them over a line at a time.
    if (::write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
      return {};
    // Ctrl-D at the start of a line: the end of the input.
    if (::write(master, "\x04", 1) != 1) return {};
  } else {
    // The writing end is closed before the first read: while it stayed open, a read past the last
    // line would wait instead of finding the end.
    int ends[2];
    if (::pipe(ends) != 0) return {};
    if (::write(ends[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
      return {};
    ::close(ends[1]);
    input = ::fdopen(ends[0], "r");
  }
  // Two files, so that prompts and refusals can be compared separately.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Asked asked;
  {
    plain::AnswerLines lines(input);
    plain::Questions questions(lines, out, err, plain::InputCharset::kUtf8);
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
  // Still -1 when the answers came through the pipe.
  if (master >= 0) ::close(master);
  return asked;
}

std::string askName(plain::Questions& q) { return q.askField("Name", kName, ""); }
// The result counts options from 0 while the person types from 1: "2" gives "1". The 0 passed here
// makes Yes the answer Enter keeps.
std::string askHub(plain::Questions& q) { return std::to_string(q.askChoice("Hub:", kYesNo, 0)); }
// One letter for each protocol in the list's order, whatever order the numbers were typed in: "3
// 1" gives "YNY".
std::string askProtocols(plain::Questions& q) {
  std::string flags;
  for (const bool on : q.askToggles("Protocols:", kProtocols, {false, false, false}))
    flags += on ? 'Y' : 'N';
  return flags;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Refused {
  const char* name;
  std::function<std::string(plain::Questions&)> question;
  std::string refused;  // line 1; on a terminal the taken answer follows it
  std::string taken;
  std::string result;
  std::string sentence;
};

class RefusedAnswers : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedAnswers, OnATerminalTheMessageAndTheQuestionAgain) {
  const Refused& c = GetParam();
  const Asked asked = ask(true, c.refused + "\n" + c.taken + "\n", c.question);
  EXPECT_EQ(asked.failure, "") << "answer \"" << c.refused << "\"";
  EXPECT_EQ(asked.result, c.result);
  EXPECT_EQ(asked.err, c.sentence + "\n");
  // The same prompt twice, and nothing of the answers: the terminal echoes them.
  const std::string prompt = asked.out.substr(0, asked.out.size() / 2);
  // Anything printed for one prompt and not the other makes the halves differ, and an odd length
  // fails as well.
  EXPECT_EQ(asked.out, prompt + prompt);
  EXPECT_EQ(prompt.back(), ' ');
}

TEST_P(RefusedAnswers, FromAFileTheLineNumberAndTheEnd) {
  const Refused& c = GetParam();
  const Asked asked = ask(false, c.refused + "\n" + c.taken + "\n", c.question);
  // The sentence arrives through the exception, so nothing may be on the error stream.
  EXPECT_EQ(asked.failure, "line 1: " + c.sentence) << "answer \"" << c.refused << "\"";
  EXPECT_EQ(asked.err, "");
}

// Each case runs through both tests above. In "escape" the A is an allowed letter, so the sentence
// names just the other two characters. In "toggle_out_of_range" the 4 spoils the whole answer: the
// 1 beside it is not kept, and "3 1" starts afresh.
INSTANTIATE_TEST_SUITE_P(
    Questions, RefusedAnswers,
    ::testing::Values(
        Refused{"digit", askName, "Ann9", "Ann", "Ann",
                "Name cannot hold \"9\" (it takes letters, blanks and _)."},
        Refused{"too_long", askName, "Annabelle", "Anna", "Anna",
                "Name takes up to 8 characters; the answer has 9."},
        Refused{"escape", askName, "\x1b[A", "", "",
                "Name cannot hold Escape or \"[\" (it takes letters, blanks and _)."},
        Refused{"choice_out_of_range", askHub, "3", "2", "1",
                "The answer to \"Hub?\" is one number from 1 to 2, or Enter for Yes."},
        Refused{"choice_by_name", askHub, "No", "", "0",
                "The answer to \"Hub?\" is one number from 1 to 2, or Enter for Yes."},
        Refused{"toggle_out_of_range", askProtocols, "1 4", "3 1", "YNY",
                "The answer to \"Protocols?\" is numbers from 1 to 3 separated by blanks, or "
                "Enter for none."}),
    [](const ::testing::TestParamInfo<Refused>& refused) { return refused.param.name; });

TEST(Questions, FromAFileEachPromptEndsWithItsAnswerOrALineEnd) {
  console::FieldSpec password = forms::textField(16, 28, 8, forms::PASSWORD_CHARS);
  // Keeps the answer out of the transcript: after the password's prompt comes a bare line end,
  // where the other prompts are followed by what was typed.
  password.secret = true;
  const Asked asked = ask(false, "Ann\nsecret\n2\n", [&](plain::Questions& q) {
    q.say("A text.");
    std::string answers = q.askField("Name", kName, "") + ",";
    answers += q.askField("Password", password, "") + ",";
    return answers + std::to_string(q.askChoice("Hub:", kYesNo, 0));
  });
  EXPECT_EQ(asked.result, "Ann,secret,1");
  EXPECT_EQ(asked.out,
            "A text.\n"
            "Name (up to 8 letters, blanks and _): Ann\n"
            "Password (up to 8 letters, digits, blanks and - : / \\ . # ?): \n"
            "Hub?  1) Yes  2) No  [1]: 2\n");
}

// The first question uses up "Ann", so the second meets the end: Ctrl-D on the terminal, the
// closed pipe from a file. Both questions share one field, so the name in the message can come
// only from the label.
TEST(Questions, TheEndOfTheInputNamesTheQuestion) {
  for (const bool onATerminal : {true, false}) {
    const Asked asked = ask(onATerminal, "Ann\n", [&](plain::Questions& q) {
      const std::string name = q.askField("Name", kName, "");
      return name + q.askField("City", kName, "");
    });
    EXPECT_EQ(asked.failure, "the answers ended before \"City\" was answered.")
        << (onATerminal ? "on a terminal" : "from a file");
  }
}

// Resumed, each question starts from the earlier answer, and Enter keeps it.
TEST(Questions, EnterKeepsTheAnswerTheRecordHolds) {
  console::FieldSpec password = forms::textField(16, 28, 8, forms::PASSWORD_CHARS);
  password.secret = true;
  // Four blank lines keep four answers. The fifth question, with "Ann" as its start again, shows
  // that a typed answer replaces the earlier one instead of adding to it.
  const Asked asked = ask(false, "\n\n\n\nBea\n", [&](plain::Questions& q) {
    std::string answers = q.askField("Name", kName, "Ann") + ",";
    answers += q.askField("Password", password, "pw") + ",";
    answers += std::to_string(q.askChoice("Hub:", kYesNo, 1)) + ",";
    for (const bool on : q.askToggles("Protocols:", kProtocols, {true, false, true}))
      answers += on ? 'Y' : 'N';
    return answers + "," + q.askField("Name", kName, "Ann");
  });
  EXPECT_EQ(asked.result, "Ann,pw,1,YNY,Bea");
  // The brackets show what Enter keeps, in the form it would be typed: option index 1 as [2], the
  // flags on, off, on as [1 3]. A secret field says [kept] in place of its text.
  EXPECT_EQ(asked.out,
            "Name (up to 8 letters, blanks and _) [Ann]: \n"
            "Password (up to 8 letters, digits, blanks and - : / \\ . # ?) [kept]: \n"
            "Hub?  1) Yes  2) No  [2]: \n"
            "Protocols?  1) v32  2) v32bis  3) v42  [1 3]: \n"
            "Name (up to 8 letters, blanks and _) [Ann]: Bea\n");
}

}  // namespace
