// The keyed answers file: the template every key is listed in, an
// application's answers printed in that form and read back, and each way a
// file is refused, by its line and its key.
#include "answers/keyed_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "appfile/application_file.h"
#include "support/golden.h"
#include "support/sample_run.h"

namespace {

using testing_support::sampleAnswers;

// The file's bytes for the answers, with one date for every run.
std::string fileOf(const forms::Application& application) {
  return appfile::formatApplication(application, {});
}

TEST(KeyedAnswers, TheTemplateListsEveryKeyWithItsQuestionLengthAndSet) {
  testing_support::expectGolden(answers::keyedText({}), "answers_template.txt");
}

// As forgiving as the line mode where a value means one thing: Yes or No by
// its first letter, a speed without its comma, protocols between blanks.
TEST(KeyedAnswers, ShortYesAndNoSpeedsWithoutCommasProtocolsBetweenBlanks) {
  const forms::Application read = answers::readKeyedText(
      "crashmail = y\nother_networks = n\nbecome_hub = NO\nmodem_speed = 16800\n"
      "modem_protocols =  pep v32,MNP\ntag = A\n");
  EXPECT_TRUE(read.crashmail);
  EXPECT_FALSE(read.otherNetworks);
  EXPECT_FALSE(read.becomeHub);
  EXPECT_EQ(read.modemSpeed, forms::ModemSpeed::k16800);
  EXPECT_EQ(read.protocolFlags, forms::ProtocolFlags()
                                    .set(forms::protocol::kPep)
                                    .set(forms::protocol::kV32)
                                    .set(forms::protocol::kMnp));
}

// Every mistake of a file, each by its line and key, in the order of the
// lines; the missing tag, which has none, last.
TEST(KeyedAnswers, EveryMistakeIsSaidInTheOrderOfTheLines) {
  try {
    answers::readKeyedText(
        "network1.name = FidoNet\nother_networks = No\nage = 4x\ncity = Dunmere\n"
        "crashmail = Maybe\nnoise\ncity = Dunmere\n");
    FAIL() << "taken";
  } catch (const answers::KeyedAnswersRefused& refused) {
    EXPECT_EQ(
        refused.mistakes(),
        (std::vector<std::string>{
            "line 1, network1.name: not asked, as other_networks is No.",
            "line 3, age: Your Age cannot hold the letter x (it takes digits, hyphens, "
            "colons, slashes, backslashes and full stops).",
            "line 5, crashmail: \"Maybe\" is neither Yes nor No.",
            "line 6: expected \"key = value\".", "line 7, city: given again, first on line 4.",
            "no line gives tag, the tag that names the file."}));
  }
}

// The two commonest slips of a file edited by hand, which the answer takes:
// blanks at its end, and a comment after it.
TEST(KeyedAnswers, BlanksAtTheEndAndACommentAfterAnAnswerAreWarnedOf) {
  const answers::KeyedAnswers read = answers::readKeyedAnswers(
      "real_name = Ann \nmailing_address = 12 Elm St. # the old one\ncrashmail = No \n"
      "tag = A\n");
  EXPECT_EQ(read.application.realName, "Ann ");
  EXPECT_EQ(read.application.mailingAddress, "12 Elm St. # the old one");
  EXPECT_EQ(read.warnings,
            (std::vector<std::string>{
                "line 1, real_name: the answer ends in blanks, which the application takes as "
                "part of it.",
                "line 2, mailing_address: the answer holds \" #\", which the application takes "
                "as part of it; a comment is a line of its own."}));
}

// Printed, then read back, the answers write the same file.
TEST(KeyedAnswers, PrintedAnswersReadBackAsTheSameApplication) {
  forms::Application noNetworks = sampleAnswers();
  noNetworks.otherNetworks = false;  // the table kept in the record, and in the keyed form
  for (const forms::Application& application : {sampleAnswers(), noNetworks}) {
    const forms::Application read = answers::readKeyedText(answers::keyedText(application));
    EXPECT_EQ(fileOf(read), fileOf(application));
    EXPECT_EQ(read.fileTag, application.fileTag);
  }
}

struct KeyedFile {
  const char* name;
  std::string text;
  // What reading it says: nothing when it is taken.
  std::optional<std::string> refusal;
};

void PrintTo(const KeyedFile& file, std::ostream* out) { *out << file.name; }

class KeyedFiles : public ::testing::TestWithParam<KeyedFile> {};

// A file taken gives the answers it names and, for every key it leaves
// out, the fresh record's.
TEST_P(KeyedFiles, AreTakenOrRefusedByLineAndKey) {
  const KeyedFile& file = GetParam();
  try {
    const forms::Application read = answers::readKeyedText(file.text);
    EXPECT_EQ(file.refusal, std::nullopt);
    forms::Application expected;
    expected.realName = " Ann  Nymous ";
    expected.modemSpeed = forms::ModemSpeed::k14400;
    expected.protocolFlags.set(forms::protocol::kV42).set(forms::protocol::kMnp);
    expected.fileTag = "Ab_1";
    EXPECT_EQ(fileOf(read), fileOf(expected));
    EXPECT_EQ(read.fileTag, "Ab_1");
  } catch (const answers::KeyedAnswersRefused& refused) {
    EXPECT_EQ(refused.what(), file.refusal);
  }
}

const std::string kAnswers =
    "real_name =  Ann  Nymous \n"  // the blanks after the first are the answer's
    "modem_speed = 14,400\n"
    "modem_protocols = MNP, v42\n"
    "tag = Ab_1\n";

INSTANTIATE_TEST_SUITE_P(
    Files, KeyedFiles,
    ::testing::Values(
        KeyedFile{"lf", kAnswers, std::nullopt},
        KeyedFile{"crlf",
                  "real_name =  Ann  Nymous \r\nmodem_speed = 14,400\r\n"
                  "modem_protocols = MNP, v42\r\ntag = Ab_1\r\n",
                  std::nullopt},
        KeyedFile{"byte_order_mark", "\xEF\xBB\xBF" + kAnswers, std::nullopt},
        KeyedFile{"no_final_line_end", kAnswers.substr(0, kAnswers.size() - 1), std::nullopt},
        KeyedFile{"comments_blank_lines_and_any_case",
                  "# my answers\n\n  # indented\nreal_name =  Ann  Nymous \n\t\n"
                  "modem_speed=14,400\nmodem_protocols = mnp,V42\n  tag  = Ab_1\n",
                  std::nullopt},
        // as forgiving as the line mode where a value means one thing
        // forgiving where a value means one thing, but neither a number nor the start of a
        // name, which a later option could change
        KeyedFile{"number_of_an_option", "tag = A\nmodem_speed = 4\n",
                  "line 2, modem_speed: the digit 4 is none of 1200, 2400, 9600, 14,400 or "
                  "16,800."},
        KeyedFile{"start_of_a_speed", "tag = A\nmodem_speed = 14\n",
                  "line 2, modem_speed: \"14\" is none of 1200, 2400, 9600, 14,400 or 16,800."},
        KeyedFile{"start_of_a_protocol", "tag = A\nmodem_protocols = v42 mn\n",
                  "line 2, modem_protocols: \"mn\" is none of v32, v32bis, v42, v42bis, MNP or "
                  "PEP."},
        KeyedFile{"start_of_yes", "tag = A\ncrashmail = ye\n",
                  "line 2, crashmail: \"ye\" is neither Yes nor No."},
        KeyedFile{"stray_line", kAnswers + "Ab_1\n", "line 5: expected \"key = value\"."},
        KeyedFile{"missing_tag", "real_name = Ann\n",
                  "no line gives tag, the tag that names the file."},
        KeyedFile{"empty_tag", "tag =\n", "line 1, tag: Tag cannot be empty."},
        KeyedFile{"unknown_key", "realname = Ann\ntag = A\n",
                  "line 1, realname: no question has this key; enrolvex --answers-template "
                  "lists them."},
        KeyedFile{"a_wait_is_no_answer", "title.continue = x\ntag = A\n",
                  "line 1, title.continue: no question has this key; enrolvex "
                  "--answers-template lists them."},
        // "end" is where a draft of every answer goes on: no question's key.
        KeyedFile{"the_end_of_the_questions_is_no_key", "tag = A\nend =\n",
                  "line 2, end: no question has this key; enrolvex --answers-template lists "
                  "them."},
        KeyedFile{"the_end_of_the_questions_given_a_value", "tag = A\nend = x\n",
                  "line 2, end: no question has this key; enrolvex --answers-template lists "
                  "them."},
        KeyedFile{"repeated_key", "tag = A\ncity = X\n# again\ncity = Y\n",
                  "line 4, city: given again, first on line 2."},
        KeyedFile{"untypable_value", "tag = A\nage = 4x\n",
                  "line 2, age: Your Age cannot hold the letter x (it takes digits, hyphens, "
                  "colons, slashes, backslashes and full stops)."},
        KeyedFile{"refused_password", "tag = A\nsession_password = pa!ss\n",
                  "line 2, session_password: Session Password holds a character it does not "
                  "take (it takes letters A to Z, digits, spaces, hyphens, colons, slashes, "
                  "backslashes, full stops, number signs and question marks)."},
        KeyedFile{"too_long", "tag = ABCDEF\n",
                  "line 1, tag: Tag takes up to 5 characters; the answer has 6."},
        KeyedFile{"unknown_option", "tag = A\ncrashmail = Maybe\n",
                  "line 2, crashmail: \"Maybe\" is neither Yes nor No."},
        KeyedFile{"unknown_protocol", "tag = A\nmodem_protocols = v32, v34\n",
                  "line 2, modem_protocols: \"v34\" is none of v32, v32bis, v42, v42bis, MNP "
                  "or PEP."},
        KeyedFile{"network_after_no", "tag = A\nnetwork1.name = FidoNet\nother_networks = No\n",
                  "line 2, network1.name: not asked, as other_networks is No."},
        KeyedFile{"network_after_the_table_ended",
                  "tag = A\nnetwork1.name = FidoNet\nnetwork3.name = Orbnet\n",
                  "line 3, network3.name: not asked, as the table ends at network2.name, "
                  "which is empty."},
        KeyedFile{"empty_cells_past_the_table_are_no_answers",
                  kAnswers + "network1.name =\nnetwork3.name =\nnetwork3.address =\n",
                  std::nullopt}),
    [](const ::testing::TestParamInfo<KeyedFile>& file) { return file.param.name; });

}  // namespace
